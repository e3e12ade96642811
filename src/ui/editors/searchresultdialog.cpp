/*
 * Shows the hits of a product search in a sortable, single-selection grid with a text filter and
 * first/prior/next/last buttons, and reports which product the user picked. Each cell carries the
 * hit's product id and the hit's index in the hits list. After sorting has reordered the rows, the
 * filter still finds the hit behind a row through that index, and chosenId reads the product id.
 * Navigation works through ShownRows and MoveTo on the rows the filter leaves visible, in
 * displayed order. Double-click and "Wählen" go through accept, which closes only while a visible
 * row is current.
 */
#include "ui/editors/searchresultdialog.h"

#include "ui_searchresultdialog.h"

#include "ui/settingskeys.h"
#include "ui/widgets/minmodal.h"
#include "ui/widgets/userguidekeys.h"
#include "ui/widgets/windowplacement.h"

#include <QHeaderView>
#include <QTableWidget>

namespace velmora {

SearchResultDialog::SearchResultDialog(const SearchChoice& choice, const QList<SearchHit>& hits,
                                       QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::SearchResultDialog>())
{
    ui->setupUi(this);
    new MinimisableModal(this);
    InstallGuideKey(this, GuidePage::Products);
    KeepPlacement(this, settingskeys::SearchResultPlacement);
    ui->FieldEdit->setText(choice.fieldText());
    ui->TextEdit->setText(choice.text);
    // Any tab other than 0 relabels the field and drops the second row of the info layout.
    if (choice.tab != 0) {
        ui->FieldLabel->setText(QStringLiteral("Suche:"));
        ui->infoLayout->removeRow(1);
    }
    QTableWidget* grid = ui->ResultGrid;
    grid->setColumnCount(5);
    grid->setHorizontalHeaderLabels({QStringLiteral("ArtikelNr"), QStringLiteral("BestellNr"),
                                     QStringLiteral("Produktbezeichnung"), QStringLiteral("Untertitel"),
                                     QStringLiteral("Hersteller")});
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setStretchLastSection(true);
    // Rows are filled before sorting is switched on, because with sorting enabled a QTableWidget
    // may move a row while its cells are still being set.
    grid->setRowCount(static_cast<int>(hits.size()));
    for (int row = 0; row < hits.size(); ++row) {
        const SearchHit& hit = hits.at(row);
        const QStringList cells{hit.ArtikelNr, hit.BestellNr, hit.Produktbezeichnung, hit.Untertitel,
                                hit.Hersteller};
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells.at(column));
            // UserRole holds the product id, which chosenId reads. UserRole + 1 holds the hit's
            // index in `hits`, which ApplyFilter reads once sorting has moved the row.
            item->setData(Qt::UserRole, hit.id);
            item->setData(Qt::UserRole + 1, row);
            grid->setItem(row, column, item);
        }
    }
    grid->setSortingEnabled(true);
    grid->sortByColumn(0, Qt::AscendingOrder);
    grid->resizeColumnsToContents();
    // After the sort, this selects the first row as displayed, not the first hit.
    MoveTo(0);
    connect(grid, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    // `hits` is captured by value, so the list is still there for every later filter change after
    // the constructor returns.
    connect(ui->FilterEdit, &QLineEdit::textChanged, this,
            [this, hits](const QString& filter) { ApplyFilter(hits, filter); });
    // Finds where the current row stands among the shown rows and moves by `by`. With shown rows
    // {0, 2, 5} and row 2 current, Next gives index 2, which is row 5; a further Next gives 3,
    // which MoveTo clamps back to row 5. A hidden or missing current row gives indexOf -1, so Next
    // lands on the first shown row.
    const auto step = [this](int by) {
        const QList<int> rows = ShownRows();
        MoveTo(static_cast<int>(rows.indexOf(ui->ResultGrid->currentRow())) + by);
    };
    connect(ui->NavFirst, &QToolButton::clicked, this, [this] { MoveTo(0); });
    connect(ui->NavPrior, &QToolButton::clicked, this, [step] { step(-1); });
    connect(ui->NavNext, &QToolButton::clicked, this, [step] { step(1); });
    // With no shown rows this passes -1, and MoveTo returns without selecting anything.
    connect(ui->NavLast, &QToolButton::clicked, this, [this] { MoveTo(int(ShownRows().size()) - 1); });
    connect(ui->ChooseBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->NewSearchBtn, &QPushButton::clicked, this, [this] { done(NewSearch); });
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

SearchResultDialog::~SearchResultDialog() = default;

QList<int> SearchResultDialog::ShownRows() const
{
    QList<int> rows;
    for (int row = 0; row < ui->ResultGrid->rowCount(); ++row)
        if (!ui->ResultGrid->isRowHidden(row))
            rows << row;
    return rows;
}

void SearchResultDialog::MoveTo(int position)
{
    const QList<int> rows = ShownRows();
    if (rows.isEmpty())
        return;
    // The clamp keeps any position, including negative ones, inside the shown rows.
    ui->ResultGrid->selectRow(rows.at(std::clamp(position, 0, int(rows.size()) - 1)));
}

void SearchResultDialog::ApplyFilter(const QList<SearchHit>& hits, const QString& filter)
{
    QTableWidget* grid = ui->ResultGrid;
    for (int row = 0; row < grid->rowCount(); ++row) {
        // rows are sorted by the grid: the hit is found through the index stored with the row
        const int hit = grid->item(row, 0)->data(Qt::UserRole + 1).toInt();
        grid->setRowHidden(row, !SearchHitMatches(hits.at(hit), filter));
    }
    // When every row is hidden, the current item is cleared so that chosenId gives 0 and accept
    // keeps the dialog open.
    if (ShownRows().isEmpty())
        grid->setCurrentItem(nullptr);
    else
        MoveTo(0);
}

int SearchResultDialog::chosenId() const
{
    const int row = ui->ResultGrid->currentRow();
    // A current row that the filter has hidden counts as no choice.
    if (row < 0 || ui->ResultGrid->isRowHidden(row))
        return 0;
    const QTableWidgetItem* item = ui->ResultGrid->item(row, 0);
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void SearchResultDialog::accept()
{
    // Product ids above 0 are the only valid choice; otherwise the dialog simply stays open.
    if (chosenId() > 0)
        QDialog::accept();
}

} // namespace velmora
