#pragma once

#include "core/prompter.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlDatabase;

namespace velmora {

class ShopSession;

// The shop set-up without its window: what the editor loads, the checks of its dialogs, the reference checks
// before a VAT rate goes, and the save that writes the shop record, the VAT and shipping tables, the credit
// cards, the order result windows, fields.dat and the shop's texts together or not at all.

/// The pages of the set-up, in the order of the seven "Einrichtung" commands.
enum class SetupPage
{
    Kopfdaten = 0,
    Steuer,
    Versand,
    Zahlung,
    Bestellung,
    Hinweise,
    Suchmaschine
};

struct VatRate
{
    int id = 0; ///< 0 for a rate not yet stored
    QString bezeichnung;
    double wert = 0;
    bool operator==(const VatRate&) const = default;
};

struct ShippingMethod
{
    int id = 0; ///< 0 for a method not yet stored
    QString versandart;
    double versandkosten = 0;
    int umsatzsteuerId = -1;
    bool versandEntfall = false; ///< no shipping cost from a goods value
    double versandEntfallAb = 0;
    bool operator==(const ShippingMethod&) const = default;
};

struct CreditCard
{
    QString name;
    bool sichtbar = false;
    bool operator==(const CreditCard&) const = default;
};

/// The window shown after an order went through (link kind 70) or failed (80).
struct ResultWindow
{
    QString bezeichnung, untertitel, abbildung, ausrichtung, beschreibung;
    bool operator==(const ResultWindow&) const = default;
};

/// Everything the set-up edits, as loaded and as the window hands it back.
struct ShopSetup
{
    /// The edited columns of the shop record (SetupShopColumns), booleans as bool, amounts as double.
    QHash<QString, QVariant> shop;
    QList<VatRate> vatRates;    ///< without the rates named "Keine"
    QList<VatRate> storedRates; ///< every stored rate, "Keine" included: the choices for shipping and fee
    QList<ShippingMethod> inland, ausland;
    QList<CreditCard> cards;
    ResultWindow success, failure;
    /// The six shop texts kept as design values (SetupDesignKeys), line breaks as LF.
    QHash<QString, QString> designTexts;
    /// fields.dat switches by key ("ADRESS_STRASSE_VISIBLE", ...) and the agreement.
    QHash<QString, bool> fieldSwitches;
    bool agreementVisible = false;
    QString agreementText; ///< line breaks as LF
    /// The forms post to the order and contact script published with the shop (fields.dat BESTELLSCRIPT);
    /// the script address above is then not used.
    bool orderScript = false;

    bool flag(const QString& column) const { return shop.value(column).toBool(); }
    QString text(const QString& column) const { return shop.value(column).toString(); }
    bool operator==(const ShopSetup&) const = default;
};

/// The shop record's columns the set-up edits.
const QStringList& SetupShopColumns();
/// The six design values the set-up edits: title, subtitles, logo, footer, rights notice.
const QStringList& SetupDesignKeys();
/// The fields.dat switch keys of the four check lists, in the order the lists show them.
QStringList SetupFieldSwitchKeys(bool delivery, bool must);

/// Reads the set-up of the open shop: shop record, VAT rates, shipping methods, credit cards, result
/// windows, fields.dat and the design texts (the session's design values must be loaded). Throws
/// VelmoraError.
ShopSetup LoadShopSetup(ShopSession& session);

/// Reads an amount typed the German way ("1.234,56", "19,5") or with a decimal point ("12.5"); empty is 0.
/// Throws VelmoraError naming `what` for text that is no number or a negative amount.
double ParseAmount(const QString& text, const QString& what);
/// An amount as the set-up shows it: "4,90".
QString AmountText(double amount);

/// The message that keeps the VAT rate dialog open, empty when the rate can be taken.
QString CheckVatRate(const VatRate& rate);
/// The message that keeps the shipping method dialog open, empty when the method can be taken.
QString CheckShippingMethod(const ShippingMethod& method);
/// The first reason the set-up cannot be saved as it is (e-mail or script address, https for bank and card
/// data), empty when it can.
QString CheckShopSetup(const ShopSetup& setup);

/// "Löschen" on the VAT list: refuses a rate that products, shipping methods or the cash-on-delivery fee use,
/// each with its message, else asks; true when the rate was removed from `rates`.
bool DeleteVatRate(ShopSession& session, QList<VatRate>& rates, int index);
/// "Löschen" on a shipping list: asks, true when the method was removed from `methods`.
bool DeleteShippingMethod(QList<ShippingMethod>& methods, int index, bool inland);

/// Writes the set-up in one go: the database rows in one transaction, fields.dat and the shop's design
/// values; when any step fails every file is put back, the transaction rolls back and the error is shown.
/// True on success.
bool SaveShopSetup(ShopSession& session, const ShopSetup& setup);

/// "als Standard...": after the question, writes the field switches into `defaultFile` (the fields.dat new
/// shops start from). True when written.
bool SaveFieldSwitchesAsDefault(const ShopSetup& setup, const QString& defaultFile);

/// What leaving changed data led to.
enum class LeaveChoice
{
    Unchanged, ///< nothing to ask
    Saved,
    Discarded,
    Stay ///< Cancel, or the save failed
};
/// Asks "Aktuelle Änderungen übernehmen?" when `changed`; Yes saves, No discards (the caller reloads).
LeaveChoice AskToSaveSetup(ShopSession& session, const ShopSetup& setup, bool changed,
                           bool withCancel = true);

/// The VAT rate a new product starts with: the one the trader chose as standard, else the first rate above
/// zero; 0 ("Keine") for a shop that charges no VAT (a small business under § 19 UStG).
int StandardVatRateId(const QSqlDatabase& db, const QString& shopFolder);
/// Stores the standard VAT rate in the shop folder's settings. Throws VelmoraError.
void SetStandardVatRateId(const QString& shopFolder, int vatRateId);
/// What the price dialog says about VAT: that prices include it, or that none is charged.
QString PriceVatNote(const QSqlDatabase& db);

} // namespace velmora
