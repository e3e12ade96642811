#pragma once

#include <QDate>
#include <QSet>
#include <QString>

#include <vector>

namespace velmora {

// The meta tags block of generated pages: a text the shop owner keeps per shop, homepage and category, one
// tag per line, with placeholders the run fills on every page.

inline constexpr const char* AutomaticDescriptions = "{AUTOMATIC_DESCRIPTIONS}";
inline constexpr const char* AutomaticKeywords = "{AUTOMATIC_KEYWORDS}";
inline constexpr const char* AutomaticDate = "{AUTOMATIC_DATE}";
/// The character set the meta tags editor offers first: pages are written in UTF-8.
inline constexpr const char* DefaultMetaCharset = "charset=utf-8";

/// Trims the text and joins every line that does not begin with "<" to the tag before it; lines end in CR LF.
QString NormalizeMetaText(const QString& text);
/// The value between the first two double quotes after "content" in the first line that names `name`
/// (both without regard to case); empty when no line qualifies.
QString MetaContent(const QString& name, const QString& text);

/// The text that fills "{METATAGS}": the normalised meta tags without a content-type or charset tag (every
/// page declares UTF-8 itself, and a second declaration could contradict it), with the generator tag added.
QString PageMetaTags(const QString& metaTags);

/// Words never taken as automatic descriptions or keywords, from "metafilter.dat" of the lists folder.
class MetaFilter
{
public:
    static MetaFilter fromText(const QString& text);
    /// An empty filter when the file does not exist.
    static MetaFilter load(const QString& listsFolder);
    /// True when a line of the list is the word, without regard to case.
    bool contains(const QString& word) const;
    bool isEmpty() const { return m_words.empty(); }

private:
    /// Case-folded and sorted without regard to case: asked for every word of every page, the short list is
    /// searched in place, with no folded copy and no hash of the word.
    std::vector<QString> m_words;
    /// The longest word of the list: folding keeps a text's length, so a longer word is never in it.
    qsizetype m_longest = 0;
};

QString MetaFilterFile(const QString& listsFolder);

/// Adds the words of a shop text (HTML allowed) to an automatic word list: descriptions with " " as
/// separator and 255 as limit, keywords with "," and 1024. Words of one character, filtered words and words
/// the list holds already are left out; adding stops once the list is longer than `maxLength`.
void AddWords(int maxLength, QString& list, const QString& text, const QString& separator,
              const MetaFilter& filter);

/// The collected lists as they go into a page: descriptions trimmed, without a final "," and with ", "
/// turned into " "; keywords without a final ",".
QString FinishDescriptions(const QString& list);
QString FinishKeywords(const QString& list);

/// Fills the first "{AUTOMATIC_DATE}" with the date as "YYYY-MM-DD" and the first "{AUTOMATIC_DESCRIPTIONS}"
/// and "{AUTOMATIC_KEYWORDS}" with the collected lists, finished and escaped for the attribute they stand in.
void FillAutomaticMetaTags(QString& page, const QString& descriptions, const QString& keywords,
                           const QDate& date);

} // namespace velmora
