/*
 * Collects a name and a starting content for a new shop, and creates the shop inside its own
 * accept(), so a failed creation leaves the dialog open for another try. The three radio buttons
 * decide the source; the import button picks an existing shop through the selector dialog and is
 * usable only while "other shop" is selected. RunNewShopDialog runs the dialog modally and returns
 * the created location, or an invalid one.
 */
#include "ui/shell/newshopdialog.h"

#include "ui_newshopdialog.h"

#include "core/shopregistry.h"
#include "db/shoplifecycle.h"
#include "ui/shell/shopselectordialog.h"
#include "ui/widgets/userguidekeys.h"

namespace velmora {

NewShopDialog::NewShopDialog(ShopRegistry& registry, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::NewShopDialog>()), m_registry(registry)
{
    ui->setupUi(this);
    InstallGuideKey(this, GuidePage::Setup);
    ui->ShopNameEdit->setMaxLength(MaxShopNameLength);
    connect(ui->OkBtn, &QPushButton::clicked, this, &NewShopDialog::accept);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->ImportBtn, &QToolButton::clicked, this, &NewShopDialog::ImportBtnClick);
    for (QRadioButton* radio : {ui->Radio_EmptyShop, ui->Radio_DemoShop, ui->Radio_OtherShop})
        connect(radio, &QRadioButton::toggled, this, &NewShopDialog::UpdateImportButton);
    // The registry is refreshed before its shop list is read. With no shops there is nothing to
    // import from, so that choice is disabled; otherwise it is preselected.
    m_registry.refresh();
    if (m_registry.shops().isEmpty())
        ui->Radio_OtherShop->setEnabled(false);
    else
        ui->Radio_OtherShop->setChecked(true);
    // Called by hand because toggled fires only on a change; if no radio changed state above, the
    // button would otherwise keep the form's initial enablement.
    UpdateImportButton();
}

NewShopDialog::~NewShopDialog() = default;

void NewShopDialog::UpdateImportButton()
{
    ui->ImportBtn->setEnabled(ui->Radio_OtherShop->isChecked());
}

void NewShopDialog::ImportBtnClick()
{
    if (const auto chosen = SelectShop(m_registry, QStringLiteral("Shop importieren"), 18111, this))
        ui->ImportnameEdit->setText(*chosen);
}

void NewShopDialog::accept()
{
    const NewShopSource source = ui->Radio_OtherShop->isChecked()  ? NewShopSource::OtherShop
                                 : ui->Radio_DemoShop->isChecked() ? NewShopSource::DemoShop
                                                                   : NewShopSource::Empty;
    m_created = CreateNewShop(m_registry, ui->ShopNameEdit->text(), source, ui->ImportnameEdit->text());
    // Only a valid location closes the dialog. On failure it stays open, and a blank name gets the
    // focus back.
    if (m_created.isValid()) {
        QDialog::accept();
        return;
    }
    if (ui->ShopNameEdit->text().trimmed().isEmpty())
        ui->ShopNameEdit->setFocus();
}

ShopLocation RunNewShopDialog(ShopRegistry& registry, QWidget* parent)
{
    NewShopDialog form(registry, parent);
    return form.exec() == QDialog::Accepted ? form.createdShop() : ShopLocation();
}

} // namespace velmora
