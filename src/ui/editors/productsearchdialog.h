#pragma once

#include "db/productsearch.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class ProductSearchDialog;
}

class QSqlDatabase;

namespace velmora {

/// The search dialog: a text in a chosen field or a fixed criterion. Its choices are kept in the
/// settings file between runs.
class ProductSearchDialog final : public QDialog
{
    Q_OBJECT
public:
    explicit ProductSearchDialog(QWidget* parent = nullptr);
    ~ProductSearchDialog() override;

    SearchChoice choice() const;
    void accept() override;

private:
    std::unique_ptr<Ui::ProductSearchDialog> ui;
};

/// The search loop: dialog, search, result list when several rows were found. The id of the chosen
/// product, or nothing when the user gave up.
std::optional<int> SearchProduct(const QSqlDatabase& db, QWidget* parent);

} // namespace velmora
