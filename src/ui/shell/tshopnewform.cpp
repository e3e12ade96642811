/*
 * Dialog for creating a shop from a name and a source: empty, the demo shop, or a copy of a
 * registered shop picked through the shop selector. It stays open until CreateNewShop returns a
 * valid location, which RunNewShopDialog then returns; cancelling gives an invalid location.
 */
#include "ui/shell/tshopnewform.h"

#include "ui_tshopnewform.h"

#include "core/shopregistry.h"
#include "db/shoplifecycle.h"
#include "ui/shell/tshopselectorform.h"
#include "ui/widgets/userguidekeys.h"

namespace velmora {

TShopNewForm::TShopNewForm(ShopRegistry& registry, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TShopNewForm>()), m_registry(registry)
{
    ui->setupUi(this);
    InstallGuideKey(this, GuidePage::Setup);
    ui->ShopNameEdit->setMaxLength(MaxShopNameLength);
    connect(ui->OkBtn, &QPushButton::clicked, this, &TShopNewForm::accept);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->ImportBtn, &QToolButton::clicked, this, &TShopNewForm::ImportBtnClick);
    for (QRadioButton* radio : {ui->Radio_EmptyShop, ui->Radio_DemoShop, ui->Radio_OtherShop})
        connect(radio, &QRadioButton::toggled, this, &TShopNewForm::UpdateImportButton);
    // Read afresh before deciding whether copying another shop is offered; with no shops that
    // option is disabled, otherwise it is preselected.
    m_registry.refresh();
    if (m_registry.shops().isEmpty())
        ui->Radio_OtherShop->setEnabled(false);
    else
        ui->Radio_OtherShop->setChecked(true);
    UpdateImportButton();
}

TShopNewForm::~TShopNewForm() = default;

void TShopNewForm::UpdateImportButton()
{
    ui->ImportBtn->setEnabled(ui->Radio_OtherShop->isChecked());
}

void TShopNewForm::ImportBtnClick()
{
    if (const auto chosen = SelectShop(m_registry, QStringLiteral("Shop importieren"), 18111, this))
        ui->ImportnameEdit->setText(*chosen);
}

void TShopNewForm::accept()
{
    // Other shop wins over demo shop, and empty is the fallback when neither is checked.
    const NewShopSource source = ui->Radio_OtherShop->isChecked()  ? NewShopSource::OtherShop
                                 : ui->Radio_DemoShop->isChecked() ? NewShopSource::DemoShop
                                                                   : NewShopSource::Empty;
    // The import name is passed whatever the source.
    m_created = CreateNewShop(m_registry, ui->ShopNameEdit->text(), source, ui->ImportnameEdit->text());
    if (m_created.isValid()) {
        QDialog::accept();
        return;
    }
    // On failure the dialog stays open; focus returns to the name only when it was blank.
    if (ui->ShopNameEdit->text().trimmed().isEmpty())
        ui->ShopNameEdit->setFocus();
}

ShopLocation RunNewShopDialog(ShopRegistry& registry, QWidget* parent)
{
    TShopNewForm form(registry, parent);
    return form.exec() == QDialog::Accepted ? form.createdShop() : ShopLocation();
}

} // namespace velmora
