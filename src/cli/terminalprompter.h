#pragma once

#include "core/prompter.h"

namespace velmora {

/// Messages go to stderr; questions are answered by the `--yes` flag, never by waiting for input.
class TerminalPrompter final : public Prompter
{
public:
    explicit TerminalPrompter(bool assumeYes) : m_assumeYes(assumeYes) {}

    void showMessage(MessageKind kind, const QString& caption, const QString& text) override;
    bool askYesNo(const QString& caption, const QString& text, bool warning) override;
    Answer askYesNoCancel(const QString& caption, const QString& text, Answer preselected) override;
    std::optional<QString> askText(const QString& caption, const QString& label, const QString& initial,
                                   int maxLength, const QString& emptyMessage) override;

    /// True once an error message was shown; the command then ends with a non-zero status.
    bool errorShown() const { return m_errorShown; }

private:
    bool m_assumeYes;
    bool m_errorShown = false;
};

/// A progress bar on stderr.
class TerminalProgress final : public Progress
{
public:
    void setStep(const QString& text) override;
    void setItem(const QString& text) override;
    void setMaximum(int maximum) override;
    void setPosition(int position) override;

private:
    void draw();
    QString m_step;
    int m_maximum = 0;
    int m_position = 0;
};

} // namespace velmora
