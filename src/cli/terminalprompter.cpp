/*
 * Implements the terminal Prompter and Progress. Every message, question and progress line goes to
 * stderr, and questions are answered from m_assumeYes without reading input. TerminalProgress
 * redraws one line in place on each setStep, setMaximum or setPosition.
 */
#include "cli/terminalprompter.h"

#include "core/textfields.h"

#include <cstdio>

namespace velmora {

namespace {

void Print(const QString& text)
{
    std::fputs(text.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
}

QString OneBlock(const QString& text)
{
    // Normalises line breaks and trims, so dialog text prints as one block without leading or
    // trailing blank lines.
    return WithLfBreaks(text).trimmed();
}

} // namespace

void TerminalPrompter::showMessage(MessageKind kind, const QString&, const QString& text)
{
    // Remembers that an error was shown; errorShown reports it afterwards.
    if (kind == MessageKind::Error)
        m_errorShown = true;
    const char* prefix = kind == MessageKind::Error     ? "Fehler: "
                         : kind == MessageKind::Warning ? "Warnung: "
                                                        : "";
    Print(QString::fromUtf8(prefix) + OneBlock(text));
}

bool TerminalPrompter::askYesNo(const QString&, const QString& text, bool)
{
    // The warning argument is ignored; the answer is always m_assumeYes.
    Print(OneBlock(text) + (m_assumeYes ? QStringLiteral(" -> Ja (--yes)")
                                        : QStringLiteral(" -> Nein (mit --yes bestätigen)")));
    return m_assumeYes;
}

Answer TerminalPrompter::askYesNoCancel(const QString&, const QString& text, Answer)
{
    Print(OneBlock(text) + (m_assumeYes ? QStringLiteral(" -> Ja (--yes)") : QStringLiteral(" -> Abbruch")));
    // Never answers No: without assumeYes the answer is Cancel, whatever was preselected.
    return m_assumeYes ? Answer::Yes : Answer::Cancel;
}

std::optional<QString> TerminalPrompter::askText(const QString&, const QString& label, const QString&, int,
                                                 const QString&)
{
    Print(OneBlock(label) + QStringLiteral(" -> Abbruch (keine Eingabe auf der Kommandozeile)"));
    // Text input is never possible here, so callers such as AskCategoryName always see a cancel.
    return std::nullopt;
}

void TerminalProgress::setStep(const QString& text)
{
    m_step = text;
    draw();
}

// Item texts are not shown; only the step text appears beside the bar.
void TerminalProgress::setItem(const QString&) {}

void TerminalProgress::setMaximum(int maximum)
{
    m_maximum = maximum;
    draw();
}

void TerminalProgress::setPosition(int position)
{
    m_position = position;
    draw();
}

void TerminalProgress::draw()
{
    constexpr int width = 30;
    // Fills width*position/maximum cells, capped at 30. For example, position 5 of 20 gives 7 '#'
    // and 23 '.', and a maximum of 0 gives an empty bar.
    const int filled = m_maximum > 0 ? std::min(width, m_position * width / m_maximum) : 0;
    const QString bar = QString(filled, QLatin1Char('#')) + QString(width - filled, QLatin1Char('.'));
    // \r returns to the start of the line, and \033[K clears what remains of a longer previous
    // text.
    std::fprintf(stderr, "\r[%s] %s\033[K", bar.toUtf8().constData(), m_step.toUtf8().constData());
    // A finished bar ends its line, so later output starts below it.
    if (m_maximum > 0 && m_position >= m_maximum)
        std::fputc('\n', stderr);
    std::fflush(stderr);
}

} // namespace velmora
