/*
 * Shows the start dialog, where a radio choice decides how a shop is opened: the demo shop is
 * reset, an existing shop is picked through the shop selector and made current, or the new-shop
 * dialog runs. The dialog closes as accepted only when that step reports success. Every other way
 * of leaving it (Cancel, Escape or the close box) first asks whether to quit the program.
 */
#include "ui/shell/tshoptypform.h"

#include "ui_tshoptypform.h"

#include "core/appstate.h"
#include "core/messages.h"
#include "core/shopfolders.h"
#include "core/shopregistry.h"
#include "core/workspace.h"
#include "ui/shell/screens.h"
#include "ui/shell/tshopnewform.h"
#include "ui/shell/tshopselectorform.h"

#include <QCloseEvent>

namespace velmora {

TShopTypForm::TShopTypForm(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TShopTypForm>())
{
    ui->setupUi(this);
    ui->bannerLabel->setPixmap(ProgramPicture(QSize(420, 110)));
    setWindowTitle(QStringLiteral("%1 %2").arg(QLatin1String(ProductSiteAddress), QLatin1String(VersionText)));
    // With no shops listed, the open option is disabled; otherwise it is preselected.
    if (ListShops().isEmpty())
        ui->Radio_OpenShop->setEnabled(false);
    else
        ui->Radio_OpenShop->setChecked(true);
    connect(ui->OkBtn, &QPushButton::clicked, this, &TShopTypForm::accept);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &TShopTypForm::reject);
}

TShopTypForm::~TShopTypForm() = default;

void TShopTypForm::accept()
{
    bool chosen = false;
    if (ui->Radio_OpenDemo->isChecked()) {
        chosen = ResetDemoShop();
    } else if (ui->Radio_OpenShop->isChecked()) {
        if (const auto shop = SelectShop(QStringLiteral("Shop öffnen"), 11120, this)) {
            SetCurrentShop(*shop);
            chosen = true;
        }
    } else {
        chosen = RunNewShopDialog(this);
    }
    // A cancelled selection or a failed step keeps the dialog open for another choice.
    if (chosen)
        QDialog::accept();
}

bool TShopTypForm::ConfirmQuit()
{
    return ConfirmYesNo(QStringLiteral("Wollen Sie das Programm wirklich beenden?"), 9000);
}

void TShopTypForm::reject()
{
    if (ConfirmQuit())
        QDialog::reject();
}

void TShopTypForm::closeEvent(QCloseEvent* event)
{
    if (ConfirmQuit()) {
        QDialog::reject();
        event->accept();
    } else {
        event->ignore();
    }
}

bool RunStartDialog()
{
    // While FatalStop is set, the dialog is shown even though a shop was named.
    if (ShopGivenOnCommandLine && !FatalStop)
        return true;
    TShopTypForm form;
    return form.exec() == QDialog::Accepted;
}

} // namespace velmora
