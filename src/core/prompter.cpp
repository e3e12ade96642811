/*
 * Keeps one prompter per thread and lets a worker thread's questions be answered in the window's
 * thread. Each thread starts with the shared silent prompter; SetPrompter swaps the calling
 * thread's pointer. ThreadPrompter passes every call through run, which either calls the target
 * directly or queues it to the context's thread and blocks until the answer is set.
 */
#include "core/prompter.h"

#include <QDebug>
#include <QMetaObject>
#include <QThread>

namespace velmora {

namespace {

// Without a window nobody can answer, so every question gets the harmless answer and messages go to stderr.
class SilentPrompter final : public Prompter
{
public:
    void showMessage(MessageKind, const QString& caption, const QString& text) override
    {
        qWarning().noquote() << caption << text;
    }
    bool askYesNo(const QString&, const QString&, bool) override { return false; }
    Answer askYesNoCancel(const QString&, const QString&, Answer) override { return Answer::Cancel; }
    std::optional<QString> askText(const QString&, const QString&, const QString&, int,
                                   const QString&) override
    {
        return std::nullopt;
    }
};

// One instance shared by all threads; it keeps no state.
SilentPrompter g_silent;
// thread_local, so installing a prompter on one thread never changes what another thread asks
// through.
thread_local Prompter* g_current = &g_silent;

} // namespace

Prompter& CurrentPrompter()
{
    return *g_current;
}

Prompter* SetPrompter(Prompter* prompter)
{
    // The silent default is reported as nullptr, so passing the result back to SetPrompter
    // restores it.
    Prompter* previous = g_current == &g_silent ? nullptr : g_current;
    g_current = prompter ? prompter : &g_silent;
    return previous;
}

template <typename Ask> void ThreadPrompter::run(Ask&& ask)
{
    // Queuing with a blocking connection from the context's own thread would wait on itself, so
    // that case and a null context call directly. The lambdas capture locals by reference, which
    // works because the caller waits until the lambda has run.
    if (!m_context || m_context->thread() == QThread::currentThread())
        ask();
    else
        QMetaObject::invokeMethod(m_context, std::forward<Ask>(ask), Qt::BlockingQueuedConnection);
}

void ThreadPrompter::showMessage(MessageKind kind, const QString& caption, const QString& text)
{
    run([&] { m_target.showMessage(kind, caption, text); });
}

bool ThreadPrompter::askYesNo(const QString& caption, const QString& text, bool warning)
{
    bool answer = false;
    run([&] { answer = m_target.askYesNo(caption, text, warning); });
    return answer;
}

Answer ThreadPrompter::askYesNoCancel(const QString& caption, const QString& text, Answer preselected)
{
    Answer answer = Answer::Cancel;
    run([&] { answer = m_target.askYesNoCancel(caption, text, preselected); });
    return answer;
}

std::optional<QString> ThreadPrompter::askText(const QString& caption, const QString& label,
                                               const QString& initial, int maxLength,
                                               const QString& emptyMessage)
{
    std::optional<QString> answer;
    run([&] { answer = m_target.askText(caption, label, initial, maxLength, emptyMessage); });
    return answer;
}

} // namespace velmora
