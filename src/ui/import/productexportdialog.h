#pragma once

#include "import/importfields.h"

#include <QDialog>

#include <memory>

namespace Ui {
class ProductExportDialog;
}

namespace velmora {

class ShopSession;

/// The product export: file, columns, separator, encoding and, when the main window has a category
/// selected, the choice to export only its products. The work is ExportProducts'.
class ProductExportDialog final : public QDialog
{
    Q_OBJECT
public:
    /// `categoryId` 0 offers no category.
    ProductExportDialog(const ShopSession& session, int categoryId, QList<ImportField> fields,
                        QWidget* parent = nullptr);
    ~ProductExportDialog() override;

    void accept() override;

private:
    void ChooseFile();
    QList<ImportField> Fields() const;

    std::unique_ptr<Ui::ProductExportDialog> ui;
    const ShopSession& m_session;
    int m_categoryId;
    QList<ImportField> m_fields;
};

/// Opens the export on the shop; true when a file was written.
bool RunProductExport(const ShopSession& session, int categoryId, QWidget* parent);

} // namespace velmora
