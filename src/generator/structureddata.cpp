#include "generator/structureddata.h"

#include "core/htmlescape.h"
#include "core/money.h"
#include "design/templatetext.h"
#include "generator/catalog.h"
#include "generator/categorypages.h"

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

/// Appends a JSON string as QJsonDocument writes it, "&", "<" and ">" escaped as \u0026, \u003c and \u003e
/// as well, which every JSON reader reads back as they were, so that no shop text can end the script element
/// ("</script>") or open a comment in it. Written directly, as every detail page carries one.
void AppendJsonString(QString& out, QStringView text)
{
    static constexpr char hex[] = "0123456789abcdef";
    const auto escape = [&out](char16_t c) {
        out += QLatin1String("\\u");
        for (int shift = 12; shift >= 0; shift -= 4)
            out += QLatin1Char(hex[(c >> shift) & 0xF]);
    };
    out += u'"';
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        switch (c) {
        case u'"':
            out += QLatin1String("\\\"");
            break;
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'\b':
            out += QLatin1String("\\b");
            break;
        case u'\f':
            out += QLatin1String("\\f");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        case u'&':
        case u'<':
        case u'>':
            escape(c);
            break;
        default:
            if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
                out += text[i];
                out += text[++i];
            } else if (c < 0x20 || QChar::isSurrogate(c)) {
                escape(c); // a control character, or half a pair, which is no UTF-8 and escaped by the writer
            } else {
                out += QChar(c);
            }
        }
    }
    out += u'"';
}

/// Appends `"key":"value"` behind a comma unless it opens its object.
void AppendMember(QString& out, const char* key, QStringView value)
{
    if (!out.endsWith(u'{'))
        out += u',';
    out += u'"';
    out += QLatin1String(key);
    out += QLatin1String("\":");
    AppendJsonString(out, value);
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

    // The members in the order of their keys, as a JSON object keeps them.
    const QString sku = product.prices.empty() ? QString() : product.prices.front().BestellNr.trimmed();
    const QString gtin = product.prices.empty() ? QString() : product.prices.front().gtin.trimmed();
    const QString brand = product.Hersteller.simplified();
    QString json = QStringLiteral("{");
    AppendMember(json, "@context", u"https://schema.org");
    AppendMember(json, "@type", u"Product");
    if (!brand.isEmpty()) {
        json += QLatin1String(",\"brand\":{");
        AppendMember(json, "@type", u"Brand");
        AppendMember(json, "name", brand);
        json += u'}';
    }
    if (!description.isEmpty())
        AppendMember(json, "description", description);
    if (!gtin.isEmpty())
        AppendMember(json, "gtin", gtin);
    if (!pictureUrl.isEmpty())
        AppendMember(json, "image", pictureUrl);
    AppendMember(json, "name", name);
    if (!product.prices.empty()) {
        json += QLatin1String(",\"offers\":[");
        for (const CatalogPrice& price : product.prices) {
            if (!json.endsWith(u'['))
                json += u',';
            json += u'{';
            AppendMember(json, "@type", u"Offer");
            AppendMember(json, "availability", u"https://schema.org/InStock");
            if (const QString code = price.gtin.trimmed(); !code.isEmpty())
                AppendMember(json, "gtin", code);
            AppendMember(json, "price", CentsNumber(price.BetragCents));
            AppendMember(json, "priceCurrency", currency);
            if (const QString number = price.BestellNr.trimmed(); !number.isEmpty())
                AppendMember(json, "sku", number);
            AppendMember(json, "url", pageUrl);
            json += u'}';
        }
        json += u']';
    }
    if (!sku.isEmpty())
        AppendMember(json, "sku", sku);
    json += u'}';

    QString markup =
        QStringLiteral("<script type=\"application/ld+json\">") + json + QStringLiteral("</script>\n");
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
    if (markup.isEmpty())
        return;
    const qsizetype head = IndexOfTag(page, QLatin1StringView("</head>"));
    if (head >= 0)
        page.insert(head, markup);
}

} // namespace velmora
