#pragma once

#include "db/productrecords.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class PriceRowDialog;
}

namespace velmora {

/// One price row: its order number, the price, two quantity tiers, the content of its package and its GTIN.
class PriceRowDialog final : public QDialog
{
    Q_OBJECT
public:
    /// `vatNote` says whether the prices include VAT; none is shown when it is empty.
    PriceRowDialog(const QString& caption, const PriceRow& row, QWidget* parent = nullptr,
                   const QString& vatNote = {});
    ~PriceRowDialog() override;

    /// The values; the order number trimmed, the content 0 when left empty.
    PriceRow values() const;

    void accept() override;

private:
    std::unique_ptr<Ui::PriceRowDialog> ui;
    PriceRow m_row;
};

/// Asks the values of a price row; nothing when the user cancels.
std::optional<PriceRow> EditPriceRowDialog(const QString& caption, const PriceRow& row, QWidget* parent,
                                           const QString& vatNote = {});

} // namespace velmora
