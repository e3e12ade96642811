#pragma once

#include <QString>

namespace velmora {

/// Writes the text as a page the browser can show and returns its path; throws VelmoraError when it cannot
/// be written. The page lives in a folder of this run that nobody else can write to, so the name may stay
/// fixed. Once the shop's preview server runs, the editor's preview can go through it instead.
QString WriteHtmlPreview(const QString& text);
/// Writes the preview and opens it in the user's browser; false when no browser could be started.
bool ShowHtmlPreview(const QString& text);

} // namespace velmora
