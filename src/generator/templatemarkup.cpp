/*
 * Reads and writes the CR-separated pop-up settings of a link, decides whether a value names a
 * design page or a web address, and builds the markup of no-frames link lines, form buttons and
 * pop-up links. PopupLink reads its settings through ReadPopupParams, so a link opens as a pop-up
 * only when field 0 of its settings turns it on. It then puts the address through
 * ScriptSafeAddress, because the address ends up inside a quoted script argument within an HTML
 * attribute.
 */
#include "generator/templatemarkup.h"

#include "core/htmlescape.h"
#include "core/textfields.h"
#include "design/designfiles.h"
#include "design/designvaluestore.h"
#include "design/shopsession.h"
#include "design/templatelookup.h"
#include "design/templatetext.h"

namespace velmora {

namespace {

// Both ReadPopupParams and WritePopupParams split fields with this separator, so settings written
// by one read back in the other.
const QString Cr = QStringLiteral("\r");

// A field counts as on when FieldIntOf reads it as a number other than zero.
bool FlagField(int n, const QString& text)
{
    return FieldIntOf(n, text, Cr) != 0;
}

// Returns the fallback for any text that is not a whole integer, including an empty field: "" and
// "abc" both give `fallback`.
int NumberOr(const QString& text, int fallback)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    return ok ? number : fallback;
}

/// An address inside a quoted script argument of an HTML attribute. The characters that could end the string
/// or the attribute become script escapes: a browser percent-decodes a "javascript:" link and resolves
/// entities before the script runs, so "%27" or "&#39;" would turn back into a quote there, while "\x27"
/// stays one character of the string in every context.
QString ScriptSafeAddress(const QString& address)
{
    QString safe;
    safe.reserve(address.size());
    for (const QChar c : address) {
        const char16_t u = c.unicode();
        // A backslash becomes "/", so the address cannot start a script escape of its own. Each
        // other listed character becomes a two-digit hex escape: "'" gives "\x27" and "%" gives
        // "\x25".
        if (u == u'\\')
            safe += u'/';
        else if (u < 0x20 || u == u'\'' || u == u'"' || u == u'%' || u == u'&' || u == u'<' || u == u'>')
            safe += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else
            safe += c;
    }
    return safe;
}

} // namespace

PopupParams ReadPopupParams(ShopSession& session, const QString& text, bool reloadDesign)
{
    // Loading happens before any field is read, so the WidthWindow and HeightWindow fallbacks
    // below come from the freshly loaded design.
    if (reloadDesign)
        LoadDesign(session);
    PopupParams params;
    params.popup = FlagField(0, text);
    // The width comes from field 1, else from the design's WidthWindow, else 630. For example,
    // "1\r\r400" takes its width from the design and its height, 400, from field 2.
    params.width =
        NumberOr(FieldOf(1, text, Cr), NumberOr(session.values().get(QStringLiteral("WidthWindow")), 630));
    params.height =
        NumberOr(FieldOf(2, text, Cr), NumberOr(session.values().get(QStringLiteral("HeightWindow")), 510));
    params.toolbar = FlagField(3, text);
    params.resizable = FlagField(4, text);
    params.scrollbars = FlagField(5, text);
    return params;
}

// The field order is popup, width, height, toolbar, resizable, scrollbars, which differs from the
// parameter order. An off flag is written as an empty field.
QString WritePopupParams(bool popup, int width, int height, bool scrollbars, bool toolbar, bool resizable)
{
    auto flag = [](bool on) { return on ? QStringLiteral("1") : QString(); };
    return QStringList{flag(popup),   QString::number(width), QString::number(height),
                       flag(toolbar), flag(resizable),        flag(scrollbars)}
        .join(Cr);
}

bool IsPopup(const QString& text)
{
    // Only exactly "1" counts here, whereas FlagField takes any nonzero number. "2" therefore
    // turns on `popup` in ReadPopupParams but is not a popup here.
    return FieldOf(0, text, Cr) == u"1";
}

bool IsLinkTarget(const QString& design, const QString& value)
{
    // A name the design has a template for qualifies only when it holds no backslash and does not
    // start with "/". Any other value qualifies only as a web address.
    if (!FindTemplate(design, QString(), value).isEmpty())
        return !value.contains(u'\\') && !value.startsWith(u'/');
    return IsWebAddress(value);
}

