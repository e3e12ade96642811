#include "generator/structureddata.h"

#include "core/htmlescape.h"
#include "core/money.h"
#include "design/templatetext.h"
#include "generator/catalog.h"
#include "generator/categorypages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

namespace velmora {

QString CurrencyCode(const QString& currency)
{
    const QString text = currency.trimmed();
    static const QRegularExpression code(QStringLiteral("^[A-Za-z]{3}$"));
    if (code.match(text).hasMatch())
        return text.toUpper();
    if (text.compare(QLatin1String("Fr."), Qt::CaseInsensitive) == 0 ||
        text.compare(QLatin1String("SFr."), Qt::CaseInsensitive) == 0)
        return QStringLiteral("CHF");
    if (text == u"$")
        return QStringLiteral("USD");
    if (text == u"£")
        return QStringLiteral("GBP");
    return QStringLiteral("EUR");
}

QString PlainShopText(const QString& text)
{
    return (HoldsMarkup(text) ? HtmlToText(text) : text).simplified();
}

namespace {

/// What the detail page shows as the product's description.
QString DescriptionOf(const CatalogProduct& product)
{
    const QString detail = PlainShopText(product.Detailbeschreibung);
    return detail.isEmpty() ? PlainShopText(product.Kurzbeschreibung) : detail;
}

QString MetaProperty(const char* property, const QString& content)
{
    return QStringLiteral("<meta property=\"%1\" content=\"%2\">\n")
        .arg(QLatin1String(property), EscapeHtmlAttribute(content));
}

} // namespace

QString ProductHeadMarkup(const CatalogProduct& product, const ProductPageAddresses& where)
{
    // The name and the maker stand escaped as they were typed on the page, so they go in unchanged too.
    const QString name = product.Produktbezeichnung.simplified();
    const QString description = DescriptionOf(product);
    const QString pageUrl = ShopAddressOf(where.shopUrl, where.page);
    const QString pictureUrl =
        where.picture.isEmpty() ? QString() : ShopAddressOf(where.shopUrl, where.picture);
    const QString currency = CurrencyCode(where.currency);

    QJsonObject data{{QStringLiteral("@context"), QStringLiteral("https://schema.org")},
                     {QStringLiteral("@type"), QStringLiteral("Product")},
                     {QStringLiteral("name"), name}};
    if (!product.prices.empty() && !product.prices.front().BestellNr.trimmed().isEmpty())
        data.insert(QStringLiteral("sku"), product.prices.front().BestellNr.trimmed());
    if (!product.prices.empty() && !product.prices.front().gtin.trimmed().isEmpty())
        data.insert(QStringLiteral("gtin"), product.prices.front().gtin.trimmed());
    if (!pictureUrl.isEmpty())
        data.insert(QStringLiteral("image"), pictureUrl);
    if (!description.isEmpty())
        data.insert(QStringLiteral("description"), description);
    if (const QString brand = product.Hersteller.simplified(); !brand.isEmpty())
        data.insert(QStringLiteral("brand"), QJsonObject{{QStringLiteral("@type"), QStringLiteral("Brand")},
                                                         {QStringLiteral("name"), brand}});
    QJsonArray offers;
    for (const CatalogPrice& price : product.prices) {
        QJsonObject offer{{QStringLiteral("@type"), QStringLiteral("Offer")},
                          {QStringLiteral("price"), CentsNumber(price.BetragCents)},
                          {QStringLiteral("priceCurrency"), currency},
                          {QStringLiteral("availability"), QStringLiteral("https://schema.org/InStock")},
                          {QStringLiteral("url"), pageUrl}};
        if (!price.BestellNr.trimmed().isEmpty())
            offer.insert(QStringLiteral("sku"), price.BestellNr.trimmed());
        if (!price.gtin.trimmed().isEmpty())
            offer.insert(QStringLiteral("gtin"), price.gtin.trimmed());
        offers.append(offer);
    }
    if (!offers.isEmpty())
        data.insert(QStringLiteral("offers"), offers);

    QString markup = QStringLiteral("<script type=\"application/ld+json\">") +
                     JsonForScriptElement(QJsonDocument(data).toJson(QJsonDocument::Compact)) +
                     QStringLiteral("</script>\n");
    markup += MetaProperty("og:type", QStringLiteral("product"));
    markup += MetaProperty("og:title", name);
    if (!description.isEmpty())
        markup += MetaProperty("og:description", description);
    // Open Graph knows only absolute addresses.
    if (IsHttpUrl(pageUrl))
        markup += MetaProperty("og:url", pageUrl);
    if (IsHttpUrl(pictureUrl))
        markup += MetaProperty("og:image", pictureUrl);
    return markup;
}

QString CanonicalLink(const QString& shopUrl, const QString& page)
{
    const QString address = ShopAddressOf(shopUrl, page);
    if (!IsHttpUrl(address))
        return {};
    return QStringLiteral("<link rel=\"canonical\" href=\"%1\">\n").arg(EscapeHtmlAttribute(address));
}

void AddToHead(QString& page, const QString& markup)
{
    const qsizetype head = page.indexOf(QLatin1String("</head>"), 0, Qt::CaseInsensitive);
    if (head >= 0 && !markup.isEmpty())
        page.insert(head, markup);
}

} // namespace velmora
