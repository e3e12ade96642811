#pragma once

#include "commands/shopsetup.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class VatRateDialog;
}

namespace velmora {

/// One VAT rate: name and percentage. OK keeps the dialog open while the rate is not valid.
class VatRateDialog final : public QDialog
{
    Q_OBJECT

public:
    /// `action` is the pressed button's hint ("Hinzufügen" or "Bearbeiten").
    VatRateDialog(const QString& action, const VatRate& rate, QWidget* parent = nullptr);
    ~VatRateDialog() override;

    const VatRate& rate() const { return m_rate; }
    void accept() override;

    static std::optional<VatRate> Execute(const QString& action, const VatRate& rate, QWidget* parent);

private:
    std::unique_ptr<Ui::VatRateDialog> ui;
    VatRate m_rate;
};

} // namespace velmora
