/*
 * Turns shop text into the form each spot of a generated page needs (text, attribute, fragment,
 * JavaScript string or URL component) and builds absolute shop addresses. The three entity
 * escapers share one scanning template that hands the input back untouched when nothing needs
 * replacing. The fragment-for-attribute variant runs the attribute escaper and then restores the
 * ampersands it escaped.
 */
#include "core/htmlescape.h"

#include <QUrl>

namespace velmora {

namespace {

// Two uppercase hex digits, zero-padded: 0x1F gives "1F", which becomes the "\x1F" escape below.
QString Hex2(char16_t u)
{
    return QStringLiteral("%1").arg(int(u), 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

namespace {

/// The text with every character the entity function names replaced; the text itself, shared and not
/// copied, when it holds none, as most shop texts do.
template <typename Entity> QString Escaped(const QString& text, Entity entity)
{
    const char16_t* const begin = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* const end = begin + text.size();
    // Finds the first character to replace; if the scan reaches the end, the input is returned as
    // it came.
    const char16_t* p = begin;
    while (p != end && !entity(*p))
        ++p;
    if (p == end)
        return text;
    QString out;
    // Leaves room for a few entities beyond the text itself, so that appending seldom has to
    // reallocate.
    out.reserve(text.size() + text.size() / 8 + 8);
    const char16_t* copied = begin;
    for (; p != end; ++p) {
        const char* replacement = entity(*p);
        if (!replacement)
            continue;
        // Appends the unchanged run since the last replacement, then the entity; the tail after
        // the last replacement is appended after the loop.
        out.append(QStringView(copied, p - copied));
        out.append(QLatin1StringView(replacement));
        copied = p + 1;
    }
    out.append(QStringView(copied, end - copied));
    return out;
}

const char* TextEntity(char16_t c)
{
    switch (c) {
    case u'&':
        return "&amp;";
    case u'<':
        return "&lt;";
    case u'>':
        return "&gt;";
    default:
        return nullptr;
    }
}

const char* AttributeEntity(char16_t c)
{
    switch (c) {
    case u'"':
        return "&quot;";
    case u'\'':
        return "&#39;";
    default:
        return TextEntity(c);
    }
}

} // namespace

QString EscapeHtmlText(const QString& text)
{
    return Escaped(text, TextEntity);
}

QString EscapeHtmlAttribute(const QString& text)
{
    return Escaped(text, AttributeEntity);
}

QString EscapeHtmlFragment(const QString& html)
{
    return Escaped(html, [](char16_t c) -> const char* {
        return c == u'<' ? "&lt;" : c == u'>' ? "&gt;" : nullptr;
    });
}

QString EscapeHtmlFragmentForAttribute(const QString& html)
{
    QString out = EscapeHtmlAttribute(html);
    // Turns the escaped ampersands back, so entities such as "&uuml;" stay whole while quotes and
    // angle brackets remain escaped.
    out.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return out;
}

QString EscapeJsString(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'\'':
            out += QLatin1String("\\'");
            break;
        case u'"':
            out += QLatin1String("\\\"");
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
        case u'<':
            out += QLatin1String("\\x3C");
            break;
        // U+2028 and U+2029 end a line inside older JavaScript string literals, so they are
        // escaped like "\n".
        case 0x2028:
            out += QLatin1String("\\u2028");
            break;
        case 0x2029:
            out += QLatin1String("\\u2029");
            break;
        default:
            // Other control characters and DEL become "\x" escapes: 0x01 gives "\x01".
            if (u < 0x20 || u == 0x7F)
                out += QLatin1String("\\x") + Hex2(u);
            else
                out += c;
        }
    }
    return out;
}

QString EscapeUrl(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

bool IsHttpUrl(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Empty text and any backslash are refused; the host check below also rejects addresses such
    // as "http:foo".
    if (trimmed.isEmpty() || trimmed.contains(u'\\'))
        return false;
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == u"http" || scheme == u"https";
}

QString ShopAddressOf(const QString& shopUrl, const QString& file)
{
    if (!IsHttpUrl(shopUrl.trimmed()))
        return file;
    QString base = shopUrl.trimmed();
    if (!base.endsWith(u'/'))
        base += u'/';
    // The file names are those written into the export; a blank or an umlaut in one is encoded here.
    const qsizetype hash = file.indexOf(u'#');
    QUrl relative;
    relative.setPath(hash < 0 ? file : file.left(hash));
    if (hash >= 0)
        relative.setFragment(file.mid(hash + 1));
    return QUrl(base).resolved(relative).toString(QUrl::FullyEncoded);
}

} // namespace velmora
