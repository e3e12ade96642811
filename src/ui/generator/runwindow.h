#pragma once

#include "core/prompter.h"
#include "generator/generationrun.h"
#include "publish/publisher.h"

#include <QDialog>

#include <memory>

class QThread;
class QTimer;

namespace Ui {
class RunWindow;
}

namespace velmora {

class ShopSession;

/// Passes a worker's progress to the window's thread as queued signals.
class SignalProgress final : public QObject, public Progress
{
    Q_OBJECT
public:
    void setStep(const QString& text) override { emit step(text); }
    void setItem(const QString& text) override { emit item(text); }
    void setMaximum(int maximum) override { emit maximumChanged(maximum); }
    void setPosition(int position) override { emit positionChanged(position); }

signals:
    void step(const QString& text);
    void item(const QString& text);
    void maximumChanged(int maximum);
    void positionChanged(int position);
};

/// The run window: it starts the generation in a worker thread on its own copy of the shop session once it
/// is shown, shows the worker's progress, asks before cancelling and closes itself when the run is over.
/// Without `previewOnly` the same worker publishes the export afterwards.
class RunWindow final : public QDialog
{
    Q_OBJECT
public:
    RunWindow(const ShopSession& session, GenerationOptions options, QWidget* parent = nullptr);
    ~RunWindow() override;

    const GenerationResult& result() const { return m_result; }
    bool running() const { return m_running; }
    /// What the publish phase sent; empty for a preview.
    const PublishReport& publishReport() const { return m_publishReport; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void StartTimerTimer();
    void CancelBtnClick();
    void RunFinished();
    /// Runs in the worker after a successful generation.
    void PublishPhase();
    void ShowStep(const QString& text);
    void ShowItem(const QString& text);

    std::unique_ptr<Ui::RunWindow> ui;
    const ShopSession& m_windowSession;
    std::unique_ptr<ShopSession> m_session;
    GenerationOptions m_options;
    SignalProgress m_progress;
    ThreadPrompter m_prompter;
    std::unique_ptr<QThread> m_worker;
    QTimer* StartTimer;
    QTimer* CloseTimer;
    GenerationResult m_result;
    PublishReport m_publishReport;
    bool m_publishing = false;
    bool m_running = false;
    bool m_started = false;
};

/// What a run window's caller learns besides the generation's result.
struct RunFeedback
{
    /// What the publish phase sent; empty for a preview.
    PublishReport report;
    /// From the start of the generation to the end of the upload.
    qint64 milliseconds = 0;
    /// The run was refused for a setting and the user asked to open the window that mends it.
    bool openMend = false;
};

/// Runs the generation in the run window with the given caption and reports a failure with its message; a
/// refused setting comes with the offer to open its window (answered in `feedback`). The session is copied
/// for the worker; the window's own session is not touched.
GenerationResult RunGeneration(const ShopSession& session, const QString& caption,
                               const GenerationOptions& options, QWidget* parent,
                               RunFeedback* feedback = nullptr);

} // namespace velmora
