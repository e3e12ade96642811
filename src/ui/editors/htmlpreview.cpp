#include "ui/editors/htmlpreview.h"

#include "core/documents.h"
#include "core/error.h"
#include "core/files.h"
#include "generator/previewserver.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>

#include <memory>

namespace velmora {

QString WriteHtmlPreview(const QString& text)
{
    // One private folder per run; it goes when the program ends.
    static const std::unique_ptr<QTemporaryDir> folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid())
        throw VelmoraError(QStringLiteral("Der Ordner für die Vorschau kann nicht angelegt werden: %1")
                               .arg(folder->errorString()));
    const QString path = folder->filePath(QStringLiteral("Test~.htm"));
    WriteTextFile(path, text);
    return path;
}

QUrl HtmlPreviewAddress(const QString& path)
{
    // Its own server, serving nothing but the preview folder, so a shop preview running meanwhile keeps its
    // folder. It ends with the application.
    static QPointer<PreviewServer> server;
    if (!server && QCoreApplication::instance())
        server = new PreviewServer(QCoreApplication::instance());
    const QFileInfo file(path);
    if (server && server->serve(file.absolutePath()))
        return server->url(file.fileName());
    return QUrl::fromLocalFile(file.absoluteFilePath());
}

bool ShowHtmlPreview(const QString& text)
{
    const QUrl address = HtmlPreviewAddress(WriteHtmlPreview(text));
    return OpenDocument(address.isLocalFile() ? address.toLocalFile() : address.toString());
}

} // namespace velmora
