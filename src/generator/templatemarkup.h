#pragma once

#include "design/templatelookup.h"

#include <QString>
#include <QStringList>

namespace velmora {

class ShopSession;

// Links, buttons and pop-up windows in generated pages. The lookup and text functions they build on are in
// design/templatelookup.h and design/templatetext.h.

/// An info or pop-up window: six fields separated by CR, missing trailing fields empty.
struct PopupParams
{
    bool popup = false;
    int width = 630;
    int height = 510;
    bool toolbar = false;
    bool resizable = false;
    bool scrollbars = false;
};

/// Reads popup parameters; width and height fall back to the design's window size. With `reloadDesign` the
/// design values are loaded anew first, which gives the design's own defaults.
PopupParams ReadPopupParams(ShopSession& session, const QString& text, bool reloadDesign = false);
QString WritePopupParams(bool popup, int width, int height, bool scrollbars, bool toolbar, bool resizable);
/// Field 0 is exactly "1".
bool IsPopup(const QString& text);

/// The labels of the two ways of opening a link.
inline constexpr const char* OpenInNewWindowLabel = "In neuem Fenster öffnen";
inline constexpr const char* OpenAsInfoWindowLabel = "Als Infofenster öffnen";

/// A page of the design (a folder name below the designs folder) or a web address.
bool IsLinkTarget(const QString& design, const QString& value);
/// The address itself for a web address, else the design page it names (empty when there is none).
QString LinkHref(const QString& design, const QString& value);
/// Appends a line of the no-frames link list unless the list holds it already.
void AddNoFramesLink(const QString& design, QStringList& list, const QString& address, const QString& name);

enum class ButtonKind
{
    Submit = 0,
    SubmitContact = 1,
    CloseWindow = 2
};
/// A form button, or a picture button when the picture is found; `place` puts the picture into the export.
QString ButtonMarkup(const ShopSession& session, const PicturePlacer& place, const QString& pictureValue,
                     const QString& caption, const QString& cssClass, ButtonKind kind);
/// The address, or a call of the design's popupwin script when enabled and the parameters say popup.
QString PopupLink(ShopSession& session, const QString& address, const QString& popupParams,
                  const QString& prefix, int number, bool enabled);

} // namespace velmora
