/*
 * Turns the design values into the geometry and plain text of the designer's page mock-up.
 * OuterFrames reads the visibility flags and sizes of the outer frames. LayOutPage calls it, takes
 * those frames off the page and splits the inner area into header, tree, main and footer.
 * MainTableWidth and ProductListWidths size the tables inside the main area, and
 * DesignerDisplayText reduces a page text to plain lines or the HTML marker. The functions keep no
 * state, and every number is read through DesignNumber with a fallback.
 */
#include "design/designerlayout.h"

#include "design/designdialogvalues.h"
#include "design/designvaluestore.h"
#include "design/templatetext.h"

#include <QHash>
#include <QRegularExpression>

namespace velmora {

namespace {

/// The character references a shop text commonly holds ("Schlie&szlig;en", "&#8364;").
QString DecodeEntities(const QString& text)
{
    // Matches decimal, hexadecimal and named references. A reference without its closing semicolon
    // does not match and stays in the text.
    static const QRegularExpression reference(QStringLiteral("&(#[0-9]+|#x[0-9a-fA-F]+|[a-zA-Z]+);"));
    static const QHash<QString, QString> named = {
        {QStringLiteral("amp"), QStringLiteral("&")},   {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},    {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("auml"), QStringLiteral("ä")},  {QStringLiteral("ouml"), QStringLiteral("ö")},
        {QStringLiteral("uuml"), QStringLiteral("ü")},  {QStringLiteral("Auml"), QStringLiteral("Ä")},
        {QStringLiteral("Ouml"), QStringLiteral("Ö")},  {QStringLiteral("Uuml"), QStringLiteral("Ü")},
        {QStringLiteral("szlig"), QStringLiteral("ß")}, {QStringLiteral("euro"), QStringLiteral("€")},
        {QStringLiteral("copy"), QStringLiteral("©")},  {QStringLiteral("raquo"), QStringLiteral("»")},
        {QStringLiteral("laquo"), QStringLiteral("«")}};
    QString out;
    qsizetype last = 0;
    auto it = reference.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(1);
        // The default replacement is the reference itself, so unknown names and rejected numbers
        // pass through unchanged.
        QString replacement = match.captured(0);
        if (name.startsWith(u'#')) {
            bool ok = false;
            // "#x…" is parsed as hexadecimal from the third character on, and "#…" as decimal from
            // the second.
            const uint code = name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive)
                                  ? name.mid(2).toUInt(&ok, 16)
                                  : name.mid(1).toUInt(&ok);
            // Zero, values beyond the last Unicode code point 0x10FFFF, and numbers too long to
            // parse (ok false) keep the reference as it is.
            if (ok && code > 0 && code <= 0x10FFFF)
                replacement = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        } else if (named.contains(name)) {
            replacement = named.value(name);
        }
        // Copies the text between the previous match and this one, then the replacement; last
        // always marks the end of the previous match.
        out += QStringView(text).mid(last, match.capturedStart() - last) + replacement;
        last = match.capturedEnd();
    }
    // Appends the tail after the final match, or the whole text when nothing matched.
    return out + QStringView(text).mid(last);
}

} // namespace

int DesignNumber(const DesignValueStore& values, const QString& key, int fallback)
{
    return DesignNumberOr(values.get(key), fallback);
}

OuterFrameSizes OuterFrames(const DesignValueStore& values, QSize page)
{
    // Every frame starts at 0, so a frame whose flags are off stays 0.
    OuterFrameSizes frames;
    const auto number = [&](const char* key, int fallback = 0) {
        return DesignNumber(values, QLatin1String(key), fallback);
    };
    // Columns only when VisibleFrameCenter is exactly 1. With both sides shown, the page minus the
    // centre width is split evenly: page width 1280 and centre 1000 give 140 each.
    if (number("VisibleFrameCenter") == 1) {
        const bool left = number("VisibleFrameCenterLeft") != 0;
        const bool right = number("VisibleFrameCenterRight") != 0;
        const int center = number("WidthFrameCenter", 1000);
        if (left && right) {
            frames.left = frames.right = (page.width() - center) / 2;
        } else if (left) {
            frames.left = number("WidthFrameCenterLeft");
            frames.right = page.width() - center - frames.left;
        } else if (right) {
            frames.right = number("WidthFrameCenterRight");
            frames.left = page.width() - center - frames.right;
        }
    }
    if (number("VisibleFrameMiddle") == 1) {
        // A row's height counts only when its visibility flag is nonzero.
        const int top = number("VisibleFrameMiddleTop") == 0 ? 0 : number("HeightFrameMiddleTop");
        const int bottom = number("VisibleFrameMiddleBottom") == 0 ? 0 : number("HeightFrameMiddleBottom");
        if (top > 0 && bottom > 0) {
            // With both rows shown, their own heights only choose this case; the page height is
            // split around HeightFrameMiddle (default 600), so 800 gives 100 each. With one row
            // shown, unlike the columns, the other row stays 0.
            frames.top = frames.bottom = (page.height() - number("HeightFrameMiddle", 600)) / 2;
        } else if (top > 0) {
            frames.top = top;
        } else if (bottom > 0) {
            frames.bottom = bottom;
        }
    }
    // Clamps negative results, such as a centre wider than the page, to 0.
    frames.left = std::max(frames.left, 0);
    frames.right = std::max(frames.right, 0);
    frames.top = std::max(frames.top, 0);
    frames.bottom = std::max(frames.bottom, 0);
    return frames;
}

