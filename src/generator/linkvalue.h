#pragma once

#include "generator/templatemarkup.h"

#include <QString>

namespace velmora {

class ShopSession;
class DesignValueStore;

/// The link around a picture, stored under its Hyperlink key as four TAB-separated fields: address, hint,
/// display kind and the popup parameters with "|" in place of CR.
struct LinkValue
{
    QString address;
    QString hint;
    int kind = 0; ///< 0 "Normal", 1 "Auf ganzer Seite", 2 "In neuem Fenster"
    PopupParams popup;
};

/// Reads a stored link value; popup sizes fall back to the design's window size.
LinkValue ReadLinkValue(ShopSession& session, const QString& value);
QString FormatLinkValue(const LinkValue& link);
/// The popup settings "Standardwerte" restores: the design's window size, every switch off but `popup`.
PopupParams DefaultPopupParams(const DesignValueStore& store, bool popup);

/// Shown when a link address is neither a web address nor a page of the design.
inline constexpr const char* LinkAddressMessage =
    "Geben Sie einen Link in Form: http://... bzw. https://... an!";

} // namespace velmora
