#pragma once

#include "generator/basketscript.h"
#include "generator/formfields.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <array>
#include <vector>

namespace velmora {

class ShopCatalog;
class ShopSession;
struct ExpansionRun;
struct CatalogPrice;
struct GenerationContext;

// The order and contact script for the shop owner's web space (PHP, shipped in the workspace's "global/php").
// When the owner chooses it in the set-up, the run copies it into the export's "php" folder with two data
// files the script reads: its settings (recipients, sender, result pages, form checks) and the price list it
// prices every posted order against. The forms then post to it.

/// The fields.dat switch that publishes the script with the shop.
inline constexpr char OrderScriptSwitch[] = "BESTELLSCRIPT";
bool UsesOrderScript(const FieldSettings& fields);

/// A payment method as the order form names it (the design's text, else its key).
QString PaymentName(const ShopSession& session, ExpansionRun& run, Zahlungsweise method);

/// True when the shop shows the withdrawal form but does not publish the shipped script: the withdrawal then
/// goes to the trader's own contact script, and the receipt with date and time that the consumer must get
/// without delay is the trader's to send.
bool WithdrawalReceiptLeftToTrader(const QSqlDatabase& db, const FieldSettings& fields);

/// The scripts' addresses below the shop's web address.
QString OrderScriptAddress(const QString& shopUrl);
QString ContactScriptAddress(const QString& shopUrl);

/// The shipped script: "global/php" in the workspace.
QString OrderScriptSourceFolder();

/// What the script's settings file holds; the script takes none of it from a post.
struct OrderScriptSettings
{
    QString shopName;
    QString shopUrl;
    QString recipient;        ///< orders go here
    QString sender;           ///< From of both mails
    QString subject;          ///< subject of the order mail
    QString contactRecipient; ///< contact messages go here
    std::vector<FieldCheck> orderChecks;
    std::vector<FieldCheck> deliveryChecks;
    bool agreement = false;
    int postsPerAddress = 5;
    int periodSeconds = 600;
};
QJsonObject OrderScriptSettingsJson(const OrderScriptSettings& settings);

/// The price list: every price row of the catalogue with its tiers and option surcharges as the cart reads
/// them, the shipping methods, the cash-on-delivery fee and the payment methods offered, each with the name
/// the order form posts for it. Amounts in cents, VAT rates in hundredths of a percent. Each row carries
/// its delivery time (the product's own, else `shopDeliveryTime`) for the order mails.
QJsonObject OrderScriptPriceList(const ShopCatalog& catalog, const CartData& cart,
                                 const std::array<QString, ZahlungsweisenCount>& paymentNames,
                                 const QString& shopDeliveryTime = {});

/// The options of a price row as the cart reads them from the product page: value before "|", surcharge
/// after it (0 when it is no amount), up to the first property without options, where the cart stops.
QJsonArray OrderScriptProperties(const CatalogPrice& price);

/// A data file of the script: a first line that ends PHP, then the JSON, so that a web server asked for the
/// file shows nothing of it.
QString OrderScriptDataFile(const QJsonObject& data);

/// The stage of the run that copies the script and writes its settings and price list.
void WriteOrderScript(GenerationContext& run);

} // namespace velmora
