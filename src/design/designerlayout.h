#pragma once

#include <QRect>
#include <QSize>
#include <QString>

namespace velmora {

class DesignValueStore;

/// A number of the design values: the whole number the text holds, else `fallback`.
int DesignNumber(const DesignValueStore& values, const QString& key, int fallback = 0);

/// Widths of the left and right and heights of the top and bottom outer frames for a page of that size; 0
/// for a hidden frame.
struct OuterFrameSizes
{
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};
OuterFrameSizes OuterFrames(const DesignValueStore& values, QSize page);

/// The sections of the shop page as the frameset lays them out: the outer frames around the inner page,
/// which is header (HeightFrameHeader), tree (WidthFrameTree) beside the main area, and footer
/// (HeightFrameFooter). Empty rectangles for hidden frames.
struct PageLayout
{
    QRect page, top, bottom, left, right, inner, header, tree, main, footer;
};
PageLayout LayOutPage(const DesignValueStore& values, QSize page);

/// Width of the main table inside a main area of `areaWidth`: WidthTableMain in percent or pixels.
int MainTableWidth(const DesignValueStore& values, int areaWidth);

/// The product list's heading and "more" cells: 80 % and 20 % of 90 % of the table (of all of it in the
/// additional design), as the product templates write them.
struct ProductListColumns
{
    int heading = 0;
    int more = 0;
};
ProductListColumns ProductListWidths(int tableWidth, bool additionalDesign);

/// What the mock-up shows for a text that stands in a page.
inline constexpr const char* HtmlMarker = "<<<HTML>>>";
/// A text that is HTML becomes the marker (and `isHtml` is set); otherwise "&nbsp;" and blanks stay
/// blanks, "<br>", "<hr>", "</p>", "<div>", "</div>" and line breaks become line breaks, "<p>" two, other
/// tags go, character references become their characters,
/// and a final line break is dropped.
QString DesignerDisplayText(const QString& text, bool* isHtml = nullptr);

} // namespace velmora
