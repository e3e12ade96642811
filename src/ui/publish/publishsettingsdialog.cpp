/*
 * Edits a shop's publish settings. The dialog shows the values loaded from the shop database and
 * the password from the password store, and writes both back on OK. Test and OK stay enabled only
 * while CheckSettings finds no problem. A connection test runs on a QThread while a local event
 * loop keeps the dialog painted, and m_testing blocks OK, Cancel, closing and a second test until
 * the check ends. m_shown holds the last saved settings, so Save can tell when the change makes
 * the upload mirror useless.
 */
#include "ui/publish/publishsettingsdialog.h"

#include "ui_publishsettingsdialog.h"

#include "core/documents.h"
#include "core/error.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/workspace.h"
#include "design/shopsession.h"
#include "design/templatetext.h"
#include "publish/passwordstore.h"
#include "publish/publisher.h"
#include "ui/widgets/userguidekeys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QSettings>
#include <QThread>

#include <algorithm>

namespace velmora {

namespace {

// Prefix of the key under which the window geometry is kept in the program's INI settings file;
// the constructor reads it and the destructor writes it.
const QString SettingsGroup = QStringLiteral("TFTPLoginForm/");

// The order of the protocol choice.
const PublishProtocol Protocols[] = {PublishProtocol::Ftp, PublishProtocol::Ftps, PublishProtocol::Sftp};

} // namespace

PublishSettingsDialog::PublishSettingsDialog(const ShopSession& session, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::PublishSettingsDialog>()), m_session(session)
{
    ui->setupUi(this);
    InstallGuideKey(this, GuidePage::Publishing);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QSettings placement(SettingsFileName(), QSettings::IniFormat);
    restoreGeometry(placement.value(SettingsGroup + QStringLiteral("Geometry")).toByteArray());

    // m_shown keeps the loaded values, which Save later compares with the edited ones.
    m_shown = LoadPublishSettings(m_session.database(), m_session.shop().folder);
    ShowSettings(m_shown);
    PasswordStore store(ProgramFolder());
    ui->DBPassword->setText(store.password(ShopPasswordKey(m_session.shop().folder, store)));

    for (QLineEdit* edit : {ui->DBUrl, ui->DBHost, ui->DBPort, ui->DBRoot, ui->DBUsername})
        connect(edit, &QLineEdit::textChanged, this, &PublishSettingsDialog::FieldsChanged);
    connect(ui->DBLoeschen, &QCheckBox::toggled, this, &PublishSettingsDialog::StaleChanged);
    connect(ui->DBErsetzen, &QCheckBox::toggled, this, &PublishSettingsDialog::StaleChanged);
    connect(ui->openUrlButton, &QPushButton::clicked, this,
            [this] { OpenDocument(ui->DBUrl->text().trimmed()); });
    // For example, switching from FTP to SFTP with port "21" sets "22", while a custom port such
    // as "2121" stays. The index is clamped, so -1 (no selection) counts as FTP.
    connect(ui->protocolComboBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        // a port left at the other protocol's standard follows the choice
        const bool ssh = Protocols[std::clamp(index, 0, 2)] == PublishProtocol::Sftp;
        if (ui->DBPort->text().trimmed() == (ssh ? QLatin1String("21") : QLatin1String("22")))
            ui->DBPort->setText(ssh ? QStringLiteral("22") : QStringLiteral("21"));
        ui->portHintLabel->setText(ssh ? QStringLiteral("Standard: 22") : QStringLiteral("Standard: 21"));
    });
    connect(ui->TestBtn, &QPushButton::clicked, this, &PublishSettingsDialog::TestBtnClick);
    connect(ui->btnOk, &QPushButton::clicked, this, &PublishSettingsDialog::accept);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &PublishSettingsDialog::reject);
    // ShowSettings filled the fields before these connections existed, so no handler ran yet;
    // these calls set the first enabled states.
    FieldsChanged();
    StaleChanged();
    // The combo index was also set before its handler was connected, so the hint for SFTP is set
    // by hand here.
    if (m_shown.protocol == PublishProtocol::Sftp)
        ui->portHintLabel->setText(QStringLiteral("Standard: 22"));
}

