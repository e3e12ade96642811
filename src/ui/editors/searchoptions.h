#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QSettings;

namespace velmora {

// Find and replace of the HTML text editor without its windows: the options kept in the settings file,
// the histories, and the check of a regular expression. No widget header here.

/// The options of find and replace; they live for the program's run and are kept in the settings file.
struct SearchOptions
{
    bool backwards = false;
    bool caseSensitive = false;
    bool fromCaret = false;
    bool selectionOnly = false;
    bool textAtCaret = true;
    bool wholeWords = false;
    bool confirmation = true;
    bool regularExpression = false;
    QString searchText;
    QString replaceText;
    QStringList searchHistory; ///< newest first
    QStringList replaceHistory;
};

/// Reads the options from the current group of `settings`; a flag is on only when stored as 1.
SearchOptions LoadSearchOptions(const QSettings& settings);
void SaveSearchOptions(QSettings& settings, const SearchOptions& options);

/// A history holds at most this many texts.
inline constexpr int HistoryLength = 10;
/// Puts `text` on top of the history, dropping an older equal entry and the oldest beyond the limit.
void PushHistory(QStringList& history, const QString& text);
/// In memory a history is one text with CR LF between entries; in the settings file every CR LF becomes
/// the character 1, so the entry stays on one line.
QString EncodeHistory(const QStringList& history);
QStringList DecodeHistory(const QString& stored);

/// The German message for a regular expression that does not compile; nothing when it compiles.
std::optional<QString> RegularExpressionProblem(const QString& pattern);

/// The message when the text is not found.
QString NotFoundMessage(const QString& searchText);

} // namespace velmora
