#include "ui/editors/htmlpreview.h"

#include "core/documents.h"
#include "core/error.h"
#include "core/files.h"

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

bool ShowHtmlPreview(const QString& text)
{
    return OpenDocument(WriteHtmlPreview(text));
}

} // namespace velmora