QString LinkHref(const QString& design, const QString& value)
{
    return IsWebAddress(value) ? value : FindTemplate(design, QString(), value);
}

void AddNoFramesLink(const QString& design, QStringList& list, const QString& address, const QString& name)
{
    // The no-frames lists take plain links only, so empty addresses and script or window-opening
    // addresses are skipped.
    if (address.trimmed().isEmpty() || address.contains(QLatin1String("javascript"), Qt::CaseInsensitive) ||
        address.contains(QLatin1String("windowopen"), Qt::CaseInsensitive))
        return;
    QString target = address;
    target.remove(u'"');
    target.remove(u'\'');
    // Only a path is cut to its file name; a plain page name ("s12.html") needs no template lookup.
    const bool path = target.contains(u'/') || target.contains(u'\\');
    // For example, "pages/s12.html", when not a design page, is cut to "s12.html".
    if (path && !IsLinkTarget(design, target)) {
        const qsizetype cut = std::max(target.lastIndexOf(u'/'), target.lastIndexOf(u'\\'));
        target = target.mid(cut + 1);
    }
    QString label = DisplayText(name, QStringLiteral(" "), true).trimmed();
    if (label.isEmpty())
        label = target;
    // The display text is plain text with its entities resolved; written back into HTML it needs them again.
    const QString line = QStringLiteral("  <a href=\"%1\">%2</a><br>").arg(target, EscapeHtmlText(label));
    // The duplicate check compares the whole line, so one address with two labels is listed twice.
    if (!list.contains(line))
        list << line;
}

QString ButtonMarkup(const ShopSession& session, const PicturePlacer& place, const QString& pictureValue,
                     const QString& caption, const QString& cssClass, ButtonKind kind)
{
    // Captions are design texts with entities; every button quotes them with "'".
    const QString text = EscapeHtmlFragmentForAttribute(caption);
    const QString picture =
        pictureValue.trimmed().isEmpty() ? QString() : ResolveImagePath(session, pictureValue);
    // The picture is resolved first, and a picture button is made only when it is found. Otherwise
    // the text button with `cssClass` is used.
    if (!picture.isEmpty()) {
        const QString src = ImageUrl(session, picture, place);
        switch (kind) {
        case ButtonKind::Submit:
            return QStringLiteral("<input type=\"image\" src=\"%1\" alt='%2' title='%2'>").arg(src, text);
        case ButtonKind::SubmitContact:
            return QStringLiteral("<input type=\"image\" src=\"%1\" alt='%2' title='%2' "
                                  "onClick=\"return CheckKontakt(kform)\">")
                .arg(src, text);
        case ButtonKind::CloseWindow:
            return QStringLiteral("<input type=\"image\" src=\"%1\" alt='%2' title='%2' "
                                  "onClick=\"javascript:self.close()\">")
                .arg(src, text);
        }
    }
    switch (kind) {
    case ButtonKind::Submit:
        return QStringLiteral("<input class=%1 type=\"submit\" value='%2'>").arg(cssClass, text);
    case ButtonKind::SubmitContact:
        return QStringLiteral(
                   "<input class=%1 type=\"submit\" value='%2' onClick=\"return CheckKontakt(kform)\">")
            .arg(cssClass, text);
    case ButtonKind::CloseWindow:
        return QStringLiteral("<input class=%1 type=button value='%2' onClick=\"javascript:self.close()\">")
            .arg(cssClass, text);
    }
    // Reached only for a value outside the three ButtonKind enumerators.
    return {};
}

QString PopupLink(ShopSession& session, const QString& address, const QString& popupParams,
                  const QString& prefix, int number, bool enabled)
{
    const PopupParams params = ReadPopupParams(session, popupParams);
    // A link that is disabled, or whose settings are not a popup, stays the bare address.
    if (!enabled || !params.popup)
        return address;
    // The second script argument is the window name, made of the prefix and the number, e.g.
    // "info" and 3 give "info3".
    return QStringLiteral("javascript:popupwin('%1','%2%3',%4,%5,'%6','%7','%8','%9','%10')")
        .arg(ScriptSafeAddress(address), prefix, QString::number(number), QString::number(params.width),
             QString::number(params.height), YesNo(params.resizable), YesNo(params.toolbar),
             YesNo(params.scrollbars), YesNo(params.toolbar), YesNo(params.toolbar));
}

} // namespace velmora
