#pragma once

#include <QSet>
#include <QString>
#include <QStringView>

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

/// A text under expansion. It knows which "{NAME}" tokens the text may hold, so that the hundreds of
/// replacement passes of an expansion skip the absent placeholders without scanning the text. Every
/// replacement is literal and case-sensitive and continues behind the inserted value; tokens that a
/// replacement inserts or joins together are added to the index, so later passes still find them.
class PlaceholderText
{
public:
    explicit PlaceholderText(QString& text);

    /// False only when the placeholder is certainly absent.
    bool mayContain(const Placeholder& placeholder) const;
    /// Replaces the first or every occurrence; true when one was replaced.
    bool replace(const Placeholder& placeholder, const QString& value, bool all);
    /// Deletes from the first start marker through the first end marker when both are present in that order.
    void removeBlock(const Placeholder& start, const Placeholder& end);
    /// Deletes `length` characters at `position` and keeps the index right.
    void remove(qsizetype position, qsizetype length);

    const QString& text() const { return m_text; }
    /// Direct access for changes this class does not offer; call reindex() afterwards.
    QString& rawText() { return m_text; }
    void reindex();

private:
    void indexTokens(QStringView text);
    /// Indexes the tokens that may have formed around text placed (or deleted) at [from, to) of m_text.
    void indexAround(qsizetype from, qsizetype to);

    QString& m_text;
    QSet<size_t> m_tokens;
};

} // namespace velmora
