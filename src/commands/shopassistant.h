#pragma once

#include <QString>

namespace velmora {

class ShopSession;

/// What the set-up assistant of a new shop asks: the details a trader must give before the shop can go
/// online. Everything stays editable later in the set-up and the link editor.
struct ShopAssistantAnswers
{
    QString title;   ///< the shop's name as heading and browser title
    QString company; ///< company name for the imprint
    QString owner;   ///< who runs or represents the business
    QString street, postcode, town;
    QString email; ///< receives orders and contact messages
    QString phone;
    QString vatId;               ///< USt-IdNr.; empty when there is none
    QString registerEntry;       ///< "Amtsgericht …, HRB …"; empty when not registered
    bool smallBusiness = false;  ///< § 19 UStG: no VAT is charged
    double standardVat = 19;     ///< the standard rate in percent unless a small business
    double shippingCost = 4.9;   ///< inland shipping
    double freeShippingFrom = 0; ///< 0: never free
    bool prepayment = true, invoice = true, cashOnDelivery = false, directDebit = false;
    QString webAddress; ///< optional: a shop without one can still be previewed
    /// Orders and contact messages go through the shipped script, published with the shop, so no script
    /// address of the trader's own is needed.
    bool shippedScript = true;
};

/// The answers a new shop starts with: its name as title, the template's shipping and payment.
ShopAssistantAnswers DefaultAssistantAnswers(const ShopSession& session);

/// Empty when the answers can be taken, else the German message naming the field.
QString CheckAssistantAnswers(const ShopAssistantAnswers& answers);

/// Writes the answers into the shop: imprint and its legal gaps, contact and order e-mail, title, the
/// standard VAT rate, inland shipping, payment methods and web address, all in one transaction. Throws
/// VelmoraError.
void ApplyAssistantAnswers(ShopSession& session, const ShopAssistantAnswers& answers);

} // namespace velmora
