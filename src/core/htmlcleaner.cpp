#include "core/htmlcleaner.h"

#include "core/htmlescape.h"

#include <QByteArray>
#include <QRegularExpression>

#include <gumbo.h>

#include <vector>

namespace velmora {

namespace {

enum class Handling
{
    Keep,   ///< the tag stays with its allowed attributes
    Unwrap, ///< the tag goes, its content stays
    Drop    ///< the tag goes with everything inside it
};

Handling HandlingOf(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_A:
    case GUMBO_TAG_ABBR:
    case GUMBO_TAG_ADDRESS:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_B:
    case GUMBO_TAG_BDI:
    case GUMBO_TAG_BDO:
    case GUMBO_TAG_BIG:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_CENTER:
    case GUMBO_TAG_CITE:
    case GUMBO_TAG_CODE:
    case GUMBO_TAG_COL:
    case GUMBO_TAG_COLGROUP:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_DEL:
    case GUMBO_TAG_DFN:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_EM:
    case GUMBO_TAG_FIGCAPTION:
    case GUMBO_TAG_FIGURE:
    case GUMBO_TAG_FONT:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_I:
    case GUMBO_TAG_IMG:
    case GUMBO_TAG_INS:
    case GUMBO_TAG_KBD:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_MARK:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_P:
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_Q:
    case GUMBO_TAG_S:
    case GUMBO_TAG_SAMP:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_SMALL:
    case GUMBO_TAG_SPAN:
    case GUMBO_TAG_STRIKE:
    case GUMBO_TAG_STRONG:
    case GUMBO_TAG_SUB:
    case GUMBO_TAG_SUP:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_TBODY:
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TFOOT:
    case GUMBO_TAG_TH:
    case GUMBO_TAG_THEAD:
    case GUMBO_TAG_TIME:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_TT:
    case GUMBO_TAG_U:
    case GUMBO_TAG_UL:
    case GUMBO_TAG_VAR:
    case GUMBO_TAG_WBR:
        return Handling::Keep;
    // Whatever runs, loads a document or a plug-in, asks for input or sets the page's head.
    case GUMBO_TAG_APPLET:
    case GUMBO_TAG_AUDIO:
    case GUMBO_TAG_BASE:
    case GUMBO_TAG_BGSOUND:
    case GUMBO_TAG_BUTTON:
    case GUMBO_TAG_CANVAS:
    case GUMBO_TAG_DATALIST:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_FRAME:
    case GUMBO_TAG_FRAMESET:
    case GUMBO_TAG_HEAD:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_INPUT:
    case GUMBO_TAG_ISINDEX:
    case GUMBO_TAG_KEYGEN:
    case GUMBO_TAG_LINK:
    case GUMBO_TAG_MATH:
    case GUMBO_TAG_META:
    case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_NOFRAMES:
    case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_OBJECT:
    case GUMBO_TAG_OPTGROUP:
    case GUMBO_TAG_OPTION:
    case GUMBO_TAG_PARAM:
    case GUMBO_TAG_PLAINTEXT:
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_SELECT:
    case GUMBO_TAG_SOURCE:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_SVG:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_TEXTAREA:
    case GUMBO_TAG_TITLE:
    case GUMBO_TAG_TRACK:
    case GUMBO_TAG_VIDEO:
    case GUMBO_TAG_XMP:
        return Handling::Drop;
    default:
        return Handling::Unwrap;
    }
}

bool IsVoid(GumboTag tag)
{
    return tag == GUMBO_TAG_BR || tag == GUMBO_TAG_HR || tag == GUMBO_TAG_IMG || tag == GUMBO_TAG_COL ||
           tag == GUMBO_TAG_WBR;
}

/// Presentation attributes that carry no address and run nothing.
bool IsPlainAttribute(const QByteArray& name)
{
    static const char* const names[] = {
        "abbr",    "align",  "alt",    "bgcolor", "border",   "cellpadding", "cellspacing",
        "class",   "clear",  "color",  "colspan", "compact",  "dir",         "face",
        "headers", "height", "hspace", "lang",    "noshade",  "nowrap",      "rowspan",
        "scope",   "size",   "span",   "start",   "summary",  "title",       "type",
        "valign",  "value",  "vspace", "width",   "reversed", "datetime"};
    for (const char* n : names)
        if (name == n)
            return true;
    return false;
}

/// An inline style stays only when nothing in it can load or run anything; escapes and comments could
/// hide a "url(" from this look, so a style holding them goes too.
bool IsSafeStyle(const QString& style)
{
    const QString s = style.toLower();
    for (const char* bad : {"url", "expression", "import", "behavior", "behaviour", "binding", "javascript",
                            "image", "\\", "/*", "<", "&"})
        if (s.contains(QLatin1String(bad)))
            return false;
    return true;
}

bool IsSafeTarget(const QString& target)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return name.match(target).hasMatch();
}

/// The address as a browser reads it: without tabs and line breaks anywhere, without blanks and control
/// characters at either end, backslashes as slashes.
QString BrowserAddress(const QString& address)
{
    QString a;
    a.reserve(address.size());
    for (const QChar c : address)
        if (c != u'\t' && c != u'\n' && c != u'\r')
            a += c == u'\\' ? QChar(u'/') : c;
    qsizetype start = 0;
    qsizetype end = a.size();
    while (start < end && a.at(start).unicode() <= 0x20)
        ++start;
    while (end > start && a.at(end - 1).unicode() <= 0x20)
        --end;
    return a.mid(start, end - start);
}

