/*
 * Turns the page designer's mouse edits and menu actions into values in the DesignValueStore.
 * StoreGeometry writes an element's position and size under keys named by its descriptor and
 * reports in StoredChange what the caller must lay out again. The search and cart box functions
 * reach their fixed key names through BoxKey, and the break switch functions read and flip a
 * numeric switch. Nothing here redraws: callers act on the returned flags and booleans.
 */
#include "design/designeredits.h"

#include "design/designdialogvalues.h"
#include "design/designvaluestore.h"

namespace velmora {

namespace {

// Maps "pos", "visible" and "left" to their keys; any other part gives the top key, so "width" for
// the search box gives PosSearchTop.
const char* BoxKey(DesignBox box, const char* part)
{
    static const char* const search[] = {"PosSearch", "VisibleSearch", "PosSearchLeft", "PosSearchTop"};
    static const char* const cart[] = {"PosCart", "VisibleCart", "PosCartLeft", "PosCartTop"};
    const char* const* keys = box == DesignBox::Search ? search : cart;
    const QLatin1String name(part);
    if (name == QLatin1String("pos"))
        return keys[0];
    if (name == QLatin1String("visible"))
        return keys[1];
    return name == QLatin1String("left") ? keys[2] : keys[3];
}

// Names are compared without case. For these elements StoreGeometry writes neither width nor
// height.
bool KeepsWidth(const ElementDescriptor& element)
{
    const QString pos = element.value(u"PosName");
    return element.value(u"FontName").compare(QStringLiteral("Menu"), Qt::CaseInsensitive) == 0 ||
           element.flag(u"WidthProzent") ||
           pos.compare(QStringLiteral("PosCart"), Qt::CaseInsensitive) == 0 ||
           element.value(u"LabelName").compare(QStringLiteral("Cart"), Qt::CaseInsensitive) == 0 ||
           element.value(u"LabelName").compare(QStringLiteral("Menu"), Qt::CaseInsensitive) == 0;
}

} // namespace

StoredChange StoreGeometry(DesignValueStore& values, const ElementDescriptor& element,
                           const PageViewState& state, QRect geometry, bool movable)
{
    StoredChange change;
    const QString stem = element.value(u"PosName");
    // An element without PosName has no position keys; only its size is stored.
    if (!stem.isEmpty()) {
        // With the default parts, stem "PosCart" gives the keys PosCartLeft and PosCartTop.
        const QString leftPart =
            element.has(u"PosLeftName") ? element.value(u"PosLeftName") : QStringLiteral("Left");
        const QString topPart =
            element.has(u"PosTopName") ? element.value(u"PosTopName") : QStringLiteral("Top");
        int left = geometry.left();
        int top = geometry.top();
        // Missing or non-numeric stored values count as 0. When either coordinate differs, both
        // keys are rewritten.
        if (left != DesignNumberOr(values.get(stem + leftPart), 0) ||
            top != DesignNumberOr(values.get(stem + topPart), 0)) {
            // Clamping comes after the comparison: dragged to (-3, 7) with (0, 7) stored, the
            // change counts as modified and (0, 7) is written.
            if (movable) {
                left = std::max(left, 0);
                top = std::max(top, 0);
            }
            values.set(stem + leftPart, QString::number(left));
            values.set(stem + topPart, QString::number(top));
            change.modified = true;
            // Any one of these flags on the element asks the caller to lay out the section's
            // labels again.
            for (const char16_t* flag :
                 {u"DoResizeHeaderLabels", u"DoResizeFooterLabels", u"DoResizeTopLabels",
                  u"DoResizeBottomLabels", u"DoResizeLeftLabels", u"DoResizeRightLabels"})
                if (element.flag(QStringView(flag)))
                    change.layOutSection = true;
        }
    }
    // Returns true only when it wrote a new value; an empty PageKey means no such key in this page
    // state. Width 3 with MinWidth 20 stores 20, and a non-numeric stored value reads as -1, so it
    // is always rewritten.
    const auto storeSize = [&](QStringView entry, QStringView minimum, int size) {
        const QString key = PageKey(element, entry, state);
        if (key.isEmpty())
            return false;
        const int stored = DesignNumberOr(values.get(key), -1);
        size = std::max({size, MinimumElementSize, element.number(minimum, 0)});
        if (stored == size)
            return false;
        values.set(key, QString::number(size));
        change.modified = true;
        return true;
    };
    // Short-circuiting runs storeSize only for elements that keep no width, and reports layOutMain
    // only when the tree frame width was actually rewritten.
    if (!KeepsWidth(element) && storeSize(u"WidthName", u"MinWidth", geometry.width()) &&
        element.section() == DesignerSection::Tree &&
        element.value(u"WidthName") == QLatin1String("WidthFrameTree"))
        change.layOutMain = true;
    if (!KeepsWidth(element))
        storeSize(u"HeightName", u"MinHeight", geometry.height());
    return change;
}

bool PlaceBox(DesignValueStore& values, DesignBox box, const QString& position)
{
    // A position equal without regard to case leaves the offsets alone; a new one resets them to
    // 10 and 5.
    const QString key = QLatin1String(BoxKey(box, "pos"));
    if (values.get(key).compare(position, Qt::CaseInsensitive) == 0)
        return false;
    values.set(key, position);
    values.set(QLatin1String(BoxKey(box, "left")), QStringLiteral("10"));
    values.set(QLatin1String(BoxKey(box, "top")), QStringLiteral("5"));
    return true;
}

void ToggleBoxVisible(DesignValueStore& values, DesignBox box)
{
    // Anything other than "1" counts as hidden, so an empty or "0" value is toggled to "1".
    values.set(QLatin1String(BoxKey(box, "visible")),
               BoxVisible(values, box) ? QStringLiteral("0") : QStringLiteral("1"));
}

bool BoxVisible(const DesignValueStore& values, DesignBox box)
{
    return values.get(QLatin1String(BoxKey(box, "visible"))).trimmed() == QLatin1String("1");
}

QString BoxPosition(const DesignValueStore& values, DesignBox box)
{
    return values.get(QLatin1String(BoxKey(box, "pos"))).trimmed().toLower();
}

bool BreakSwitchOn(const DesignValueStore& values, const QString& key)
{
    // A missing or non-numeric value reads as 1, meaning on. Any other number, such as 2, is off,
    // and toggling it writes "1".
    return DesignNumberOr(values.get(key), 1) == 1;
}

void ToggleBreakSwitch(DesignValueStore& values, const QString& key)
{
    values.set(key, BreakSwitchOn(values, key) ? QStringLiteral("0") : QStringLiteral("1"));
}

} // namespace velmora
