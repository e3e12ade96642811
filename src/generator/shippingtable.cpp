/*
 * Builds the HTML for the shipping and payment page. Inland shipping rows always come first, and
 * the foreign rows follow only when `auslandSichtbar` is set. Below the table come a
 * cash-on-delivery fee sentence and a list of the offered payment methods. Every amount goes
 * through `Amount`, which joins the cents text and the escaped currency with a non-breaking space
 * so that the two never wrap apart.
 */
#include "generator/shippingtable.h"

#include "core/htmlescape.h"
#include "core/money.h"

#include <QStringList>

namespace velmora {

namespace {

QString Amount(qint64 cents, const QString& currency)
{
    return CentsText(cents) + QStringLiteral("&nbsp;") + EscapeHtmlText(currency);
}

// Gives each method one row, and every row carries the same area label. A method whose free-from
// threshold is zero or negative shows a dash in the last column instead of an amount. An empty
// method list gives an empty string, so a missing area adds no rows.
QString MethodRows(const std::vector<CartCharge>& methods, const QString& area, const QString& currency)
{
    QString rows;
    for (const CartCharge& m : methods) {
        rows +=
            QStringLiteral(
                "<tr><td>%1</td><td>%2</td><td class=\"betrag\">%3</td><td class=\"betrag\">%4</td></tr>\n")
                .arg(EscapeHtmlText(area), EscapeHtmlText(m.name), Amount(m.cents, currency),
                     m.freeFromCents > 0 ? Amount(m.freeFromCents, currency) : QStringLiteral("&ndash;"));
    }
    return rows;
}

} // namespace

QString ShippingTableHtml(const CartData& data, const ShippingTableTexts& texts)
{
    QString html = QStringLiteral(
        "<div class=\"versandtabelle-rahmen\" role=\"region\" aria-label=\"Versandkosten\" "
        "tabindex=\"0\"><table "
        "class=\"versandtabelle\">\n<caption>Versandkosten</caption>\n"
        "<thead><tr><th scope=\"col\">Liefergebiet</th><th scope=\"col\">Versandart</th>"
        "<th scope=\"col\">Kosten</th><th scope=\"col\">Versandfrei ab Warenwert</th></tr></thead>\n"
        "<tbody>\n");
    html += MethodRows(data.versandInland, texts.inland, texts.currency);
    if (data.auslandSichtbar)
        html += MethodRows(data.versandAusland, texts.ausland, texts.currency);
    html += QStringLiteral("</tbody>\n</table></div>\n");

    // The fee paragraph needs three things together: Nachnahme is offered, a fee is set, and its
    // cents are positive. A zero fee prints nothing, and a fee with no positive threshold ends the
    // sentence without the waiver clause.
    if (data.offers(Zahlungsweise::Nachnahme) && data.nachnahmeGebuehr && data.nachnahmeGebuehr->cents > 0) {
        const CartCharge& fee = *data.nachnahmeGebuehr;
        html += QStringLiteral("<p class=\"nachnahmegebuehr\">Bei Zahlung per Nachnahme kommt eine "
                               "Nachnahmegebühr von %1 hinzu")
                    .arg(Amount(fee.cents, texts.currency));
        if (fee.freeFromCents > 0)
            html += QStringLiteral(", ab einem Warenwert von %1 entfällt sie")
                        .arg(Amount(fee.freeFromCents, texts.currency));
        html += QStringLiteral(".</p>\n");
    }

    QStringList payments;
    // In the order the order form lists them.
    for (int i = 0; i < ZahlungsweisenCount; ++i) {
        // The loop runs over indexes 0 to `ZahlungsweisenCount`-1, so the output order is the enum
        // order, and each name comes from `texts.payments` at the same index.
        const auto z = static_cast<Zahlungsweise>(i);
        if (!data.offers(z))
            continue;
        QString name = texts.payments[static_cast<size_t>(z)];
        // The configured card names are added in parentheses before escaping, for example
        // "Kreditkarte (A, B)", so they are escaped along with the label.
        if (z == Zahlungsweise::Kreditkarte && !data.kreditkarten.isEmpty())
            name += QStringLiteral(" (%1)").arg(data.kreditkarten.join(QStringLiteral(", ")));
        payments << EscapeHtmlText(name);
    }
    // When no method is offered, the whole paragraph is left out rather than printed empty.
    if (!payments.isEmpty())
        html += QStringLiteral("<p class=\"zahlungsarten\">Zahlungsarten: %1</p>\n")
                    .arg(payments.join(QStringLiteral(", ")));
    return html;
}

} // namespace velmora
