/*
 * Runs a shop generation on a worker thread, followed by publishing when it succeeds and
 * previewOnly is not set, while a fixed-size modal window shows the progress. The sequence is:
 * showEvent starts StartTimer, StartTimerTimer starts the worker, the thread's finished signal
 * calls RunFinished, and CloseTimer then ends the dialog as Accepted, with success or failure
 * carried in result(). Progress signals update the labels and the bar. Prompts go through
 * m_prompter, and the settings dialog runs on the GUI thread with the window's own session.
 * RunGeneration wraps the window and reports what it gives back.
 */
#include "ui/generator/runwindow.h"

#include "ui_runwindow.h"

#include "core/messages.h"
#include "db/shopdatabase.h"
#include "design/shopsession.h"
#include "ui/publish/publishrun.h"
#include "ui/publish/publishsettingsdialog.h"
#include "ui/widgets/minmodal.h"
#include "ui/widgets/userguidekeys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

namespace velmora {

// The worker uses what copyForWorker returns, while m_windowSession stays with the window for the
// settings dialog in PublishPhase.
RunWindow::RunWindow(const ShopSession& session, GenerationOptions options, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::RunWindow>()), m_windowSession(session),
      m_session(session.copyForWorker()), m_options(std::move(options)), m_prompter(CurrentPrompter(), this),
      StartTimer(new QTimer(this)), CloseTimer(new QTimer(this))
{
    ui->setupUi(this);
    new MinimisableModal(this);
    InstallGuideKey(this, GuidePage::Publishing);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Without a close button, and with closeEvent refusing while the run goes on, the window can
    // only end through RunFinished or Escape after the run.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setFixedSize(sizeHint().expandedTo(QSize(460, 150)));
    StartTimer->setSingleShot(true);
    // The worker starts a moment after the window is shown, and later (1000 ms instead of 100)
    // when the active window is minimised.
    StartTimer->setInterval(
        QApplication::activeWindow() && QApplication::activeWindow()->isMinimized() ? 1000 : 100);
    CloseTimer->setSingleShot(true);
    // The dialog ends as Accepted 55 ms after the run, whether it succeeded or not; callers read
    // success from result().
    CloseTimer->setInterval(55);
    connect(StartTimer, &QTimer::timeout, this, &RunWindow::StartTimerTimer);
    connect(CloseTimer, &QTimer::timeout, this, [this] { done(QDialog::Accepted); });
    connect(ui->CancelBtn, &QPushButton::clicked, this, &RunWindow::CancelBtnClick);
    connect(&m_progress, &SignalProgress::step, this, &RunWindow::ShowStep);
    connect(&m_progress, &SignalProgress::item, this, &RunWindow::ShowItem);
    connect(&m_progress, &SignalProgress::maximumChanged, ui->ProgressBar, &QProgressBar::setMaximum);
    connect(&m_progress, &SignalProgress::positionChanged, ui->ProgressBar, &QProgressBar::setValue);
}

RunWindow::~RunWindow()
{
    // The worker's lambda uses this, so the destructor asks it to cancel and waits for it before
    // members go away.
    if (m_worker) {
        m_progress.requestCancel();
        m_worker->wait();
    }
}

void RunWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent can come more than once, for example after restoring the window; the run starts
    // only the first time.
    if (!m_running && !m_started)
        StartTimer->start();
}

void RunWindow::StartTimerTimer()
{
    if (m_running || m_started)
        return;
    m_started = true;
    m_running = true;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // The lambda runs on the worker and writes m_result there; the GUI reads it only after
    // finished, once RunFinished has waited for the thread.
    m_worker.reset(QThread::create([this] {
        const ScopedPrompter asksTheWindow(m_prompter);
        m_result = GenerateShop(*m_session, m_progress, m_options);
        if (!m_options.previewOnly && m_result.success)
            PublishPhase();
        // the worker's connection must not outlive its thread
        CloseShopDatabases();
    }));
    // finished is emitted on the worker, and the receiver lives on the GUI thread, so RunFinished
    // runs there as a queued call.
    connect(m_worker.get(), &QThread::finished, this, &RunWindow::RunFinished);
    m_worker->start();
}

