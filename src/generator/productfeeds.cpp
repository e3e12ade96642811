/*
 * Builds the two product feeds from the products NoteFeedProduct collected. Entries turns them
 * into one entry per priced row, each with an id unique in the feed and a title. ProductFeedXml
 * and PriceComparisonCsv both walk that list and add links built from the shop's web address,
 * shipping costs and base price data. Every shop text passes through FeedLine so it becomes one
 * line without characters XML rejects. WriteProductFeeds checks the options and the web address,
 * fills a FeedShop from the run and writes both files.
 */
#include "generator/productfeeds.h"

#include "core/htmlescape.h"
#include "core/money.h"
#include "generator/basketscript.h"
#include "generator/generationcontext.h"
#include "generator/structureddata.h"

#include <QXmlStreamWriter>

#include <algorithm>

namespace velmora {

namespace {

/// A plain shop text (a name, an order number) as one line that any XML or CSV reader takes: without the
/// control characters that XML forbids even as references and that an imported text may still hold.
QString FeedLine(const QString& text)
{
    QString line = text;
    // Drops C0 controls that are not whitespace, the non-characters U+FFFE and U+FFFF, and every
    // surrogate half, so characters outside the basic plane go too. Tabs and line breaks survive
    // until simplified().
    line.removeIf([](QChar c) {
        return (c.unicode() < 0x20 && !c.isSpace()) || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF ||
               c.isSurrogate();
    });
    // simplified() turns each run of whitespace, line breaks included, into one space and trims
    // both ends: "a\n  b " gives "a b".
    return line.simplified();
}

/// A shop text that may hold the trader's markup (a description) as one line of its words.
QString FeedText(const QString& text)
{
    return FeedLine(PlainShopText(text));
}

/// One entry of the feeds: a price row that can be ordered, with what both feeds say of it.
struct FeedEntry
{
    const FeedProduct* item = nullptr;
    const CatalogPrice* price = nullptr;
    QString id;
    QString title;
};

QString ContentText(qint64 milli, const QString& unit)
{
    return BasePriceQuantityText(milli) + u' ' + unit;
}

/// Every price row with a price, with an id unique in the feed: the order number where it is unique,
/// else product and row id.
std::vector<FeedEntry> Entries(const std::vector<FeedProduct>& products)
{
    std::vector<FeedEntry> entries;
    QSet<QString> ids;
    for (const FeedProduct& item : products) {
        const CatalogProduct& product = item.product;
        // Counted before the loop, because the content is added to the title only when a product
        // has more than one orderable row.
        const auto priced = std::count_if(product.prices.begin(), product.prices.end(),
                                          [](const CatalogPrice& p) { return p.BetragCents > 0; });
        for (const CatalogPrice& price : product.prices) {
            // a row without a price is one to ask for, not to order
            if (price.BetragCents <= 0)
                continue;
            FeedEntry entry{&item, &price, FeedLine(price.BestellNr), FeedLine(product.Produktbezeichnung)};
            // An empty or already used order number falls back to "productId-rowId", so product
            // 12, row 3 gives "12-3". Fallback ids are recorded as well, so a later order number
            // equal to one also falls back.
            if (entry.id.isEmpty() || ids.contains(entry.id))
                entry.id = QStringLiteral("%1-%2").arg(product.id).arg(price.id);
            ids.insert(entry.id);
            // Rows of several package sizes tell themselves apart by their content.
            const qint64 content =
                PriceRowQuantity(price.grundpreis_menge_milli, product.grundpreis_menge_milli);
            // The title gets a space, the row's quantity text and its unit only when the row has a
            // content and the product's unit is a base price unit.
            if (priced > 1 && content > 0 && IsBasePriceUnit(product.grundpreis_einheit))
                entry.title += u' ' + ContentText(content, BasePriceUnit(product.grundpreis_einheit));
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

QString Description(const CatalogProduct& product)
{
    // The short description comes first, then the detailed one; the first with words left after
    // markup removal wins, and the product name is the last resort.
    for (const QString& text : {product.Kurzbeschreibung, product.Detailbeschreibung})
        if (const QString plain = FeedText(text); !plain.isEmpty())
            return plain;
    return FeedLine(product.Produktbezeichnung);
}

QString DeliveryTime(const CatalogProduct& product, const FeedShop& shop)
{
    const QString own = FeedLine(product.lieferzeit);
    return own.isEmpty() ? FeedLine(shop.deliveryTime) : own;
}

/// The cost of a method for one piece at that price: nothing from the value it is free from.
qint64 ShippingCents(const CartCharge& method, qint64 priceCents)
{
    // A freeFromCents of 0 or less means there is no free threshold. With cents 490 and
    // freeFromCents 5000, a row of 5900 ships for 0 and a row of 1900 for 490.
    return method.freeFromCents > 0 && priceCents >= method.freeFromCents ? 0 : method.cents;
}

/// "kg" and the like as the shopping services spell their units.
QString FeedUnit(QString measure)
{
    measure.replace(QStringLiteral("m²"), QStringLiteral("sqm"));
    measure.replace(QStringLiteral("m³"), QStringLiteral("cbm"));
    return measure;
}

QString FeedQuantity(qint64 milli, const QString& unit)
{
    // Any decimal comma in the quantity text becomes a point before the unit is respelled.
    return FeedUnit(ContentText(milli, unit).replace(u',', u'.'));
}

QString CsvField(const QString& text)
{
    // Fields without a separator, quote or line break pass unchanged. Others are wrapped in quotes
    // with inner quotes doubled: a"b becomes "a""b".
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    return u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

} // namespace

void NoteFeedProduct(const GenerationContext& run, FeedProducts& feed, const CatalogProduct& product,
                     const QString& page, const QString& picture)
{
    // Each product id is noted once, from the first page that shows it; a preview or switched-off
    // feeds collect nothing.
    if (run.previewOnly || !run.options.bProduktFeeds || feed.ids.contains(product.id))
        return;
    feed.ids.insert(product.id);
    feed.products.push_back({product, page, picture});
}

QString ProductFeedXml(const std::vector<FeedProduct>& products, const FeedShop& shop)
{
    const QString currency = CurrencyCode(shop.currency);
    // Each amount is CentsNumber's text, a space and the currency code.
    const auto amount = [&currency](qint64 cents) -> QString { return CentsNumber(cents) + u' ' + currency; };
    QString xml;
    QXmlStreamWriter out(&xml);
    out.setAutoFormatting(true);
    out.writeStartDocument();
    // Elements written with g get the "g:" prefix through this declaration, which lands on the rss
    // root.
    const QString g = QStringLiteral("http://base.google.com/ns/1.0");
    out.writeNamespace(g, QStringLiteral("g"));
    out.writeStartElement(QStringLiteral("rss"));
    out.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
    out.writeStartElement(QStringLiteral("channel"));
    out.writeTextElement(QStringLiteral("title"), FeedLine(shop.name));
    out.writeTextElement(QStringLiteral("link"), ShopAddressOf(shop.shopUrl, shop.startPage));
    out.writeTextElement(QStringLiteral("description"),
                         QStringLiteral("Produkte von %1").arg(FeedLine(shop.name)));
    // Each feed builds its own entry list; the same products give the same ids in both feeds.
    for (const FeedEntry& entry : Entries(products)) {
        const CatalogProduct& product = entry.item->product;
        const CatalogPrice& price = *entry.price;
        out.writeStartElement(QStringLiteral("item"));
        out.writeTextElement(g, QStringLiteral("id"), entry.id);
        out.writeTextElement(QStringLiteral("title"), entry.title);
        out.writeTextElement(QStringLiteral("description"), Description(product));
        out.writeTextElement(QStringLiteral("link"), ShopAddressOf(shop.shopUrl, entry.item->page));
        if (!entry.item->picture.isEmpty())
            out.writeTextElement(g, QStringLiteral("image_link"),
                                 ShopAddressOf(shop.shopUrl, entry.item->picture));
        out.writeTextElement(g, QStringLiteral("price"), amount(price.BetragCents));
        out.writeTextElement(g, QStringLiteral("availability"), QStringLiteral("in_stock"));
        out.writeTextElement(g, QStringLiteral("condition"), QStringLiteral("new"));
        if (const QString brand = FeedLine(product.Hersteller); !brand.isEmpty())
            out.writeTextElement(g, QStringLiteral("brand"), brand);
        // the services match offers by their GTIN; without one the maker's part number is the order number
        if (const QString gtin = FeedLine(price.gtin); !gtin.isEmpty())
            out.writeTextElement(g, QStringLiteral("gtin"), gtin);
        else if (const QString mpn = FeedLine(price.BestellNr); !mpn.isEmpty())
            out.writeTextElement(g, QStringLiteral("mpn"), mpn);
        // The item group id is written when the product has more than one row, counting unpriced
        // rows as well.
        if (product.prices.size() > 1)
            out.writeTextElement(g, QStringLiteral("item_group_id"), QString::number(product.id));
        // One shipping element per inland method, each with country DE; none is written when the
        // shop has no cart.
        for (const CartCharge& method : shop.inlandShipping) {
            out.writeStartElement(g, QStringLiteral("shipping"));
            out.writeTextElement(g, QStringLiteral("country"), QStringLiteral("DE"));
            out.writeTextElement(g, QStringLiteral("service"), FeedLine(method.name));
            out.writeTextElement(g, QStringLiteral("price"),
                                 amount(ShippingCents(method, price.BetragCents)));
            out.writeEndElement();
        }
        const qint64 content = PriceRowQuantity(price.grundpreis_menge_milli, product.grundpreis_menge_milli);
        const QString reference = BasePriceReference(product.grundpreis_einheit, product.lose_ware);
        // Unit pricing is written only when the row has a content and the unit has a reference
        // quantity.
        if (content > 0 && !reference.isEmpty()) {
            out.writeTextElement(g, QStringLiteral("unit_pricing_measure"),
                                 FeedQuantity(content, BasePriceUnit(product.grundpreis_einheit)));
            out.writeTextElement(g, QStringLiteral("unit_pricing_base_measure"), FeedUnit(reference));
        }
        out.writeEndElement();
    }
    out.writeEndElement();
    out.writeEndElement();
    out.writeEndDocument();
    return xml;
}

QString PriceComparisonCsv(const std::vector<FeedProduct>& products, const FeedShop& shop)
{
    const QString currency = CurrencyCode(shop.currency);
    QString csv = QStringLiteral("Artikelnummer;Produktname;Preis;Produkt-URL;Bild-URL;Versandkosten Inland;"
                                 "Lieferzeit;EAN;Grundpreis\n");
    for (const FeedEntry& entry : Entries(products)) {
        const CatalogProduct& product = entry.item->product;
        const CatalogPrice& price = *entry.price;
        QString shipping;
        if (!shop.inlandShipping.empty()) {
            // The CSV has one shipping column, so it gets the cheapest inland method for this
            // price after free thresholds, and it stays empty when there are no methods.
            qint64 cheapest = ShippingCents(shop.inlandShipping.front(), price.BetragCents);
            for (const CartCharge& method : shop.inlandShipping)
                cheapest = std::min(cheapest, ShippingCents(method, price.BetragCents));
            shipping = CentsNumber(cheapest);
        }
        QString basePrice = BasePriceText(
            price.BetragCents, PriceRowQuantity(price.grundpreis_menge_milli, product.grundpreis_menge_milli),
            product.grundpreis_einheit, product.lose_ware, currency);
        // The surrounding parentheses of BasePriceText's result are dropped for the CSV column:
        // "(x)" becomes "x".
        if (basePrice.startsWith(u'(') && basePrice.endsWith(u')'))
            basePrice = basePrice.mid(1, basePrice.size() - 2);
        const QStringList fields{
            entry.id,
            entry.title,
            CentsNumber(price.BetragCents),
            ShopAddressOf(shop.shopUrl, entry.item->page),
            entry.item->picture.isEmpty() ? QString() : ShopAddressOf(shop.shopUrl, entry.item->picture),
            shipping,
            DeliveryTime(product, shop),
            FeedLine(price.gtin),
            basePrice};
        QStringList quoted;
        for (const QString& field : fields)
            quoted << CsvField(field);
        csv += quoted.join(u';') + u'\n';
    }
    return csv;
}

void WriteProductFeeds(GenerationContext& run, const FeedProducts& feed)
{
    if (run.previewOnly || !run.options.bProduktFeeds)
        return;
    const QString shopUrl = run.expansion.facts.shopUrl.trimmed();
    // Without an http address no absolute link could be built, so both feeds are skipped and the
    // user is told where to enter it.
    if (!IsHttpUrl(shopUrl)) {
        run.log << QStringLiteral(
            "Die Produkt-Feeds wurden nicht erzeugt: Ihre Links brauchen die "
            "Internet-Adresse des Shops. Tragen Sie sie unter Shop/FTP Einstellungen... "
            "ein.");
        return;
    }
    run.progress.setStep(QStringLiteral("Produkt-Feeds werden geschrieben"));
    FeedShop shop;
    shop.name = run.session.shop().name;
    shop.shopUrl = shopUrl;
    shop.startPage = run.session.values().startPageName();
    shop.currency = run.waehrung;
    shop.deliveryTime = run.shopText("Lieferzeit");
    // Without a cart the shipping list stays empty: XML items carry no shipping and the CSV
    // shipping column is empty.
    if (run.cart)
        shop.inlandShipping = run.cart->versandInland;
    run.out.write(QLatin1String(ProductFeedFile), ProductFeedXml(feed.products, shop));
    run.out.write(QLatin1String(PriceComparisonFile), PriceComparisonCsv(feed.products, shop));
}

} // namespace velmora