PublishSettingsDialog::~PublishSettingsDialog()
{
    QSettings placement(SettingsFileName(), QSettings::IniFormat);
    placement.setValue(SettingsGroup + QStringLiteral("Geometry"), saveGeometry());
}

void PublishSettingsDialog::ShowSettings(const PublishSettings& s)
{
    ui->DBUrl->setText(s.shopUrl);
    ui->DBHost->setText(s.server);
    ui->DBPort->setText(s.port);
    ui->DBPassiv->setChecked(s.passive);
    ui->DBRoot->setText(s.remoteDir);
    ui->DBUsername->setText(s.user);
    ui->DBAutomatik->setChecked(s.onlyChanged);
    ui->checkAllCheckBox->setChecked(s.checkAll);
    ui->DBLoeschen->setChecked(s.staleAction == StaleAction::Delete);
    ui->DBErsetzen->setChecked(s.staleAction == StaleAction::Replace);
    ui->DBDateiersatz->setPlainText(s.staleText);
    // The protocol's position in Protocols is its combo index.
    ui->protocolComboBox->setCurrentIndex(
        int(std::find(std::begin(Protocols), std::end(Protocols), s.protocol) - std::begin(Protocols)));
}

PublishSettings PublishSettingsDialog::settings() const
{
    PublishSettings s;
    s.shopUrl = ui->DBUrl->text();
    s.server = ui->DBHost->text();
    s.port = ui->DBPort->text();
    s.passive = ui->DBPassiv->isChecked();
    s.remoteDir = ui->DBRoot->text();
    s.user = ui->DBUsername->text();
    s.onlyChanged = ui->DBAutomatik->isChecked();
    s.checkAll = ui->checkAllCheckBox->isChecked();
    // Delete wins when both boxes are checked, matching StaleChanged, which disables Replace while
    // Delete is checked.
    if (ui->DBLoeschen->isChecked())
        s.staleAction = StaleAction::Delete;
    else if (ui->DBErsetzen->isChecked())
        s.staleAction = StaleAction::Replace;
    else
        s.staleAction = StaleAction::Keep;
    s.staleText = ui->DBDateiersatz->toPlainText();
    s.protocol = Protocols[std::clamp(ui->protocolComboBox->currentIndex(), 0, 2)];
    return s;
}

QString PublishSettingsDialog::password() const
{
    return ui->DBPassword->text();
}

void PublishSettingsDialog::FieldsChanged()
{
    // The password is not part of settings(), so an empty password never disables Test or OK.
    const bool complete = !CheckSettings(settings());
    ui->TestBtn->setEnabled(complete);
    ui->btnOk->setEnabled(complete);
    // The open button depends only on the trimmed URL being a web address, not on the other
    // fields.
    ui->openUrlButton->setEnabled(IsWebAddress(ui->DBUrl->text().trimmed()));
}

void PublishSettingsDialog::StaleChanged()
{
    ui->DBErsetzen->setEnabled(!ui->DBLoeschen->isChecked());
    // Replace counts only while enabled, so a checked Replace box under a checked Delete box
    // leaves the replacement text disabled.
    const bool replace = ui->DBErsetzen->isEnabled() && ui->DBErsetzen->isChecked();
    ui->DBDateiersatz->setEnabled(replace);
    ui->DBDateiersatz->setBackgroundRole(replace ? QPalette::Base : QPalette::Button);
}

