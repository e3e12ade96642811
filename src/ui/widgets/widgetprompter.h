#pragma once

#include "core/prompter.h"

class QWidget;

namespace velmora {

/// Message boxes with German buttons. Every message first brings a minimised program back, so that a
/// question never waits unseen in the task bar.
class WidgetPrompter final : public Prompter
{
public:
    void showMessage(MessageKind kind, const QString& caption, const QString& text) override;
    bool askYesNo(const QString& caption, const QString& text, bool warning) override;
    Answer askYesNoCancel(const QString& caption, const QString& text, Answer preselected) override;
    std::optional<QString> askText(const QString& caption, const QString& label, const QString& initial,
                                   int maxLength, const QString& emptyMessage) override;

    /// Restores the program's windows when they are minimised.
    static void RestoreApplication();
};

/// Takes a minimised window back to the state it had before, maximised included.
void RestoreWindow(QWidget* window);

} // namespace velmora
