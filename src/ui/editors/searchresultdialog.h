#pragma once

#include "db/productsearch.h"

#include <QDialog>

#include <memory>

namespace Ui {
class SearchResultDialog;
}

namespace velmora {

/// The rows of a search to choose from: "&Wählen" accepts, "Neue &Suche" ends with NewSearch.
class SearchResultDialog final : public QDialog
{
    Q_OBJECT
public:
    static constexpr int NewSearch = 2;

    SearchResultDialog(const SearchChoice& choice, const QList<SearchHit>& hits, QWidget* parent = nullptr);
    ~SearchResultDialog() override;

    /// The product of the focused row; 0 when none is focused.
    int chosenId() const;
    void accept() override;

private:
    /// Selects the row at `position` among the rows the filter leaves, in the grid's displayed order.
    void MoveTo(int position);
    QList<int> ShownRows() const;
    /// Hides the rows the filter does not match; the first remaining row gets the focus.
    void ApplyFilter(const QList<SearchHit>& hits, const QString& filter);

    std::unique_ptr<Ui::SearchResultDialog> ui;
};

} // namespace velmora
