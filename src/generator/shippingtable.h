#pragma once

#include "generator/basketscript.h"

#include <QString>

#include <array>

namespace velmora {

// The shop's real shipping and payment terms as a table for a link page ("Versand und Zahlung"), written
// from the set-up, so that the page the price note links to never lacks the costs.

/// The placeholder a link page's text carries where the table goes.
inline constexpr char ShippingTablePlaceholder[] = "{VERSANDTABELLE}";

/// The design's words for the table; the currency is the shop's.
struct ShippingTableTexts
{
    QString currency;
    QString inland = QStringLiteral("Inland");
    QString ausland = QStringLiteral("Ausland");
    /// The payment methods by `Zahlungsweise`, as the order form names them.
    std::array<QString, ZahlungsweisenCount> payments = {
        QStringLiteral("Lastschrift"), QStringLiteral("Nachnahme"), QStringLiteral("Rechnung"),
        QStringLiteral("Vorkasse"),    QStringLiteral("Treuhand"),  QStringLiteral("Kreditkarte")};
};

/// The table of the shipping methods (area, method, cost, free from), the cash-on-delivery fee and the
/// payment methods offered, as HTML. Every shop text is escaped.
QString ShippingTableHtml(const CartData& data, const ShippingTableTexts& texts);

} // namespace velmora
