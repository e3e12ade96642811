/*
 * A shop picker that lists the registered shops and, below them, shop folders without a registry
 * entry, each marked by its number in the item's user data. The dialog refuses OK while nothing is
 * selected and keeps its size in the settings file across runs. SelectShop refreshes the registry,
 * runs the dialog and, for an orphan, adopts the folder before returning its new name.
 */
#include "ui/shell/shopselectordialog.h"

#include "ui_shopselectordialog.h"

#include "commands/shopcommands.h"
#include "core/shopregistry.h"
#include "core/workspace.h"
#include "db/shoplifecycle.h"
#include "ui/settingskeys.h"

#include <QSettings>

namespace velmora {

ShopSelectorDialog::ShopSelectorDialog(const ShopRegistry& registry, const QString& caption,
                                       const QString& currentShop, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::ShopSelectorDialog>()), m_currentShop(currentShop)
{
    ui->setupUi(this);
    setWindowTitle(caption);
    QStringList shops = registry.shops();
    shops.sort(Qt::CaseInsensitive);
    ui->ShopListBox->addItems(shops);
    // Orphan items come after the sorted names and are not sorted with them; their text is only a
    // label, so the number in Qt::UserRole is what identifies them.
    for (const OrphanedShop& orphan : OrphanedShops(registry)) {
        auto* item = new QListWidgetItem(
            QStringLiteral("Shop %1 ohne Eintrag (wieder aufnehmen)").arg(orphan.number), ui->ShopListBox);
        item->setData(Qt::UserRole, orphan.number);
        item->setToolTip(orphan.folder);
    }
    if (ui->ShopListBox->count() > 0)
        ui->ShopListBox->setCurrentRow(0);

    const QSettings settings(SettingsFileName(), QSettings::IniFormat);
    const QSize size = settings.value(settingskeys::ShopSelectorSize).toSize();
    // A stored size smaller than the minimum is grown to it; without a stored size the designer
    // size stays.
    if (size.isValid())
        resize(size.expandedTo(minimumSize()));

    connect(ui->OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->ShopListBox, &QListWidget::itemSelectionChanged, this, &ShopSelectorDialog::UpdateOkButton);
    connect(ui->ShopListBox, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    UpdateOkButton();
}

ShopSelectorDialog::~ShopSelectorDialog() = default;

QString ShopSelectorDialog::selectedShop() const
{
    const QList<QListWidgetItem*> selected = ui->ShopListBox->selectedItems();
    // An orphan's label is not a shop name, so an orphan yields an empty string here.
    return selected.isEmpty() || selectedOrphan() > 0 ? QString() : selected.first()->text();
}

int ShopSelectorDialog::selectedOrphan() const
{
    const QList<QListWidgetItem*> selected = ui->ShopListBox->selectedItems();
    // Registered shop items carry no user data, which converts to 0.
    return selected.isEmpty() ? 0 : selected.first()->data(Qt::UserRole).toInt();
}

void ShopSelectorDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs on show, so the current shop overrides the first-row default chosen in the constructor.
    const QList<QListWidgetItem*> current = ui->ShopListBox->findItems(m_currentShop, Qt::MatchExactly);
    if (!m_currentShop.isEmpty() && !current.isEmpty())
        ui->ShopListBox->setCurrentItem(current.first());
}

void ShopSelectorDialog::done(int result)
{
    // OK or a double-click without a selection leaves the dialog open; every other close saves the
    // size, cancel included.
    if (result == Accepted && selectedShop().isEmpty() && selectedOrphan() == 0)
        return;
    QSettings settings(SettingsFileName(), QSettings::IniFormat);
    settings.setValue(settingskeys::ShopSelectorSize, size());
    QDialog::done(result);
}

void ShopSelectorDialog::UpdateOkButton()
{
    ui->OkBtn->setEnabled(!ui->ShopListBox->selectedItems().isEmpty());
}

std::optional<QString> SelectShop(ShopRegistry& registry, const QString& caption, int, QWidget* parent,
                                  const QString& currentShop)
{
    // another program may have changed the list since it was read
    registry.refresh();
    ShopSelectorDialog form(registry, caption, currentShop, parent);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    if (form.selectedOrphan() > 0) {
        const ShopLocation adopted = AdoptOrphanedShop(registry, form.selectedOrphan());
        return adopted.isValid() ? std::optional<QString>(adopted.name) : std::nullopt;
    }
    return form.selectedShop();
}

} // namespace velmora
