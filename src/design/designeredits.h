#pragma once

#include "design/elementdescriptor.h"

#include <QRect>
#include <QString>

namespace velmora {

class DesignValueStore;

/// What a mouse move or resize changed.
struct StoredChange
{
    bool modified = false;
    bool layOutMain = false;    ///< the tree width changed: the main area follows it
    bool layOutSection = false; ///< a label layout flag asks for the area's texts to be laid out again
};

/// Where the element now stands and how large it is, relative to its section.
/// Writes the position keys when left or top differ from the stored ones (negative coordinates become 0 for
/// movable elements), then the width and height keys where the element has them. The menu, the main table
/// and the cart box keep their widths: their sizes come from other keys.
StoredChange StoreGeometry(DesignValueStore& values, const ElementDescriptor& element,
                           const PageViewState& state, QRect geometry, bool movable);

/// The smallest an element may become with the mouse.
inline constexpr int MinimumElementSize = 5;

/// The quick search box and the cart info box: each placed in the header, the tree or the footer.
enum class DesignBox
{
    Search,
    Cart
};
/// "header", "tree" or "footer". A new placement puts the box at (10, 5) of that section. True when a value
/// changed.
bool PlaceBox(DesignValueStore& values, DesignBox box, const QString& position);
/// Switches VisibleSearch or VisibleCart between "1" and "0".
void ToggleBoxVisible(DesignValueStore& values, DesignBox box);
bool BoxVisible(const DesignValueStore& values, DesignBox box);
QString BoxPosition(const DesignValueStore& values, DesignBox box);

/// "Umbruch": the switch read as a number (default 1).
bool BreakSwitchOn(const DesignValueStore& values, const QString& key);
void ToggleBreakSwitch(DesignValueStore& values, const QString& key);

} // namespace velmora
