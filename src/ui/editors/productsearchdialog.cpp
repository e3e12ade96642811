/*
 * A dialog collects a SearchChoice: a text in a field or a fixed criterion, visibility filters and
 * the open tab. It restores that choice from a settings group when it opens and saves it back only
 * when the choice passes CheckSearchChoice. Radio buttons are found by object name, a prefix
 * followed by an index. SearchProduct repeats dialog, search and result list until the user picks
 * a product or gives up.
 */
#include "ui/editors/productsearchdialog.h"

#include "core/messages.h"
#include "core/workspace.h"
#include "ui/editors/searchresultdialog.h"
#include "ui/settingskeys.h"
#include "ui/widgets/userguidekeys.h"
#include "ui/widgets/windowplacement.h"
#include "ui_productsearchdialog.h"

#include <QGuiApplication>
#include <QRadioButton>
#include <QSettings>

namespace velmora {

namespace {

// Builds a name such as "FieldRadio3" and returns null when no child of the form has that name.
QRadioButton* Radio(const QWidget* form, const QString& prefix, int index)
{
    return form->findChild<QRadioButton*>(prefix + QString::number(index));
}

} // namespace

ProductSearchDialog::ProductSearchDialog(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::ProductSearchDialog>())
{
    ui->setupUi(this);
    InstallGuideKey(this, GuidePage::Products);
    KeepPlacement(this, settingskeys::ProductSearchPlacement);
    connect(ui->SearchBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    QSettings settings(SettingsFileName(), QSettings::IniFormat);
    settings.beginGroup(settingskeys::ProductSearchGroup);
    SearchChoice stored;
    stored.load(settings);
    ui->SuchtextEdit->setText(stored.text);
    // When the stored index has no matching radio button, the default checked button from the form
    // stays.
    if (QRadioButton* field = Radio(this, QStringLiteral("FieldRadio"), stored.field))
        field->setChecked(true);
    if (QRadioButton* criterion = Radio(this, QStringLiteral("CriterionRadio"), stored.criterion))
        criterion->setChecked(true);
    ui->SichtbarCheckBox->setChecked(stored.visible);
    ui->UnsichtbarCheckBox->setChecked(stored.invisible);
    ui->PageControl->setCurrentIndex(stored.tab);
    ui->SuchtextEdit->setFocus();
    ui->SuchtextEdit->selectAll();
}

ProductSearchDialog::~ProductSearchDialog() = default;

SearchChoice ProductSearchDialog::choice() const
{
    SearchChoice choice;
    choice.tab = ui->PageControl->currentIndex();
    choice.text = ui->SuchtextEdit->text();
    // The index of the checked button becomes the field. If none is checked, the SearchChoice
    // default is kept.
    for (int i = 0; i <= SearchChoice::AlleFelder; ++i) {
        if (Radio(this, QStringLiteral("FieldRadio"), i)->isChecked())
            choice.field = i;
    }
    for (int i = 0; i <= SearchChoice::OhneAbbildung; ++i) {
        if (Radio(this, QStringLiteral("CriterionRadio"), i)->isChecked())
            choice.criterion = i;
    }
    choice.visible = ui->SichtbarCheckBox->isChecked();
    choice.invisible = ui->UnsichtbarCheckBox->isChecked();
    return choice;
}

void ProductSearchDialog::accept()
{
    const SearchChoice current = choice();
    QString focus;
    // When the check fails, CheckSearchChoice names the control to focus, and the dialog stays
    // open.
    if (!CheckSearchChoice(current, &focus)) {
        if (QWidget* widget = findChild<QWidget*>(focus))
            widget->setFocus();
        return;
    }
    // The choice is written to the settings group only after it has passed the check.
    QSettings settings(SettingsFileName(), QSettings::IniFormat);
    settings.beginGroup(settingskeys::ProductSearchGroup);
    current.save(settings);
    QDialog::accept();
}

// No hits shows a message and opens the dialog again. One hit is returned directly. Several hits
// go to the result list, where NewSearch starts over and any other answer except acceptance
// returns nothing.
std::optional<int> SearchProduct(const QSqlDatabase& db, QWidget* parent)
{
    for (;;) {
        ProductSearchDialog dialog(parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        const SearchChoice choice = dialog.choice();
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        QList<SearchHit> hits;
        // If the search throws, the wait cursor is restored before the exception is rethrown, so
        // the cursor override never stays behind.
        try {
            hits = RunProductSearch(db, choice);
        } catch (...) {
            QGuiApplication::restoreOverrideCursor();
            throw;
        }
        QGuiApplication::restoreOverrideCursor();
        if (hits.isEmpty()) {
            ShowMessageOk(QStringLiteral("Keine Übereinstimmung gefunden!"), MessageKind::Information);
            continue;
        }
        if (hits.size() == 1)
            return hits.first().id;
        SearchResultDialog result(choice, hits, parent);
        const int answer = result.exec();
        if (answer == QDialog::Accepted)
            return result.chosenId();
        if (answer != SearchResultDialog::NewSearch)
            return std::nullopt;
    }
}

} // namespace velmora
