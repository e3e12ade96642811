/*
 * Runs a shop generation on a worker thread behind a small modal window and closes the window once
 * the worker has ended. The constructor gives the worker its own copy of the session and wires the
 * progress signals to the labels and the bar. Showing the window arms a single-shot start timer,
 * and its slot starts the thread. The thread's finished signal leads to RunFinished, which arms a
 * short close timer that accepts the dialog. Cancelling only asks the worker to stop, so the
 * window stays until the worker is done. RunGeneration shows the window modally and reports a
 * failure afterwards.
 */
#include "ui/generator/tshopgeneratorform.h"

#include "ui_tshopgeneratorform.h"

#include "core/messages.h"
#include "db/shopdatabase.h"
#include "design/shopsession.h"

#include <QApplication>
#include <QCloseEvent>
#include <QThread>
#include <QTimer>

namespace velmora {

TShopGeneratorForm::TShopGeneratorForm(const ShopSession& session, GenerationOptions options, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TShopGeneratorForm>()), m_session(session.copyForWorker()),
      m_options(std::move(options)), m_prompter(CurrentPrompter(), this), StartTimer(new QTimer(this)),
      CloseTimer(new QTimer(this))
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Without a close button the title bar offers no way out while the worker runs; closeEvent and
    // reject cover the other ways.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setFixedSize(sizeHint().expandedTo(QSize(460, 150)));
    StartTimer->setSingleShot(true);
    // The worker starts 100 ms after the window is shown, or 1000 ms after if the active window is
    // minimised.
    StartTimer->setInterval(
        QApplication::activeWindow() && QApplication::activeWindow()->isMinimized() ? 1000 : 100);
    CloseTimer->setSingleShot(true);
    CloseTimer->setInterval(55);
    connect(StartTimer, &QTimer::timeout, this, &TShopGeneratorForm::StartTimerTimer);
    // The dialog is accepted whether the run succeeded, failed or was cancelled; the caller reads
    // the outcome from result().
    connect(CloseTimer, &QTimer::timeout, this, [this] { done(QDialog::Accepted); });
    connect(ui->CancelBtn, &QPushButton::clicked, this, &TShopGeneratorForm::CancelBtnClick);
    // SignalProgress emits from the worker thread while these widgets live in the window's thread,
    // so Qt queues these connections.
    connect(&m_progress, &SignalProgress::step, ui->KategorieEdit, &QLineEdit::setText);
    connect(&m_progress, &SignalProgress::item, ui->ProduktEdit, &QLineEdit::setText);
    connect(&m_progress, &SignalProgress::maximumChanged, ui->ProgressBar, &QProgressBar::setMaximum);
    connect(&m_progress, &SignalProgress::positionChanged, ui->ProgressBar, &QProgressBar::setValue);
}

TShopGeneratorForm::~TShopGeneratorForm()
{
    // The worker's lambda uses this window's members, so the destructor asks it to stop and waits
    // before those members go.
    if (m_worker) {
        m_progress.requestCancel();
        m_worker->wait();
    }
}

void TShopGeneratorForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // m_started keeps a second show from starting another run.
    if (!m_running && !m_started)
        StartTimer->start();
}

void TShopGeneratorForm::StartTimerTimer()
{
    if (m_running || m_started)
        return;
    m_started = true;
    m_running = true;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_worker.reset(QThread::create([this] {
        // m_prompter, built with the current prompter and this window, is held by the scoped guard
        // for the whole run.
        const ScopedPrompter asksTheWindow(m_prompter);
        m_result = GenerateShop(*m_session, m_progress, m_options);
        // the worker's connection must not outlive its thread
        CloseShopDatabases();
    }));
    connect(m_worker.get(), &QThread::finished, this, &TShopGeneratorForm::RunFinished);
    m_worker->start();
}

void TShopGeneratorForm::CancelBtnClick()
{
    if (!m_running)
        return;
    if (WarnYesNo(QStringLiteral("Vorgang abbrechen"),
                  QStringLiteral("Generierung soll abgebrochen werden!\r\rSind Sie sicher?"))) {
        // Disabling the button keeps the question from being asked again while the worker winds
        // down.
        ui->CancelBtn->setEnabled(false);
        m_progress.requestCancel();
    }
}

void TShopGeneratorForm::RunFinished()
{
    // finished is delivered queued to this thread and can arrive before the thread has fully
    // ended; waiting first makes the reset safe.
    m_worker->wait();
    m_worker.reset();
    m_running = false;
    QApplication::restoreOverrideCursor();
    CloseTimer->start();
}

void TShopGeneratorForm::closeEvent(QCloseEvent* event)
{
    if (m_running)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void TShopGeneratorForm::reject()
{
    // Escape means "Abbruch": the question first, and the window closes only once the run has ended.
    if (m_running)
        CancelBtnClick();
    else
        QDialog::reject();
}

GenerationResult RunGeneration(const ShopSession& session, const QString& caption,
                               const GenerationOptions& options, QWidget* parent)
{
    TShopGeneratorForm form(session, options, parent);
    form.setWindowTitle(caption);
    form.exec();
    const GenerationResult result = form.result();
    // A cancelled run and a failure without a message are not reported.
    if (!result.success && !result.cancelled && !result.error.isEmpty())
        ShowError(result.error);
    return result;
}

} // namespace velmora