bool PublishSettingsDialog::CheckWithMessages()
{
    const std::optional<SettingsProblem> problem = CheckSettings(settings());
    if (!problem)
        return true;
    ShowMessageOk(problem->message, MessageKind::Information);
    // The URL field is the fallback focus if the problem names no field listed below.
    QWidget* field = ui->DBUrl;
    switch (problem->field) {
    case SettingsField::ShopUrl:
        field = ui->DBUrl;
        break;
    case SettingsField::Server:
        field = ui->DBHost;
        break;
    case SettingsField::Port:
        field = ui->DBPort;
        break;
    case SettingsField::User:
        field = ui->DBUsername;
        break;
    }
    field->setFocus();
    return false;
}

void PublishSettingsDialog::TestBtnClick()
{
    // The nested event loop below still delivers clicks, so m_testing stops a second test from
    // starting inside the first.
    if (m_testing || !CheckWithMessages())
        return;
    m_testing = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The check may take a while (three attempts, the read-back); the dialog stays painted and answers
    // questions meanwhile, and cannot close until it is over.
    ThreadPrompter asksHere(CurrentPrompter(), this);
    SilentProgress progress;
    const ShopLocation& shop = m_session.shop();
    Publisher publisher(settings(), password(), {shop.exportFolder(), shop.ftpMirrorFolder()},
                        DefaultTrustFiles(ProgramFolder()), asksHere, progress);
    bool ok = false;
    // The thread's lambda writes ok and uses publisher by reference. They stay alive because exec
    // and wait block until the thread has finished, and wait also ensures the thread is done
    // before worker is destroyed.
    std::unique_ptr<QThread> worker(QThread::create([&] { ok = publisher.ConnectAndTest(); }));
    QEventLoop loop;
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    worker->wait();
    QApplication::restoreOverrideCursor();
    m_testing = false;
    // Only success is announced here; a failed check reports through the prompter the publisher
    // was given.
    if (ok)
        ShowMessageOk(QStringLiteral("Verbindung erfolgreich getestet."), MessageKind::Information);
}

// The settings go into the database first, then the password into the store. An exception from
// either reaches accept, which shows it and keeps the dialog open.
void PublishSettingsDialog::Save()
{
    const PublishSettings after = settings();
    SavePublishSettings(m_session.database(), m_session.shop().folder, after);
    PasswordStore store(ProgramFolder());
    store.setPassword(ShopPasswordKey(m_session.shop().folder, store), password());
    // Another server or folder holds none of the files sent so far: the next upload sends everything.
    if (SettingsChangeNeedsFreshMirror(m_shown, after))
        DeleteFolder(m_session.shop().ftpMirrorFolder(), true);
    // A later Save in the same dialog compares against what is now stored.
    m_shown = after;
}

void PublishSettingsDialog::accept()
{
    if (m_testing || !CheckWithMessages())
        return;
    try {
        Save();
    } catch (const VelmoraError& error) {
        ShowError(error);
        return;
    }
    QDialog::accept();
}

void PublishSettingsDialog::reject()
{
    // While a test runs, ending the dialog would leave TestBtnClick's nested loop and its local
    // publisher still in use.
    if (!m_testing)
        QDialog::reject();
}

void PublishSettingsDialog::closeEvent(QCloseEvent* event)
{
    if (m_testing)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

bool ShowFtpSettings(const ShopSession& session, const QString& caption, QWidget* parent)
{
    try {
        // Building the dialog loads the settings and password, so a failure there is shown and
        // counts as not accepted.
        PublishSettingsDialog form(session, parent);
        form.setWindowTitle(caption);
        return form.exec() == QDialog::Accepted;
    } catch (const VelmoraError& error) {
        ShowError(error);
        return false;
    }
}

void MoveOldPassword(const ShopSession& session)
{
    // Shops that are not valid are skipped. Errors are shown rather than thrown, so the caller
    // always continues.
    if (!session.shop().isValid())
        return;
    try {
        PasswordStore store(ProgramFolder());
        MovePasswordOutOfDatabase(session.database(), store, ShopPasswordKey(session.shop().folder, store));
    } catch (const VelmoraError& error) {
        ShowError(error);
    }
}

} // namespace velmora
