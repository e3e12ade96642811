#pragma once

#include "commands/picturetools.h"

#include <QDialog>
#include <QTemporaryDir>

#include <memory>

namespace Ui {
class PictureConvertDialog;
}

namespace velmora {

class PicturePreview;
class ShopSession;

/// Shrinks and converts the product pictures of a category or of all products; the work is done by
/// ConvertProductPictures, the window shows the list, the settings and the progress.
class PictureConvertDialog final : public QDialog
{
    Q_OBJECT
public:
    PictureConvertDialog(ShopSession& session, const QString& caption, const QString& categoryId,
                         QWidget* parent = nullptr);
    ~PictureConvertDialog() override;

    /// Builds the list; false (after "Keine Produktbilder gefunden") when there is no picture.
    bool BuildList();
    ConvertSettings settings() const;
    /// Runs the conversion; a test run writes into a temporary folder and changes no product.
    void Run(bool test);

    /// Escape does not leave a running conversion either.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowList();
    void SetRunning(bool running);

    ShopSession& m_session;
    QString m_categoryId;
    std::unique_ptr<Ui::PictureConvertDialog> ui;
    QList<ConvertEntry> m_entries;
    QTemporaryDir m_testFolder;
    bool m_running = false;
    Progress* m_progress = nullptr;
    PicturePreview* m_preview;
};

/// "Produktbilder verkleinern...": true when the dialog was shown.
bool RunImageConvert(ShopSession& session, const QString& caption, const QString& categoryId,
                     QWidget* parent);

} // namespace velmora
