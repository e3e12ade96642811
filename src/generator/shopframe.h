#pragma once

#include <QString>

namespace velmora {

struct GenerationContext;

// The shared files of the generated shop: the stylesheets and scripts, the cart pages, the search page, the
// entry and start pages and the header and footer pages.

/// The start page and the header page, expanded, with the places left open that the later stages fill: the
/// menu styles and the link lists for browsers without frames.
struct FramePages
{
    QString startPage;
    QString headerPage;
    /// The rules of the tree entries' own formats, for the tree stylesheet.
    QString treeStyles;
    /// The design draws pictures in place of the tree's folder icons.
    bool treePictureMode = false;
};

/// Writes them all but the start and header page, in the order of the run's step for the shop frame, and
/// answers those two, which the run writes once the later stages are done. Throws VelmoraError.
FramePages GenerateFrameAndScripts(GenerationContext& run);

/// The markup of one picture slot of the header, footer or tree page; empty when the picture is not found.
QString PictureLinkMarkup(GenerationContext& run, const QString& divId, const QString& pictureKey,
                          const QString& linkKey);

/// Keeps or removes the quick-search block and the cart info box of a page at `position` ("header",
/// "footer" or "tree").
void FillSearchAndCartBlocks(GenerationContext& run, QString& text, const QString& position);

/// Fills the start page's frame rows and columns from the design values.
void FillFrameLayout(const GenerationContext& run, QString& text);

/// Turns the filled row and column lists of the start page ("120,*,40" in data-rows and data-cols) into
/// CSS grid tracks on the same element.
void ApplyFrameGrid(QString& text);

/// A number as it goes into a script: two decimals and a point.
QString ScriptNumber(double value);

} // namespace velmora
