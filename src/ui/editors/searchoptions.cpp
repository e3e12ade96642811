#include "ui/editors/searchoptions.h"

#include <QSettings>

#include <regex>

namespace velmora {

namespace {

const QString CrLf = QStringLiteral("\r\n");

bool Flag(const QSettings& settings, const char* key, bool fallback)
{
    const QVariant value = settings.value(QLatin1String(key));
    return value.isValid() ? value.toString() == u"1" : fallback;
}

void SetFlag(QSettings& settings, const char* key, bool on)
{
    settings.setValue(QLatin1String(key), on ? 1 : 0);
}

} // namespace

SearchOptions LoadSearchOptions(const QSettings& settings)
{
    SearchOptions o;
    o.backwards = Flag(settings, "SearchBackwards", false);
    o.caseSensitive = Flag(settings, "SearchCaseSensitive", false);
    o.fromCaret = Flag(settings, "SearchFromCaret", false);
    o.selectionOnly = Flag(settings, "SearchSelectionOnly", false);
    o.textAtCaret = Flag(settings, "SearchTextAtCaret", true);
    o.wholeWords = Flag(settings, "SearchWholeWords", false);
    o.confirmation = Flag(settings, "SearchConfirmation", true);
    o.regularExpression = Flag(settings, "SearchRegularExpression", false);
    o.searchText = settings.value(QStringLiteral("SearchText")).toString();
    o.replaceText = settings.value(QStringLiteral("ReplaceText")).toString();
    o.searchHistory = DecodeHistory(settings.value(QStringLiteral("SearchTextHistory")).toString());
    o.replaceHistory = DecodeHistory(settings.value(QStringLiteral("ReplaceTextHistory")).toString());
    return o;
}

void SaveSearchOptions(QSettings& settings, const SearchOptions& o)
{
    SetFlag(settings, "SearchBackwards", o.backwards);
    SetFlag(settings, "SearchCaseSensitive", o.caseSensitive);
    SetFlag(settings, "SearchFromCaret", o.fromCaret);
    SetFlag(settings, "SearchSelectionOnly", o.selectionOnly);
    SetFlag(settings, "SearchTextAtCaret", o.textAtCaret);
    SetFlag(settings, "SearchWholeWords", o.wholeWords);
    SetFlag(settings, "SearchConfirmation", o.confirmation);
    SetFlag(settings, "SearchRegularExpression", o.regularExpression);
    settings.setValue(QStringLiteral("SearchText"), o.searchText);
    settings.setValue(QStringLiteral("ReplaceText"), o.replaceText);
    settings.setValue(QStringLiteral("SearchTextHistory"), EncodeHistory(o.searchHistory));
    settings.setValue(QStringLiteral("ReplaceTextHistory"), EncodeHistory(o.replaceHistory));
}

void PushHistory(QStringList& history, const QString& text)
{
    if (text.isEmpty())
        return;
    history.removeAll(text);
    history.prepend(text);
    while (history.size() > HistoryLength)
        history.removeLast();
}

QString EncodeHistory(const QStringList& history)
{
    QString text = history.join(CrLf);
    text.replace(CrLf, QString(QChar(1)));
    return text;
}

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
