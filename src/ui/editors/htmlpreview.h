#pragma once

#include <QString>
#include <QUrl>

namespace velmora {

/// Writes the text as a page the browser can show and returns its path; throws VelmoraError when it cannot
/// be written. The page lives in a folder of this run that nobody else can write to, so the name may stay
/// fixed.
QString WriteHtmlPreview(const QString& text);
/// Where the browser finds the written page: over the preview server on the loopback address, or the file
/// itself when the server cannot listen.
QUrl HtmlPreviewAddress(const QString& path);
/// Writes the preview and opens it in the user's browser; false when no browser could be started.
bool ShowHtmlPreview(const QString& text);

} // namespace velmora