/// The scheme of the address in lower case, empty for a relative one.
QString SchemeOf(const QString& address)
{
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    const QRegularExpressionMatch m = scheme.match(address);
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

bool IsRelativeAddress(const QString& browserAddress)
{
    // "//host/..." leaves the export for wherever the page came from.
    return SchemeOf(browserAddress).isEmpty() && !browserAddress.startsWith(QLatin1String("//"));
}

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

void AppendText(QString& out, const char* utf8)
{
    QString text = EscapeHtmlText(Text(utf8));
    // A no-break space reads better in the page source as the entity the trader typed.
    text.replace(QChar(0xA0), QLatin1String("&nbsp;"));
    out += text;
}

void AppendOpenTag(QString& out, const GumboElement& element)
{
    const QByteArray tag = gumbo_normalized_tagname(element.tag);
    out += QLatin1Char('<') + QLatin1String(tag);
    const GumboVector& attributes = element.attributes;
    for (unsigned i = 0; i < attributes.length; ++i) {
        const auto* attribute = static_cast<const GumboAttribute*>(attributes.data[i]);
        const QByteArray name = QByteArray(attribute->name).toLower();
        const QString value = Text(attribute->value);
        bool keep = IsPlainAttribute(name);
        if (name == "style")
            keep = IsSafeStyle(value);
        else if (name == "href" && element.tag == GUMBO_TAG_A)
            keep = IsSafeLinkAddress(value);
        else if (name == "target" && element.tag == GUMBO_TAG_A)
            keep = IsSafeTarget(value);
        else if (name == "name" && element.tag == GUMBO_TAG_A)
            keep = true;
        else if (name == "src" && element.tag == GUMBO_TAG_IMG)
            keep = IsSafePictureAddress(value);
        else if (name == "background")
            keep = IsSafePictureAddress(value);
        if (keep)
            out += QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") +
                   EscapeHtmlAttribute(value) + QLatin1Char('"');
    }
    out += QLatin1Char('>');
}

/// Writes the kept part of the tree. An explicit stack, so deeply nested markup cannot exhaust the thread's
/// stack.
void AppendCleaned(QString& out, const GumboVector& roots)
{
    struct Item
    {
        const GumboNode* node = nullptr;
        GumboTag close = GUMBO_TAG_UNKNOWN; ///< with no node: the close tag to write
    };
    std::vector<Item> stack;
    const auto pushChildren = [&stack](const GumboVector& children) {
        for (unsigned i = children.length; i > 0; --i)
            stack.push_back({static_cast<const GumboNode*>(children.data[i - 1])});
    };
    pushChildren(roots);
    while (!stack.empty()) {
        const Item item = stack.back();
        stack.pop_back();
        if (!item.node) {
            out +=
                QStringLiteral("</") + QLatin1String(gumbo_normalized_tagname(item.close)) + QLatin1Char('>');
            continue;
        }
        const GumboNode& node = *item.node;
        switch (node.type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_WHITESPACE:
            AppendText(out, node.v.text.text);
            break;
        case GUMBO_NODE_ELEMENT: {
            const GumboElement& element = node.v.element;
            // Markup of another language (MathML, SVG) goes whole, whatever its tag names look like.
            if (element.tag_namespace != GUMBO_NAMESPACE_HTML)
                break;
            const Handling handling = HandlingOf(element.tag);
            if (handling == Handling::Drop)
                break;
            if (handling == Handling::Keep) {
                AppendOpenTag(out, element);
                if (IsVoid(element.tag))
                    break;
                stack.push_back({nullptr, element.tag});
            }
            pushChildren(element.children);
            break;
        }
        default:
            // Comments, CDATA, templates: nothing a page needs.
            break;
        }
    }
}

} // namespace

QString CleanShopHtml(const QString& html)
{
    if (html.isEmpty())
        return html;
    const QByteArray utf8 = html.toUtf8();
    GumboOptions options = kGumboDefaultOptions;
    // Parsed as the inside of a <div>, as the text stands in the page.
    options.fragment_context = GUMBO_TAG_DIV;
    options.fragment_namespace = GUMBO_NAMESPACE_HTML;
    options.max_errors = 0;
    GumboOutput* output = gumbo_parse_with_options(&options, utf8.constData(), size_t(utf8.size()));
    QString out;
    out.reserve(html.size());
    if (output && output->root && output->root->type == GUMBO_NODE_ELEMENT)
        AppendCleaned(out, output->root->v.element.children);
    if (output)
        gumbo_destroy_output(&options, output);
    return out;
}

bool IsSafeLinkAddress(const QString& address)
{
    const QString a = BrowserAddress(address);
    const QString scheme = SchemeOf(a);
    if (scheme.isEmpty())
        return IsRelativeAddress(a);
    return scheme == u"http" || scheme == u"https" || scheme == u"mailto" || scheme == u"tel";
}

bool IsSafePictureAddress(const QString& address)
{
    const QString a = BrowserAddress(address);
    const QString scheme = SchemeOf(a);
    if (scheme.isEmpty())
        return IsRelativeAddress(a);
    return scheme == u"http" || scheme == u"https";
}

} // namespace velmora
