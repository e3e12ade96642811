/*
 * Prepares the meta tags block of generated pages and collects the automatic description and
 * keyword lists. `NormalizeMetaText` joins continuation lines onto their tag, and `MetaContent`
 * and `PageMetaTags` both read that normalised text. `AddWords` strips markup and punctuation from
 * a shop text, splits it on the list's separator and appends each new word that the `MetaFilter`
 * does not hold. The filter keeps its words case-folded and sorted, so a lookup is a binary
 * search. The finish functions and `FillAutomaticMetaTags` then put the collected lists into a
 * page.
 */
#include "generator/metatags.h"

#include "core/files.h"
#include "core/htmlescape.h"
#include "core/textfields.h"
#include "core/workspace.h"
#include "design/templatetext.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace velmora {

namespace {

const QString Crlf = QStringLiteral("\r\n");

/// One left-to-right pass, as a typed continuation is joined once.
QString ReplaceOnce(QString text, const QString& from, const QString& to)
{
    ReplaceText(text, from, to, true, false);
    return text;
}

// Kept characters stay in the word, Parting ones become the separator and so split words, and
// Dropped ones vanish without splitting anything.
enum class CharacterRole
{
    Kept,
    Parting,
    Dropped
};

/// What a character is to the words of a meta tag: "-+\\/;:.?!|=*" and line breaks part words, brackets,
/// quotes and signs such as "€" or "%" go.
CharacterRole WordCharacter(QChar c)
{
    switch (c.unicode()) {
    case u'-':
    case u'+':
    case u'\\':
    case u'/':
    case u';':
    case u':':
    case u'.':
    case u'?':
    case u'!':
    case u'|':
    case u'=':
    case u'*':
    case u'\r':
    case u'\n':
        return CharacterRole::Parting;
    case u'(':
    case u')':
    case u'{':
    case u'}':
    case u'[':
    case u']':
    case u'"':
    case u'^':
    case u'#':
    case u'\'':
    case u'$':
    case u'%':
    case u'&':
    case u'`':
    case u'_':
    case u'~':
    case u'\u00B0':
    case u'\u00B2':
    case u'\u20AC':
    case u'\u00A7':
    case u'\u00B4':
        return CharacterRole::Dropped;
    default:
        return CharacterRole::Kept;
    }
}

/// True when the word is one of the list's entries, the texts between its separators. Searched in place:
/// the list is asked once for every word of every product.
bool ListHolds(const QString& list, QStringView word, const QString& separator)
{
    const QStringView all(list);
    const qsizetype n = word.size();
    // A hit counts only when a separator or an end of the list bounds it on both sides. With list
    // "brot,rot," and word "rot", the hit at 1 follows "b" and is rejected; the next hit at 5
    // follows "," and is followed by ",", so the word is held.
    for (qsizetype at = IndexOfExact(all, word); at >= 0; at = IndexOfExact(all, word, at + 1)) {
        const bool starts = at == 0 || all.sliced(0, at).endsWith(separator);
        const bool ends = at + n == all.size() || all.sliced(at + n).startsWith(separator);
        if (starts && ends)
            return true;
    }
    return false;
}

/// The order of the meta filter's words: Qt compares without regard to case by folding, as the list is.
bool CaseInsensitiveLess(QStringView a, QStringView b)
{
    // `fromText` sorts with this comparator and `contains` searches with it too; the binary search
    // relies on both using the same order.
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

} // namespace

QString NormalizeMetaText(const QString& text)
{
    QStringList out;
    for (const QString& line : SplitLines(text.trimmed())) {
        const QString trimmed = line.trimmed();
        // A non-empty line that does not open a tag continues the last kept line. The first line,
        // empty lines and lines starting with "<" are kept as they are.
        if (!trimmed.isEmpty() && !trimmed.startsWith(u'<') && !out.isEmpty()) {
            QString joined = out.last() + u' ' + trimmed;
            // The replacements act on the whole joined line. For example, "<meta name=\"keywords\"
            // content=\"a," joined with "b\">" gives "content=\"a, b\">", which becomes
            // "content=\"a,b\">".
            joined = ReplaceOnce(joined, QStringLiteral("  "), QStringLiteral(" "));
            out.last() = ReplaceOnce(joined, QStringLiteral(", "), QStringLiteral(","));
        } else {
            out << line;
        }
    }
    QString result;
    for (const QString& line : out)
        result += line + Crlf;
    return result;
}

QString MetaContent(const QString& name, const QString& text)
{
    // The first line containing `name` anywhere qualifies, even when the name only appears inside
    // another tag's content value.
    for (const QString& line : SplitLines(NormalizeMetaText(text))) {
        if (!line.contains(name, Qt::CaseInsensitive))
            continue;
        const qsizetype content = line.indexOf(QLatin1String("content"), 0, Qt::CaseInsensitive);
        if (content < 0)
            continue;
        // The offset 7 skips the word "content". For `content="abc"`, `open` is the quote after
        // "=" and the result is "abc"; a line without a closing quote is skipped.
        const qsizetype open = line.indexOf(u'"', content + 7);
        const qsizetype close = open < 0 ? -1 : line.indexOf(u'"', open + 1);
        if (close >= 0)
            return line.mid(open + 1, close - open - 1);
    }
    return {};
}

QString PageMetaTags(const QString& metaTags)
{
    // Only a `<meta` tag that opens the line is examined, up to its first ">"; each matching line
    // is left out whole.
    static const QRegularExpression charsetTag(
        QStringLiteral("^\\s*<meta\\b[^>]*(\\bcharset\\s*=|\\bhttp-equiv\\s*=\\s*[\"']?\\s*content-type)"),
        QRegularExpression::CaseInsensitiveOption);
    QString result;
    for (const QString& line : SplitLines(NormalizeMetaText(metaTags))) {
        if (!charsetTag.match(line).hasMatch())
            result += line + Crlf;
    }
    // The generator tag goes last, after the CR LF of the final kept line, and has no line break
    // of its own.
    return result +
           QStringLiteral("<META NAME=\"generator\" CONTENT=\"%1\">").arg(QLatin1String(ProductSiteAddress));
}

MetaFilter MetaFilter::fromText(const QString& text)
{
    MetaFilter filter;
    for (const QString& line : SplitLines(text)) {
        const QString word = line.trimmed();
        if (!word.isEmpty()) {
            // The length is taken before folding, and `contains` compares the trimmed word against
            // it.
            filter.m_words.push_back(word.toCaseFolded());
            filter.m_longest = std::max(filter.m_longest, word.size());
        }
    }
    // Without this sort the `lower_bound` in `contains` would miss words.
    std::sort(filter.m_words.begin(), filter.m_words.end(), CaseInsensitiveLess);
    return filter;
}

MetaFilter MetaFilter::load(const QString& listsFolder)
{
    const QString path = MetaFilterFile(listsFolder);
    return QFileInfo(path).isFile() ? fromText(ReadTextFile(path)) : MetaFilter();
}

bool MetaFilter::contains(const QString& word) const
{
    // most words of a page are longer than any on the list
    const QStringView trimmed = QStringView(word).trimmed();
    // An empty filter has `m_longest` 0, so any non-empty word returns false here without a
    // search.
    if (trimmed.size() > m_longest)
        return false;
    const auto at = std::lower_bound(m_words.begin(), m_words.end(), trimmed, CaseInsensitiveLess);
    // `lower_bound` yields the first entry not less than the word; only an entry equal to it
    // without regard to case means a hit.
    return at != m_words.end() && at->compare(trimmed, Qt::CaseInsensitive) == 0;
}

QString MetaFilterFile(const QString& listsFolder)
{
    return listsFolder + QStringLiteral("/metafilter.dat");
}

void AddWords(int maxLength, QString& list, const QString& text, const QString& separator,
              const MetaFilter& filter)
{
    // The limit is checked only before adding, so the list can end longer than `maxLength`. With
    // 255 and a list of 250 characters, a 20-letter word plus separator still goes in (271), and
    // the words after it are refused.
    if (list.size() > maxLength)
        return;
    QString words = text.trimmed();
    // A text already present as a whole and followed by the separator, or equal to the list, is
    // not split again.
    if (words.isEmpty() || list == words || IndexOfExact(list, QString(words + separator)) >= 0)
        return;
    // For keywords every blank becomes a comma, so each word of the text becomes a keyword of its
    // own.
    if (separator == u",")
        words.replace(u' ', u',');
    words = HtmlToText(words, separator);
    ReplaceBraceGroups(words, separator);

    // One pass over the characters: those that part words become the separator, those that go are
    // dropped, and runs of separators or of blanks shrink to one.
    const QString doubled = separator + separator;
    QString cleaned;
    cleaned.reserve(words.size());
    // With separator ",", the characters "Rote,Äpfel,,2,kg!" become "Rote,Äpfel,2,kg,". The comma
    // is a Kept character, and the doubled-separator check removes the second one; "!" parts the
    // word, giving the final ",".
    for (const QChar c : std::as_const(words)) {
        switch (WordCharacter(c)) {
        case CharacterRole::Dropped:
            continue;
        case CharacterRole::Parting:
            cleaned += separator;
            break;
        case CharacterRole::Kept:
            if (c == u' ' && cleaned.endsWith(u' '))
                continue;
            cleaned += c;
            break;
        }
        if (!separator.isEmpty() && cleaned.endsWith(doubled))
            cleaned.chop(separator.size());
    }

    for (const QStringView part : QStringView(cleaned).split(separator)) {
        if (list.size() > maxLength)
            break;
        const QStringView word = part.trimmed();
        // The parts are trimmed before testing, so "2" and the empty part after a final separator
        // are skipped as words of at most one character.
        if (word.size() <= 1 || ListHolds(list, word, separator))
            continue;
        const QString text = word.toString();
        if (filter.contains(text))
            continue;
        list += text + separator;
    }
}

QString FinishDescriptions(const QString& list)
{
    QString text = list.trimmed();
    if (text.endsWith(u','))
        text.chop(1);
    // Descriptions are collected with " " as separator, so any ", " left from a source text
    // becomes a plain blank here.
    text.replace(QLatin1String(", "), QLatin1String(" "));
    return text;
}

QString FinishKeywords(const QString& list)
{
    // Keywords are not trimmed; only one final comma is removed.
    return list.endsWith(u',') ? list.chopped(1) : list;
}

void FillAutomaticMetaTags(QString& page, const QString& descriptions, const QString& keywords,
                           const QDate& date)
{
    FirstEach(
        page,
        {{QString::fromLatin1(AutomaticDate), date.toString(Qt::ISODate)},
         {QString::fromLatin1(AutomaticDescriptions), EscapeHtmlAttribute(FinishDescriptions(descriptions))},
         {QString::fromLatin1(AutomaticKeywords), EscapeHtmlAttribute(FinishKeywords(keywords))}});
}

} // namespace velmora
