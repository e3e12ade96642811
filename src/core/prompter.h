#pragma once

#include <QString>

#include <atomic>
#include <optional>

namespace velmora {

enum class MessageKind { Information, Warning, Error };
enum class Answer { Yes, No, Cancel };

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
    virtual std::optional<QString> askText(const QString& caption, const QString& label, const QString& initial,
                                           int maxLength, const QString& emptyMessage = QString()) = 0;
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

/// The process-wide prompter; a silent one that answers No/Cancel until the program installs its own.
Prompter& CurrentPrompter();
/// Installs a prompter (not owned) and returns the previous one; nullptr restores the silent default.
Prompter* SetPrompter(Prompter* prompter);

} // namespace velmora
