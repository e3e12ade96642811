#pragma once

#include <QSet>
#include <QString>
#include <QStringView>
#include <vector>

namespace velmora {

/// A placeholder prepared once: its text and the hash under which PlaceholderText finds it.
class Placeholder
{
public:
    explicit Placeholder(QStringView text);
    const QString& text() const { return m_text; }
    size_t hash() const { return m_hash; }
    /// Whether the text is a "{NAME}" token that the index of PlaceholderText can see.
    bool indexed() const { return m_indexed; }

private:
    QString m_text;
    size_t m_hash = 0;
    bool m_indexed = false;
};

/// A text under expansion. It keeps an index of where its "{NAME}" tokens are, so that the hundreds of
/// replacement passes of an expansion skip absent placeholders with a hash look-up and find present ones
/// without searching the text. Every replacement is literal and case-sensitive and continues behind the
/// inserted value; tokens that a replacement inserts or joins together are indexed, so later passes find them
/// exactly as a plain search would.
class PlaceholderText
{
public:
    explicit PlaceholderText(QString& text);

    /// False only when the placeholder is certainly absent.
    bool mayContain(const Placeholder& placeholder);
    /// Replaces the first or every occurrence; true when one was replaced.
    bool replace(const Placeholder& placeholder, const QString& value, bool all);
    /// Deletes from the first start marker through the first end marker when both are present in that order.
    void removeBlock(const Placeholder& start, const Placeholder& end);

    const QString& text() const { return m_text; }
    /// Direct access for changes this class does not offer; the index is rebuilt before its next use.
    QString& rawText();

private:
    struct Occurrence
    {
        qsizetype position;
        qsizetype length;
        size_t hash;
    };

    void reindexIfChanged();
    void noteHash(size_t hash);
    void reindex();
    /// Appends the tokens of text[from, to) to `found`.
    void collectTokens(qsizetype from, qsizetype to, std::vector<Occurrence>& found) const;
    /// Appends the tokens that may have formed around text placed (or deleted) at [from, to).
    void collectAround(qsizetype from, qsizetype to, std::vector<Occurrence>& found) const;
    bool matches(const Occurrence& occurrence, const Placeholder& placeholder) const;
    /// Replaces the ranges of the given occurrences (ascending) by `value` and brings the index up to date.
    void splice(const std::vector<size_t>& sites, const QString& value);
    bool replaceBySearch(const Placeholder& placeholder, const QString& value, bool all);

    QString& m_text;
    std::vector<Occurrence> m_occurrences; // ascending by position
    QSet<size_t> m_hashes;                 // of every token ever seen; a superset of those present
    /// One bit per hash of m_hashes (the hash's low bits): an expansion asks for hundreds of placeholders a
    /// page does not hold, and a clear bit answers most of them without the set.
    quint64 m_hashBits[16] = {};
    bool m_changed = false;
};

} // namespace velmora
