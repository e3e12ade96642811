/*
 * Lists search hits in a five-column, read-only, single-row grid and lets the user pick one. Every
 * cell stores the hit's id under Qt::UserRole, so chosenId reads it from column 0 of the current
 * row whatever the sort order. The four navigation buttons move the selection through MoveTo,
 * which clamps to the grid. accept closes only when an id above 0 is chosen, "Neue Suche" ends
 * exec() with NewSearch, and the window's placement is kept under its settings key.
 */
#include "ui/editors/tsuchergebnisform.h"

#include "ui_tsuchergebnisform.h"

#include "ui/settingskeys.h"
#include "ui/widgets/windowplacement.h"

#include <QHeaderView>
#include <QTableWidget>

namespace velmora {

TSuchergebnisForm::TSuchergebnisForm(const SearchChoice& choice, const QList<SearchHit>& hits,
                                     QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TSuchergebnisForm>())
{
    ui->setupUi(this);
    KeepPlacement(this, settingskeys::SearchResultPlacement);
    ui->FieldEdit->setText(choice.fieldText());
    ui->TextEdit->setText(choice.text);
    if (choice.tab != 0) {
        ui->FieldLabel->setText(QStringLiteral("Suche:"));
        // QFormLayout::removeRow also deletes that row's widgets, so nothing may use them after
        // this for a non-zero tab.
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
    // Rows are created and filled while sorting is still off; with sorting on, each setItem could
    // re-sort and move rows under the loop's row index.
    grid->setRowCount(static_cast<int>(hits.size()));
    for (int row = 0; row < hits.size(); ++row) {
        const SearchHit& hit = hits.at(row);
        const QStringList cells{hit.ArtikelNr, hit.BestellNr, hit.Produktbezeichnung, hit.Untertitel,
                                hit.Hersteller};
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells.at(column));
            // Putting the id in every cell keeps the row's id together however the columns are
            // sorted.
            item->setData(Qt::UserRole, hit.id);
            grid->setItem(row, column, item);
        }
    }
    grid->setSortingEnabled(true);
    // Items hold text, so the sort is by string: "10" comes before "9".
    grid->sortByColumn(0, Qt::AscendingOrder);
    grid->resizeColumnsToContents();
    // Selects the first row after the sort, or nothing when there are no hits.
    MoveTo(0);
    connect(grid, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    connect(ui->NavFirst, &QToolButton::clicked, this, [this] { MoveTo(0); });
    // With no current row, currentRow() is -1, and -2 is clamped to 0 by MoveTo.
    connect(ui->NavPrior, &QToolButton::clicked, this, [this] { MoveTo(ui->ResultGrid->currentRow() - 1); });
    connect(ui->NavNext, &QToolButton::clicked, this, [this] { MoveTo(ui->ResultGrid->currentRow() + 1); });
    connect(ui->NavLast, &QToolButton::clicked, this, [this] { MoveTo(ui->ResultGrid->rowCount() - 1); });
    connect(ui->ChooseBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->NewSearchBtn, &QPushButton::clicked, this, [this] { done(NewSearch); });
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TSuchergebnisForm::~TSuchergebnisForm() = default;

void TSuchergebnisForm::MoveTo(int row)
{
    // With no rows the clamp range would be 0 to -1, so the empty grid is left alone.
    if (ui->ResultGrid->rowCount() == 0)
        return;
    // Example: with 5 rows, MoveTo(7) selects row 4 and MoveTo(-2) selects row 0.
    ui->ResultGrid->selectRow(std::clamp(row, 0, ui->ResultGrid->rowCount() - 1));
}

int TSuchergebnisForm::chosenId() const
{
    const QTableWidgetItem* item = ui->ResultGrid->item(ui->ResultGrid->currentRow(), 0);
    // No current row gives currentRow() -1 and a null item, so the result is 0, which accept
    // treats as no choice.
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void TSuchergebnisForm::accept()
{
    // Double-click and "Auswählen" both come here, so neither closes the dialog without a hit
    // whose id is above 0.
    if (chosenId() > 0)
        QDialog::accept();
}

} // namespace velmora
