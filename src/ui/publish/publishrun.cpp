/*
 * Runs the publish phase of a generation run on a worker thread. It lists every file under the
 * shop's export folder, then builds a Publisher from the stored publish settings and the password
 * kept in the password store. It connects and tests, sends the files, and then deals with stale
 * ones. A wrapping prompter holds back the first error message so that it becomes the outcome's
 * error instead of a dialog, and the settings dialog is offered at most once through the hooks.
 */
#include "ui/publish/publishrun.h"

#include "core/prompter.h"
#include "core/workspace.h"
#include "design/shopsession.h"
#include "publish/passwordstore.h"
#include "publish/uploadmirror.h"
#include "ui/generator/runwindow.h"

#include <QDir>

#include <memory>

namespace velmora {

namespace {

/// Passes questions and warnings on, but keeps an error back: it becomes the message of the failed run,
/// which the window shows once the run is over.
class KeepErrorPrompter final : public Prompter
{
public:
    explicit KeepErrorPrompter(Prompter& target) : m_target(target) {}

    QString error;

    void showMessage(MessageKind kind, const QString& caption, const QString& text) override
    {
        // Only the first error is kept. Later errors go on to the target as ordinary messages, so
        // the outcome names the cause that came first.
        if (kind == MessageKind::Error && error.isEmpty())
            error = text;
        else
            m_target.showMessage(kind, caption, text);
    }
    bool askYesNo(const QString& caption, const QString& text, bool warning) override
    {
        return m_target.askYesNo(caption, text, warning);
    }
    Answer askYesNoCancel(const QString& caption, const QString& text, Answer preselected) override
    {
        return m_target.askYesNoCancel(caption, text, preselected);
    }
    std::optional<QString> askText(const QString& caption, const QString& label, const QString& initial,
                                   int maxLength, const QString& emptyMessage) override
    {
        return m_target.askText(caption, label, initial, maxLength, emptyMessage);
    }

private:
    Prompter& m_target;
};

// The publisher takes settings and password when it is built, so it is built again after the
// settings dialog to see what was saved there.
std::unique_ptr<Publisher> MakePublisher(ShopSession& session, Progress& progress, Prompter& prompter)
{
    const ShopLocation& shop = session.shop();
    PasswordStore store(ProgramFolder());
    return std::make_unique<Publisher>(LoadPublishSettings(session.database(), shop.folder),
                                       store.password(ShopPasswordKey(shop.folder, store)),
                                       PublishPaths{shop.exportFolder(), shop.ftpMirrorFolder()},
                                       DefaultTrustFiles(ProgramFolder()), prompter, progress);
}

} // namespace

PublishOutcome PublishExport(ShopSession& session, Progress& progress, Prompter& prompter,
                             const PublishHooks& hooks)
{
    PublishOutcome outcome;
    KeepErrorPrompter keepError(prompter);
    const QString exportFolder = session.shop().exportFolder();

    hooks.setCaption(QStringLiteral("Ermittle Exportdaten..."));
    progress.setStep(QStringLiteral("Exportverzeichnis wird gelesen..."));
    progress.setItem(QString());
    // The callback's return value asks the listing to stop when cancel was requested; the same
    // flag is checked again right after the listing ends.
    const QStringList files =
        ListFilesRecursive(exportFolder, [&](const QString& folder, const QString& name) {
            progress.setStep(QDir::toNativeSeparators(folder));
            progress.setItem(name);
            return progress.cancelRequested();
        });
    // A cancelled listing returns success false with an empty error, so no failure message
    // follows.
    if (progress.cancelRequested())
        return outcome;

    hooks.setCaption(QStringLiteral("Daten werden übertragen..."));
    progress.setStep(QStringLiteral("Verbinde..."));
    progress.setItem(QString());
    std::unique_ptr<Publisher> publisher = MakePublisher(session, progress, keepError);
    // Incomplete settings or a failed check open the dialog once; after OK the check decides. A refused
    // certificate or host key is no matter of the settings: the run fails with it.
    if (CheckSettings(LoadPublishSettings(session.database())) || !publisher->ConnectAndTest()) {
        bool connected = false;
        // After OK the publisher is rebuilt and tested once more; a second failure ends the run
        // with the kept error and no further dialog.
        if (!progress.cancelRequested() && keepError.error.isEmpty() && hooks.askSettings()) {
            publisher = MakePublisher(session, progress, keepError);
            connected = publisher->ConnectAndTest();
        }
        if (!connected) {
            outcome.error = keepError.error;
            return outcome;
        }
    }
    // Stale files are handled only when every upload succeeded, because the && stops early; the
    // report is taken in both cases.
    outcome.success = publisher->UploadFiles(files) && publisher->RemoveStaleFiles();
    outcome.report = publisher->report();
    if (!outcome.success)
        outcome.error = keepError.error;
    return outcome;
}

// Only previewOnly is set here; every other generation option keeps its default.
GenerationResult PublishShop(const ShopSession& session, QWidget* parent, RunFeedback* feedback)
{
    GenerationOptions options;
    options.previewOnly = false;
    return RunGeneration(session, QStringLiteral("Generiere Daten..."), options, parent, feedback);
}

} // namespace velmora
