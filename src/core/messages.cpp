/*
 * Sends every message box through the current prompter with the program's caption and a fixed
 * preselected answer, and turns raw error texts into what the user reads. The three-way
 * confirmation preselects Yes, while the three-way warning preselects Cancel. An error text that
 * reduces to empty shows no box at all.
 */
#include "core/messages.h"

#include "core/error.h"
#include "core/workspace.h"

namespace velmora {

QString MessageCaption()
{
    return QString::fromLatin1(ProductSiteAddress);
}

void ShowMessageOk(const QString& text, MessageKind kind)
{
    CurrentPrompter().showMessage(kind, MessageCaption(), text);
}

bool ConfirmYesNo(const QString& text, int)
{
    return CurrentPrompter().askYesNo(MessageCaption(), text, false);
}

Answer ConfirmYesNoCancel(const QString& text, int)
{
    return CurrentPrompter().askYesNoCancel(MessageCaption(), text, Answer::Yes);
}

bool WarnYesNo(const QString& caption, const QString& text)
{
    return CurrentPrompter().askYesNo(caption, text, true);
}

void WarnOk(const QString& caption, const QString& text)
{
    CurrentPrompter().showMessage(MessageKind::Warning, caption, text);
}

Answer WarnYesNoCancel(const QString& caption, const QString& text)
{
    return CurrentPrompter().askYesNoCancel(caption, text, Answer::Cancel);
}

QString UserErrorText(const QString& errorText)
{
    // A normal close is not an error, and the empty result makes ShowError show nothing.
    if (errorText == QLatin1String("Verbindung erfolgreich geschlossen"))
        return {};
    const auto socketError = [](int code) { return QStringLiteral("Socket Fehler # %1\r\n").arg(code); };
    const QString lower = errorText.toLower();
    // Socket errors 0 and 10054 must start exactly with "Socket Fehler # " plus the code and CRLF.
    // Both termination wordings are matched case-insensitively through the lowered copy, and all
    // of them read as an interrupted connection.
    if (errorText.startsWith(socketError(0)) || errorText.startsWith(socketError(10054)) ||
        lower.startsWith(QLatin1String("termination connection")) ||
        lower.startsWith(QLatin1String("terminating connection")))
        return QStringLiteral("Verbindung wurde unterbrochen");
    // A text starting with "Indexfehler" is reworded as a record that is already entered.
    if (errorText.startsWith(QLatin1String("Indexfehler")))
        return QStringLiteral("Datensatz ist schon eingetragen!");
    return errorText;
}

void ShowError(const QString& errorText)
{
    const QString text = UserErrorText(errorText);
    if (!text.isEmpty())
        ShowMessageOk(text, MessageKind::Error);
}

void ShowError(const std::exception& error)
{
    // The program's own errors carry their message as a QString, and any other exception's what()
    // is read as UTF-8.
    if (const auto* own = dynamic_cast<const VelmoraError*>(&error))
        ShowError(own->message());
    else
        ShowError(QString::fromUtf8(error.what()));
}

} // namespace velmora
