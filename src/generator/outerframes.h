#pragma once

#include <QString>

namespace velmora {

struct GenerationContext;

// The four optional outer frames around the shop ("Left", "Right", "Top", "Bottom"), each with up to eight
// pictures and eight texts from the design values.

/// Fills positions, pictures and texts of an outer frame page.
void FillFramePage(GenerationContext& run, QString& text, const QString& frameName);
/// Fills the text fonts of an outer frame stylesheet.
void FillFrameStylesheet(const GenerationContext& run, QString& text, const QString& frameName);
/// Writes the frames the design shows, with their stylesheets.
void WriteOuterFrames(GenerationContext& run);

} // namespace velmora
