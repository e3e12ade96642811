/*
 * Converts a picture's link value between its stored form and a `LinkValue`, and builds the popup
 * settings that "Standardwerte" restores. Reading and writing handle the same four TAB-separated
 * fields in the same order, so a value written by `FormatLinkValue` reads back through
 * `ReadLinkValue`.
 */
#include "generator/linkvalue.h"

#include "core/textfields.h"
#include "design/designdialogvalues.h"
#include "design/designvaluestore.h"
#include "design/shopsession.h"

namespace velmora {

namespace {

const QString Tab = QStringLiteral("\t");

} // namespace

LinkValue ReadLinkValue(ShopSession& session, const QString& value)
{
    LinkValue link;
    link.address = FieldOf(0, value, Tab);
    link.hint = FieldOf(1, value, Tab);
    link.kind = FieldIntOf(2, value, Tab);
    QString popup = FieldOf(3, value, Tab);
    // The popup parameters are stored with "|" in place of CR so the whole value stays one line of
    // TAB-separated fields; `ReadPopupParams` gets the CR form back, and `FormatLinkValue` does
    // the reverse swap.
    popup.replace(u'|', u'\r');
    link.popup = ReadPopupParams(session, popup);
    return link;
}

QString FormatLinkValue(const LinkValue& link)
{
    const PopupParams& p = link.popup;
    QString popup = WritePopupParams(p.popup, p.width, p.height, p.scrollbars, p.toolbar, p.resizable);
    popup.replace(u'\r', u'|');
    QString value;
    value = SetField(0, link.address, value, Tab);
    value = SetField(1, link.hint, value, Tab);
    value = SetFieldInt(2, link.kind, value, Tab);
    return SetField(3, popup, value, Tab);
}

PopupParams DefaultPopupParams(const DesignValueStore& store, bool popup)
{
    PopupParams params;
    params.popup = popup;
    // 630 and 510 are the sizes passed to `DesignNumberOr` with the design's window size.
    params.width = DesignNumberOr(store.get(QStringLiteral("WidthWindow")), 630);
    params.height = DesignNumberOr(store.get(QStringLiteral("HeightWindow")), 510);
    return params;
}

} // namespace velmora
