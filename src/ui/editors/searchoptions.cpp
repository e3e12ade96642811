/*
 * Loads and saves the find and replace options in QSettings. The flags are stored as 1 or 0, and
 * the texts are stored as they are. Each of the two histories is kept in one string value, encoded
 * by EncodeHistory and decoded by DecodeHistory. PushHistory keeps a history free of duplicates,
 * newest first and capped at HistoryLength.
 */
#include "ui/editors/searchoptions.h"

#include "ui/settingskeys.h"

#include <QSettings>

#include <regex>

namespace velmora {

namespace {

const QString CrLf = QStringLiteral("\r\n");

// A missing key gives the fallback. A present key counts as true only when its string is exactly
// "1", so a stored "true" reads as false.
bool Flag(const QSettings& settings, QLatin1StringView key, bool fallback)
{
    const QVariant value = settings.value(key);
    return value.isValid() ? value.toString() == u"1" : fallback;
}

void SetFlag(QSettings& settings, QLatin1StringView key, bool on)
{
    settings.setValue(key, on ? 1 : 0);
}

} // namespace

SearchOptions LoadSearchOptions(const QSettings& settings)
{
    SearchOptions o;
    o.backwards = Flag(settings, settingskeys::SearchBackwards, false);
    o.caseSensitive = Flag(settings, settingskeys::SearchCaseSensitive, false);
    o.fromCaret = Flag(settings, settingskeys::SearchFromCaret, false);
    o.selectionOnly = Flag(settings, settingskeys::SearchSelectionOnly, false);
    o.textAtCaret = Flag(settings, settingskeys::SearchTextAtCaret, true);
    o.wholeWords = Flag(settings, settingskeys::SearchWholeWords, false);
    o.confirmation = Flag(settings, settingskeys::SearchConfirmation, true);
    o.regularExpression = Flag(settings, settingskeys::SearchRegularExpression, false);
    o.searchText = settings.value(settingskeys::SearchText).toString();
    o.replaceText = settings.value(settingskeys::ReplaceText).toString();
    o.searchHistory = DecodeHistory(settings.value(settingskeys::SearchTextHistory).toString());
    o.replaceHistory = DecodeHistory(settings.value(settingskeys::ReplaceTextHistory).toString());
    return o;
}

void SaveSearchOptions(QSettings& settings, const SearchOptions& o)
{
    SetFlag(settings, settingskeys::SearchBackwards, o.backwards);
    SetFlag(settings, settingskeys::SearchCaseSensitive, o.caseSensitive);
    SetFlag(settings, settingskeys::SearchFromCaret, o.fromCaret);
    SetFlag(settings, settingskeys::SearchSelectionOnly, o.selectionOnly);
    SetFlag(settings, settingskeys::SearchTextAtCaret, o.textAtCaret);
    SetFlag(settings, settingskeys::SearchWholeWords, o.wholeWords);
    SetFlag(settings, settingskeys::SearchConfirmation, o.confirmation);
    SetFlag(settings, settingskeys::SearchRegularExpression, o.regularExpression);
    settings.setValue(settingskeys::SearchText, o.searchText);
    settings.setValue(settingskeys::ReplaceText, o.replaceText);
    settings.setValue(settingskeys::SearchTextHistory, EncodeHistory(o.searchHistory));
    settings.setValue(settingskeys::ReplaceTextHistory, EncodeHistory(o.replaceHistory));
}

// An empty text is ignored. Otherwise any earlier copy is removed and the text goes to the front,
// so with a limit of 3, pushing "b" onto [a, b, c] gives [b, a, c].
void PushHistory(QStringList& history, const QString& text)
{
    if (text.isEmpty())
        return;
    history.removeAll(text);
    history.prepend(text);
    while (history.size() > HistoryLength)
        history.removeLast();
}

// The entries are joined with CRLF, and every CRLF is then turned into the character U+0001, which
// keeps the value on one line. A CRLF inside an entry is turned as well, so decoding splits that
// entry in two.
QString EncodeHistory(const QStringList& history)
{
    QString text = history.join(CrLf);
    text.replace(CrLf, QString(QChar(1)));
    return text;
}

// An empty value gives an empty list rather than one empty entry. Entries beyond HistoryLength are
// dropped when decoding.
QStringList DecodeHistory(const QString& stored)
{
    if (stored.isEmpty())
        return {};
    QString text = stored;
    text.replace(QChar(1), CrLf);
    QStringList history = text.split(CrLf);
    while (history.size() > HistoryLength)
        history.removeLast();
    return history;
}

// The pattern is compiled with std::wregex only to test it. An exception returns the message, and
// successful compilation returns nothing.
std::optional<QString> RegularExpressionProblem(const QString& pattern)
{
    // The editor searches with the C++ standard grammar, so the same engine decides what compiles.
    try {
        std::wregex expression(pattern.toStdWString(), std::regex_constants::ECMAScript);
    } catch (const std::regex_error&) {
        return QStringLiteral("Der reguläre Ausdruck '%1' ist ungültig.").arg(pattern);
    }
    return std::nullopt;
}

QString NotFoundMessage(const QString& searchText)
{
    return QStringLiteral("'%1' kann nicht gefunden werden").arg(searchText);
}

} // namespace velmora
