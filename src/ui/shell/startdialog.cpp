/*
 * The first dialog of a start: the user picks the demo shop, an existing shop or a new one, and
 * the dialog closes only once that choice yields a valid shop location or the user confirms
 * quitting.
 */
#include "ui/shell/startdialog.h"

#include "ui_startdialog.h"

#include "core/appstate.h"
#include "core/messages.h"
#include "core/shopregistry.h"
#include "core/workspace.h"
#include "db/shoplifecycle.h"
#include "ui/shell/newshopdialog.h"
#include "ui/shell/screens.h"
#include "ui/shell/shopselectordialog.h"
#include "ui/widgets/userguidekeys.h"

#include <QCloseEvent>

namespace velmora {

StartDialog::StartDialog(ShopRegistry& registry, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::StartDialog>()), m_registry(registry)
{
    ui->setupUi(this);
    InstallGuideKey(this, GuidePage::Contents);
    ui->bannerLabel->setPixmap(ProgramPicture(QSize(420, 110)));
    setWindowTitle(QStringLiteral("%1 %2").arg(QLatin1String(ProductSiteAddress), ShortVersionText()));
    // Without registered shops, opening one cannot be chosen; otherwise it is the preselected
    // option.
    if (m_registry.shops().isEmpty())
        ui->Radio_OpenShop->setEnabled(false);
    else
        ui->Radio_OpenShop->setChecked(true);
    connect(ui->OkBtn, &QPushButton::clicked, this, &StartDialog::accept);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &StartDialog::reject);
}

StartDialog::~StartDialog() = default;

void StartDialog::accept()
{
    // Cleared first so that a choice from an earlier, cancelled attempt cannot be returned; a
    // cancelled sub-dialog leaves this dialog open.
    m_chosen = {};
    if (ui->Radio_OpenDemo->isChecked()) {
        m_chosen = ResetDemoShop(m_registry);
    } else if (ui->Radio_OpenShop->isChecked()) {
        if (const auto shop = SelectShop(m_registry, QStringLiteral("Shop öffnen"), 11120, this))
            m_chosen = m_registry.location(*shop);
    } else {
        m_chosen = RunNewShopDialog(m_registry, this);
    }
    if (m_chosen.isValid())
        QDialog::accept();
}

bool StartDialog::ConfirmQuit()
{
    return ConfirmYesNo(QStringLiteral("Wollen Sie das Programm wirklich beenden?"), 9000);
}

void StartDialog::reject()
{
    if (ConfirmQuit())
        QDialog::reject();
}

void StartDialog::closeEvent(QCloseEvent* event)
{
    if (ConfirmQuit()) {
        // Calls the base reject directly, since the override would ask the quit question a second
        // time.
        QDialog::reject();
        event->accept();
    } else {
        event->ignore();
    }
}

bool RunStartDialog(ShopRegistry& registry, ShopLocation& chosen)
{
    // With a shop from the command line the dialog is skipped and chosen is left as the caller
    // filled it; after a fatal stop the dialog is shown anyway.
    if (ShopGivenOnCommandLine && !FatalStop)
        return true;
    StartDialog form(registry);
    if (form.exec() != QDialog::Accepted)
        return false;
    chosen = form.chosenShop();
    return true;
}

} // namespace velmora
