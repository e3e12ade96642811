#include "core/prompter.h"

#include <QDebug>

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
    std::optional<QString> askText(const QString&, const QString&, const QString&, int, const QString&) override
    {
        return std::nullopt;
    }
};

SilentPrompter g_silent;
Prompter* g_current = &g_silent;

} // namespace

Prompter& CurrentPrompter()
{
    return *g_current;
}

Prompter* SetPrompter(Prompter* prompter)
{
    Prompter* previous = g_current == &g_silent ? nullptr : g_current;
    g_current = prompter ? prompter : &g_silent;
    return previous;
}

} // namespace velmora
