/*
 * Implements a test prompter that replays queued replies in order. The answer methods append to a
 * first-in, first-out script. Each message or question first appends a Record of its kind, caption
 * and text; each question then takes the next reply through next(). A reply whose type does not
 * fit the question is converted where it can be (a bool becomes Yes or No); otherwise it falls
 * back to a negative answer. Construction installs the object through SetPrompter and keeps the
 * prompter it replaced; destruction reinstates that one.
 */
#include "support/scriptedprompter.h"

#include <QTest>

namespace velmora::test {

ScriptedPrompter::ScriptedPrompter() : m_previous(SetPrompter(this)) {}

ScriptedPrompter::~ScriptedPrompter()
{
    SetPrompter(m_previous);
    // An answer nobody asked for means the code under test skipped a question it should have asked.
    if (!m_replies.isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("%1 scripted answer(s) left unused").arg(m_replies.size())),
                     __FILE__, __LINE__);
}

ScriptedPrompter& ScriptedPrompter::answer(bool yes)
{
    m_replies.append(Reply(yes));
    return *this;
}

ScriptedPrompter& ScriptedPrompter::answer(Answer value)
{
    m_replies.append(Reply(value));
    return *this;
}

ScriptedPrompter& ScriptedPrompter::answerText(std::optional<QString> text)
{
    m_replies.append(Reply(std::move(text)));
    return *this;
}

QStringList ScriptedPrompter::texts() const
{
    QStringList result;
    for (const Record& record : m_records)
        result.append(record.text);
    return result;
}

QString ScriptedPrompter::lastText() const
{
    return m_records.isEmpty() ? QString() : m_records.last().text;
}

void ScriptedPrompter::clear()
{
    m_records.clear();
    m_replies.clear();
}

ScriptedPrompter::Reply ScriptedPrompter::next(const QString& what)
{
    if (m_replies.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unscripted question: ") + what), __FILE__, __LINE__);
        // The failure is already logged, but false still goes through the variant checks of the
        // caller and ends as a negative answer: false for askYesNo, No for askYesNoCancel and
        // std::nullopt for askText.
        return Reply(false);
    }
    return m_replies.takeFirst();
}

void ScriptedPrompter::showMessage(MessageKind kind, const QString& caption, const QString& text)
{
    static const char* names[] = {"information", "warning", "error"};
    // The kind names are the strings listed beside Record::kind, so tests compare against plain
    // text.
    m_records.append({QString::fromLatin1(names[int(kind)]), caption, text});
}

bool ScriptedPrompter::askYesNo(const QString& caption, const QString& text, bool)
{
    m_records.append({QStringLiteral("yesno"), caption, text});
    const Reply reply = next(text);
    if (const bool* yes = std::get_if<bool>(&reply))
        return *yes;
    if (const Answer* a = std::get_if<Answer>(&reply))
        return *a == Answer::Yes;
    // Only a text reply gets here, and it counts as No.
    return false;
}

Answer ScriptedPrompter::askYesNoCancel(const QString& caption, const QString& text, Answer)
{
    m_records.append({QStringLiteral("yesnocancel"), caption, text});
    const Reply reply = next(text);
    if (const Answer* a = std::get_if<Answer>(&reply))
        return *a;
    if (const bool* yes = std::get_if<bool>(&reply))
        return *yes ? Answer::Yes : Answer::No;
    return Answer::Cancel;
}

std::optional<QString> ScriptedPrompter::askText(const QString& caption, const QString& label, const QString&,
                                                 int, const QString&)
{
    m_records.append({QStringLiteral("text"), caption, label});
    const Reply reply = next(label);
    if (const auto* text = std::get_if<std::optional<QString>>(&reply))
        return *text;
    return std::nullopt;
}

} // namespace velmora::test
