#pragma once

#include "import/importfields.h"
#include "import/importsettings.h"

#include <QDialog>

#include <memory>

class QSortFilterProxyModel;

namespace Ui {
class ProductImportDialog;
}

namespace velmora {

class Progress;
class ShopSession;
class ImportPreviewModel;

/// "Produkt-Import": reads a CSV file into a preview, lets the user say which column feeds which product
/// field and how the file is read, and imports the rows into the open shop, linking them to a category.
class ProductImportDialog final : public QDialog
{
    Q_OBJECT

public:
    /// `fields` is the field list read beforehand; `categoryId` 0 links nothing.
    ProductImportDialog(ShopSession& session, const QString& caption, int categoryId,
                        QList<ImportField> fields, QWidget* parent = nullptr);
    ~ProductImportDialog() override;

    /// Reads the file into the preview; a read error is shown and leaves the preview empty.
    void LoadFile(const QString& path);
    /// True once the user has started an import (confirmed its question).
    bool importStarted() const { return m_importStarted; }
    bool importRunning() const { return m_progress != nullptr; }

    enum Page
    {
        ImportPage,
        FieldsPage,
        SettingsPage
    };

public slots:
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FileBtnClick();
    void ImportBtnClick();
    void DefaultsBtnClick();
    void PageChanged(int index);
    /// The checks of leaving a page; false keeps the user on it.
    bool LeavePage(int page);
    void ReloadPreview();
    void EditCell(const QModelIndex& index);
    void HeaderClicked(int section);
    void MoveField(int step);
    void FillFieldList();
    QList<ImportField> ShownFields() const;
    void ShowSettings(const ImportSettings& settings);
    ImportSettings ShownSettings() const;
    void UpdateControls();

    std::unique_ptr<Ui::ProductImportDialog> ui;
    ShopSession& m_session;
    int m_categoryId;
    QList<ImportField> m_fields;
    QList<ImportField> m_defaultFields;
    ImportSettings m_settings;
    ImportPreviewModel* m_model;
    QSortFilterProxyModel* m_sorted;
    QString m_fileName;
    QString m_fileFilter;
    int m_page = ImportPage;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_changed = false;       ///< field list or settings changed since the preview was read
    bool m_switchingBack = false; ///< a refused page change is being undone
    bool m_importStarted = false;
    Progress* m_progress = nullptr; ///< the running import's progress
};

/// "Produkt-" and the command's caption without doubled "&" and trailing dots.
QString ProductImportCaption(const QString& commandCaption);

/// Opens the import on the open shop. False when the field list cannot be read or no import was started;
/// true means the shop's products or assignments may have changed.
bool RunProductImport(ShopSession& session, const QString& commandCaption, int categoryId,
                      QWidget* parent = nullptr);

} // namespace velmora
