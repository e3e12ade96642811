/*
 * A simpler shop picker than ShopSelectorDialog: only registered shops, sorted without regard to
 * case, with no orphaned folders and no registry refresh before it opens. OK needs a selection,
 * and the current shop is preselected on show. The size is kept under the same settings key as
 * ShopSelectorDialog, so both dialogs share one stored size.
 */
#include "ui/shell/tshopselectorform.h"

#include "ui_tshopselectorform.h"

#include "core/shopregistry.h"
#include "core/workspace.h"
#include "ui/settingskeys.h"

#include <QSettings>

namespace velmora {

TShopSelectorForm::TShopSelectorForm(const ShopRegistry& registry, const QString& caption,
                                     const QString& currentShop, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TShopSelectorForm>()), m_currentShop(currentShop)
{
    ui->setupUi(this);
    setWindowTitle(caption);
    QStringList shops = registry.shops();
    shops.sort(Qt::CaseInsensitive);
    ui->ShopListBox->addItems(shops);
    // The first row is only a default; showEvent replaces it with the current shop when that shop
    // is listed.
    if (ui->ShopListBox->count() > 0)
        ui->ShopListBox->setCurrentRow(0);

    const QSettings settings(SettingsFileName(), QSettings::IniFormat);
    const QSize size = settings.value(settingskeys::ShopSelectorSize).toSize();
    // A stored size below the minimum is grown to it.
    if (size.isValid())
        resize(size.expandedTo(minimumSize()));

    connect(ui->OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->ShopListBox, &QListWidget::itemSelectionChanged, this, &TShopSelectorForm::UpdateOkButton);
    connect(ui->ShopListBox, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    UpdateOkButton();
}

TShopSelectorForm::~TShopSelectorForm() = default;

QString TShopSelectorForm::selectedShop() const
{
    const QList<QListWidgetItem*> selected = ui->ShopListBox->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void TShopSelectorForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const QList<QListWidgetItem*> current = ui->ShopListBox->findItems(m_currentShop, Qt::MatchExactly);
    if (!m_currentShop.isEmpty() && !current.isEmpty())
        ui->ShopListBox->setCurrentItem(current.first());
}

void TShopSelectorForm::done(int result)
{
    // Accepting without a selection is swallowed and the dialog stays open; every other close
    // saves the size first.
    if (result == Accepted && selectedShop().isEmpty())
        return;
    QSettings settings(SettingsFileName(), QSettings::IniFormat);
    settings.setValue(settingskeys::ShopSelectorSize, size());
    QDialog::done(result);
}

void TShopSelectorForm::UpdateOkButton()
{
    ui->OkBtn->setEnabled(!ui->ShopListBox->selectedItems().isEmpty());
}

std::optional<QString> SelectShop(const ShopRegistry& registry, const QString& caption, int, QWidget* parent,
                                  const QString& currentShop)
{
    // Unlike the other SelectShop, this one uses the registry as it is, without a refresh.
    TShopSelectorForm form(registry, caption, currentShop, parent);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.selectedShop();
}

} // namespace velmora
