#pragma once

#include "commands/shopsetup.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class ShippingMethodDialog;
}

namespace velmora {

/// One shipping method: name, cost, VAT rate (every stored rate) and the goods value from which it is free.
class ShippingMethodDialog final : public QDialog
{
    Q_OBJECT

public:
    ShippingMethodDialog(bool inland, const QString& action, const ShippingMethod& method,
                         const QList<VatRate>& rates, QWidget* parent = nullptr);
    ~ShippingMethodDialog() override;

    const ShippingMethod& method() const { return m_method; }
    void accept() override;

    static std::optional<ShippingMethod> Execute(bool inland, const QString& action,
                                                 const ShippingMethod& method, const QList<VatRate>& rates,
                                                 QWidget* parent);

private:
    std::unique_ptr<Ui::ShippingMethodDialog> ui;
    ShippingMethod m_method;
};

} // namespace velmora
