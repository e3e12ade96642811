#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <optional>

namespace velmora {

enum class MessageKind
{
    Information,
    Warning,
    Error
};
enum class Answer
{
    Yes,
    No,
    Cancel
};

/// How logic talks to the user. The desktop program answers with message boxes, the command line with flags,
/// tests with a script. Every question that can destroy something preselects the harmless answer.
class Prompter
{
public:
    virtual ~Prompter() = default;

    virtual void showMessage(MessageKind kind, const QString& caption, const QString& text) = 0;
    /// Yes/No question; `warning` picks the warning icon. No is preselected.
    virtual bool askYesNo(const QString& caption, const QString& text, bool warning) = 0;
    /// Yes/No/Cancel question with the given preselected answer.
    virtual Answer askYesNoCancel(const QString& caption, const QString& text, Answer preselected) = 0;
    /// One line of text; nullopt when the user cancels. With an `emptyMessage`, an entry that is empty after
    /// trimming is refused with that message where the prompter can keep its dialog open.
    virtual std::optional<QString> askText(const QString& caption, const QString& label,
                                           const QString& initial, int maxLength,
                                           const QString& emptyMessage = QString()) = 0;
};

/// Reports long work. Implementations must be safe to call from a worker thread.
class Progress
{
public:
    virtual ~Progress() = default;

    virtual void setStep(const QString& text) = 0;
    virtual void setItem(const QString& text) = 0;
    virtual void setMaximum(int maximum) = 0;
    virtual void setPosition(int position) = 0;
    bool cancelRequested() const { return m_cancel.load(); }
    void requestCancel() { m_cancel.store(true); }

private:
    std::atomic_bool m_cancel{false};
};

/// A progress that shows nothing; for callers that have no window.
class SilentProgress final : public Progress
{
public:
    void setStep(const QString&) override {}
    void setItem(const QString&) override {}
    void setMaximum(int) override {}
    void setPosition(int) override {}
};

/// The calling thread's prompter; a silent one that answers No/Cancel until the thread installs its own.
/// Each thread has its own: the window's thread asks with message boxes, a run's worker thread installs a
/// ThreadPrompter that hands each question to the window's thread.
Prompter& CurrentPrompter();
/// Installs a prompter (not owned) for the calling thread and returns the previous one; nullptr restores the
/// silent default.
Prompter* SetPrompter(Prompter* prompter);

/// Installs a prompter for the calling thread for the lifetime of the guard.
class ScopedPrompter
{
public:
    explicit ScopedPrompter(Prompter& prompter) : m_previous(SetPrompter(&prompter)) {}
    ~ScopedPrompter() { SetPrompter(m_previous); }
    ScopedPrompter(const ScopedPrompter&) = delete;
    ScopedPrompter& operator=(const ScopedPrompter&) = delete;

private:
    Prompter* m_previous;
};

/// Hands every question to `target` in the thread of `context` and waits for the answer, so a worker
/// thread can ask the user through the window's prompter. Called in the context's own thread it asks
/// directly. The context must outlive every question.
class ThreadPrompter final : public Prompter
{
public:
    ThreadPrompter(Prompter& target, QObject* context) : m_target(target), m_context(context) {}

    void showMessage(MessageKind kind, const QString& caption, const QString& text) override;
    bool askYesNo(const QString& caption, const QString& text, bool warning) override;
    Answer askYesNoCancel(const QString& caption, const QString& text, Answer preselected) override;
    std::optional<QString> askText(const QString& caption, const QString& label, const QString& initial,
                                   int maxLength, const QString& emptyMessage = QString()) override;

private:
    template <typename Ask> void run(Ask&& ask);

    Prompter& m_target;
    QObject* m_context;
};

} // namespace velmora