PageLayout LayOutPage(const DesignValueStore& values, QSize page)
{
    PageLayout layout;
    layout.page = QRect(QPoint(0, 0), page);
    const OuterFrameSizes frames = OuterFrames(values, page);
    // Inner sizes never go below 0, so the clamps below always get a lower bound of 0 and an upper
    // bound that is not below it.
    const int innerWidth = std::max(page.width() - frames.left - frames.right, 0);
    const int innerHeight = std::max(page.height() - frames.top - frames.bottom, 0);
    if (frames.top > 0)
        layout.top = QRect(0, 0, page.width(), frames.top);
    if (frames.bottom > 0)
        layout.bottom = QRect(0, page.height() - frames.bottom, page.width(), frames.bottom);
    // Side frames run only between the top and bottom frames; top and bottom span the full page
    // width.
    if (frames.left > 0)
        layout.left = QRect(0, frames.top, frames.left, innerHeight);
    if (frames.right > 0)
        layout.right = QRect(page.width() - frames.right, frames.top, frames.right, innerHeight);
    layout.inner = QRect(frames.left, frames.top, innerWidth, innerHeight);

    // The frameset rows and columns: header, middle, footer; tree and main below the header.
    const int header = std::clamp(DesignNumber(values, QStringLiteral("HeightFrameHeader")), 0, innerHeight);
    const int footer =
        std::clamp(DesignNumber(values, QStringLiteral("HeightFrameFooter")), 0, innerHeight - header);
    const int tree = std::clamp(DesignNumber(values, QStringLiteral("WidthFrameTree")), 0, innerWidth);
    const int middle = innerHeight - header - footer;
    const QPoint origin = layout.inner.topLeft();
    layout.header = QRect(origin, QSize(innerWidth, header));
    layout.tree = QRect(origin + QPoint(0, header), QSize(tree, middle));
    // Main fills the width right of the tree, below the header.
    layout.main = QRect(origin + QPoint(tree, header), QSize(innerWidth - tree, middle));
    layout.footer = QRect(origin + QPoint(0, header + middle), QSize(innerWidth, footer));
    return layout;
}

int MainTableWidth(const DesignValueStore& values, int areaWidth)
{
    const SizeValue size = ReadSizeValue(values.get(QStringLiteral("WidthTableMain")));
    // A percent is taken of the area with integer division: 75 of 901 gives 675.
    if (size.percent)
        return areaWidth * size.number / 100;
    // A pixel width of 0 or less falls back to the whole area.
    return size.number > 0 ? size.number : areaWidth;
}

ProductListColumns ProductListWidths(int tableWidth, bool additionalDesign)
{
    // A table of 700 gives a row of 630, heading 504 and more 126. Each share is truncated on its
    // own, so the two can sum to one less than the row.
    const int row = additionalDesign ? tableWidth : tableWidth * 90 / 100;
    return {row * 80 / 100, row * 20 / 100};
}

QString DesignerDisplayText(const QString& text, bool* isHtml)
{
    // A text judged HTML is not stripped: only the marker is returned.
    const bool html = LooksLikeHtml(text, true);
    if (isHtml)
        *isHtml = html;
    if (html)
        return QLatin1String(HtmlMarker);
    QString out = text;
    // Normalises CR LF and lone CR first, so the break patterns and the final chop see only LF.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // DecodeEntities has no entry for this reference, so it becomes a blank here.
    out.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "), Qt::CaseInsensitive);
    static const QRegularExpression paragraph(QStringLiteral("<p(\\s[^>]*)?>"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression breaks(QStringLiteral("<(br|hr|/p|div|/div)(\\s[^>]*)?/?>"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    // Paragraphs first, then breaks, then every other tag; the tag pattern would otherwise swallow
    // "<p>" and "<br>". "<pre>" is not a paragraph, because "p" must be followed by whitespace or
    // ">".
    out.replace(paragraph, QStringLiteral("\n\n"));
    out.replace(breaks, QStringLiteral("\n"));
    out.remove(tags);
    // Decoding comes after tag removal, so "&lt;b&gt;" ends up as a visible "<b>" that is kept.
    out = DecodeEntities(out);
    // Only one final LF is dropped: "a<p>" becomes "a\n\n" and then "a\n".
    if (out.endsWith(u'\n'))
        out.chop(1);
    return out;
}

} // namespace velmora