void RunWindow::PublishPhase()
{
    PublishHooks hooks;
    // Hooks are called on the worker, so the caption change is queued to the GUI thread; it also
    // sets m_publishing there, which switches ShowStep and ShowItem to the folder and file layout.
    hooks.setCaption = [this](const QString& caption) {
        QMetaObject::invokeMethod(
            this,
            [this, caption] {
                setWindowTitle(caption);
                m_publishing = true;
                ui->KategorieLabel->setText(QStringLiteral("Verzeichnis:"));
                ui->ProduktLabel->setText(QStringLiteral("Datei:"));
            },
            Qt::QueuedConnection);
    };
    hooks.askSettings = [this] {
        bool ok = false;
        // BlockingQueuedConnection holds the worker until the dialog returns, so ok, captured by
        // reference, is still alive when it is written; this hook must therefore be called from
        // the worker, never the GUI thread.
        QMetaObject::invokeMethod(
            this,
            [this, &ok] { ok = ShowFtpSettings(m_windowSession, QStringLiteral("Verbinden mit..."), this); },
            Qt::BlockingQueuedConnection);
        return ok;
    };
    const PublishOutcome outcome = PublishExport(*m_session, m_progress, m_prompter, hooks);
    m_publishReport = outcome.report;
    // A publishing failure overrides the generation's success, so RunGeneration reports the run as
    // failed.
    if (!outcome.success) {
        m_result.success = false;
        m_result.error = outcome.error;
        // the user has read why, or asked for it
        m_result.cancelled = outcome.error.isEmpty();
    }
}

void RunWindow::ShowStep(const QString& text)
{
    // a remote folder may be long: its end says more than its middle
    const QFontMetrics metrics(ui->KategorieEdit->font());
    ui->KategorieEdit->setText(
        m_publishing ? metrics.elidedText(text, Qt::ElideMiddle, ui->KategorieEdit->width() - 8) : text);
}

void RunWindow::ShowItem(const QString& text)
{
    // the transfer names remote files by their path: the folder goes into the first field
    const qsizetype slash = text.lastIndexOf(u'/');
    if (m_publishing && slash >= 0) {
        ShowStep(text.left(slash + 1));
        ui->ProduktEdit->setText(text.mid(slash + 1));
    } else {
        ui->ProduktEdit->setText(text);
    }
}

void RunWindow::CancelBtnClick()
{
    // Once the run has ended the button does nothing, so no question is asked.
    if (!m_running)
        return;
    if (WarnYesNo(QStringLiteral("Vorgang abbrechen"),
                  QStringLiteral("Generierung soll abgebrochen werden!\r\rSind Sie sicher?"))) {
        // The button is disabled so the question is not asked twice; the run stops when the worker
        // sees the cancel request.
        ui->CancelBtn->setEnabled(false);
        m_progress.requestCancel();
    }
}

void RunWindow::RunFinished()
{
    // finished can be emitted before the thread has fully returned; waiting first makes the reset,
    // which deletes the QThread, safe.
    m_worker->wait();
    m_worker.reset();
    m_running = false;
    // This restores the busy cursor that StartTimerTimer set, exactly once per run.
    QApplication::restoreOverrideCursor();
    // "Abbruch" asks first while the run goes on; a run that ends before the answer leaves nothing to cancel,
    // so the question closes as if answered No instead of outliving the window.
    for (QMessageBox* question : findChildren<QMessageBox*>())
        question->done(QMessageBox::No);
    CloseTimer->start();
}

void RunWindow::closeEvent(QCloseEvent* event)
{
    // Closing by the system menu or keyboard is ignored while the worker runs.
    if (m_running)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void RunWindow::reject()
{
    // Escape means "Abbruch": the question first, and the window closes only once the run has ended.
    if (m_running)
        CancelBtnClick();
    else
        QDialog::reject();
}

GenerationResult RunGeneration(const ShopSession& session, const QString& caption,
                               const GenerationOptions& options, QWidget* parent, RunFeedback* feedback)
{
    RunWindow form(session, options, parent);
    form.setWindowTitle(caption);
    QElapsedTimer clock;
    clock.start();
    form.exec();
    const GenerationResult result = form.result();
    bool openMend = false;
    // A failure that was not cancelled either offers to open the settings window named by mend,
    // when there is one and the caller passed feedback, or otherwise shows its error. A cancelled
    // run, or a failure with no error text, shows nothing.
    if (!result.success && !result.cancelled && result.mend != SettingsWindow::None && feedback)
        openMend = CurrentPrompter().askYesNo(
            MessageCaption(),
            result.error +
                QStringLiteral("\r\rFenster „%1“ jetzt öffnen?").arg(SettingsWindowPath(result.mend)),
            true);
    else if (!result.success && !result.cancelled && !result.error.isEmpty())
        ShowError(result.error);
    if (feedback) {
        feedback->report = form.publishReport();
        // The time covers the whole exec(), including the wait before the start, any questions and
        // the 55 ms close delay.
        feedback->milliseconds = clock.elapsed();
        feedback->openMend = openMend;
    }
    // What the run skipped (a page or picture with a refused name) is told, never dropped.
    if (!result.messages.isEmpty())
        ShowMessageOk(result.messages.join(QStringLiteral("\r\r")), MessageKind::Warning);
    return result;
}

} // namespace velmora
