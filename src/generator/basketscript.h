#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace velmora {

// The shop's cart and order script "js_basket.js": the shop's shipping, payment and VAT settings written as
// script data in front of the design's static cart script. Amounts are integer cents and VAT rates hundredths
// of a percent, so the browser sums exactly and rounds VAT once per rate.
//
// A generation run writes the file like this:
//   CartData data = LoadCartData(db, shopNumber);
//   CheckCartData(data);             // no inland shipping, no payment method
//   CheckOrderActionSecure(data);    // bank or card data only over https
//   QString text = ReadTextFile(FindTemplate(design, "js", "js_basket.js"));
//   FillBasketTemplate(text, data, texts);
//   ... order form fields (fields.dat), then ExpandPagePlaceholders(text) ...
//   write BasketScript(data, text)

/// A shipping method, the cash-on-delivery fee or a VAT rate as the cart script sees it.
struct CartCharge
{
    QString name;
    qint64 cents = 0;
    int vatRate = 0;          ///< hundredths of a percent: 1900 is 19 %
    qint64 freeFromCents = 0; ///< the cost falls away from this goods value; 0 when it never does
};

/// The payment methods in the order the order form numbers them.
enum class Zahlungsweise
{
    Lastschrift = 0,
    Nachnahme,
    Rechnung,
    Vorkasse,
    Treuhand,
    Kreditkarte
};
inline constexpr int ZahlungsweisenCount = 6;

/// Everything the cart script needs from the shop database.
struct CartData
{
    int shopNumber = 0;
    QString waehrung;
    QString orderAction;    ///< address of the order script
    QString orderRecipient; ///< e-mail address for orders
    QString orderSubject;   ///< subject of the order mail
    std::vector<CartCharge> versandInland;
    std::vector<CartCharge> versandAusland; ///< empty unless foreign delivery is offered
    bool auslandSichtbar = false;
    std::optional<CartCharge> nachnahmeGebuehr;             ///< absent when its VAT rate row is missing
    QStringList kreditkarten;                               ///< the cards offered
    std::vector<CartCharge> mwstSaetze;                     ///< name and rate; amounts unused
    std::array<bool, ZahlungsweisenCount> zahlungsweisen{}; ///< offered, indexed by Zahlungsweise
    std::array<QString, ZahlungsweisenCount> zahlungsTexte; ///< the owner's text per payment method
    bool artikelNrSichtbar = false;
    bool bestellNrSichtbar = false;
    bool umsatzsteuerSichtbar = false;
    QString vtextInland, vtextAusland, bestellungFax, bestellungOben, bestellungUnten;

    bool offers(Zahlungsweise z) const { return zahlungsweisen[static_cast<size_t>(z)]; }
};

/// Reads the cart data of the shop whose database is `db`; only bound statements. Throws VelmoraError.
CartData LoadCartData(const QSqlDatabase& db, int shopNumber);

/// The two settings without which no order can be taken; throws VelmoraError with the message for the user.
void CheckCartData(const CartData& data);

/// True for an https address, and for http on this machine's loopback address (a local test server).
bool IsSecureOrderAddress(const QString& address);
/// Bank and card data must not travel in the clear: when the order form asks for them (direct debit or credit
/// card offered), an order script address that is not https stops the run with a VelmoraError saying why.
void CheckOrderActionSecure(const CartData& data);

/// Design texts and settings the template needs besides the shop data.
struct BasketTexts
{
    QString textButtonSend; ///< design value TextButtonSendBestellung
    QString zurueck;        ///< design value Zurueck
    QString posCart;        ///< design value PosCart: "header", "footer" or "tree"
};

/// Fills the cart template's own placeholders and keeps or removes its payment, shipping and VAT blocks.
/// Every shop text goes in escaped for a script string, with its braces escaped too, so that the page
/// expansion that follows cannot read a shop text as a placeholder. The order form fields and the page
/// placeholders are left.
void FillBasketTemplate(QString& text, const CartData& data, const BasketTexts& texts);

/// The script data lines: one object "bestellung" with the shop number, the order addresses, the shipping
/// methods, the cash-on-delivery fee, the credit cards and the VAT rates.
QString CartDataLines(const CartData& data);

/// The whole "js_basket.js": data lines, then the expanded template.
QString BasketScript(const CartData& data, const QString& expandedTemplate);

/// A text as the inside of a JavaScript string literal (single or double quotes), safe inside a <script>
/// element too; braces are escaped so that no placeholder can be read in it.
QString ScriptString(const QString& text);

} // namespace velmora
