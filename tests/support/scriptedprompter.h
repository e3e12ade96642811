#pragma once

#include "core/prompter.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

namespace velmora::test {

/// A prompter for tests: records every text it is shown or asked, answers from a script, and installs itself
/// as the calling thread's prompter for its lifetime. An unscripted question fails the test, and so do
/// answers left unused when it goes.
class ScriptedPrompter final : public Prompter
{
public:
    struct Record
    {
        QString kind; // "information", "warning", "error", "yesno", "yesnocancel", "text"
        QString caption;
        QString text;
    };
    using Reply = std::variant<bool, Answer, std::optional<QString>>;

    ScriptedPrompter();
    ~ScriptedPrompter() override;

    ScriptedPrompter& answer(bool yes);
    ScriptedPrompter& answer(Answer answer);
    ScriptedPrompter& answerText(std::optional<QString> text);

    const QList<Record>& records() const { return m_records; }
    /// Texts of every message and question, in order.
    QStringList texts() const;
    QString lastText() const;
    bool scriptUsedUp() const { return m_replies.isEmpty(); }
    void clear();

    void showMessage(MessageKind kind, const QString& caption, const QString& text) override;
    bool askYesNo(const QString& caption, const QString& text, bool warning) override;
    Answer askYesNoCancel(const QString& caption, const QString& text, Answer preselected) override;
    std::optional<QString> askText(const QString& caption, const QString& label, const QString& initial,
                                   int maxLength, const QString& emptyMessage) override;

private:
    Reply next(const QString& what);

    QList<Record> m_records;
    QList<Reply> m_replies;
    Prompter* m_previous;
};

} // namespace velmora::test
