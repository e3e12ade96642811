/*
 * Keeps a sorted index of the "{NAME}" tokens of a caller-owned string, so that repeated
 * replacements skip absent placeholders cheaply and find present ones without searching.
 * Placeholder hashes its text once with the same function the index uses, and PlaceholderText
 * records each token's position, length and hash, plus every hash seen in a set and a 1024-bit
 * filter. Indexed replacements splice the text and rescan only the windows around the inserted
 * values. Other placeholders fall back to a plain search and a full rebuild, and edits made
 * through rawText are indexed on the next lookup.
 */
#include "design/placeholdertext.h"

#include "core/textfields.h"

#include <QHashFunctions>
#include <algorithm>

namespace velmora {

namespace {

inline bool IsNameChar(QChar c)
{
    const char16_t u = c.unicode();
    // Only ASCII letters, digits and underscore count, so "{A-B}" never enters the index.
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_';
}

inline size_t TokenHash(QStringView token)
{
    // A fixed seed gives a Placeholder and an indexed token of the same text the same hash.
    return qHash(token, 0);
}

} // namespace

Placeholder::Placeholder(QStringView text) : m_text(text.toString()), m_hash(TokenHash(text))
{
    // "{}" is too short and "{A-B}" fails the loop, so both are searched for rather than looked
    // up; "{A}" is indexed.
    m_indexed = m_text.size() >= 3 && m_text.front() == u'{' && m_text.back() == u'}';
    for (qsizetype i = 1; m_indexed && i + 1 < m_text.size(); ++i)
        m_indexed = IsNameChar(m_text.at(i));
}

// Only a reference is held, so the string must outlive this object; the index is built now.
PlaceholderText::PlaceholderText(QString& text) : m_text(text)
{
    reindex();
}

QString& PlaceholderText::rawText()
{
    // The text is marked as changed before the reference is handed out, since edits made through
    // it cannot be seen.
    m_changed = true;
    return m_text;
}

void PlaceholderText::reindexIfChanged()
{
    if (m_changed)
        reindex();
}

void PlaceholderText::reindex()
{
    // The hash set and the filter are not cleared, so they keep the hashes of tokens that are
    // gone; mayContain may then wrongly say yes, but never wrongly say no.
    m_changed = false;
    m_occurrences.clear();
    collectTokens(0, m_text.size(), m_occurrences);
    for (const Occurrence& o : m_occurrences)
        noteHash(o.hash);
}

void PlaceholderText::noteHash(size_t hash)
{
    m_hashes.insert(hash);
    // Bits 6 to 9 of the hash pick one of the 16 words and the low 6 bits pick the bit: hash 453
    // sets bit 5 of word 7.
    m_hashBits[(hash >> 6) & 15] |= quint64(1) << (hash & 63);
}

void PlaceholderText::collectTokens(qsizetype from, qsizetype to, std::vector<Occurrence>& found) const
{
    const QStringView text = QStringView(m_text).left(to);
    qsizetype open = text.indexOf(u'{', from);
    while (open >= 0) {
        qsizetype i = open + 1;
        while (i < text.size() && IsNameChar(text.at(i)))
            ++i;
        if (i < text.size() && text.at(i) == u'}' && i > open + 1)
            found.push_back({open, i - open + 1, TokenHash(text.mid(open, i - open + 1))});
        // Resuming at the character that ended the name lets "{{A}" skip the first brace and find
        // "{A}" from the second.
        open = text.indexOf(u'{', i);
    }
}

void PlaceholderText::collectAround(qsizetype from, qsizetype to, std::vector<Occurrence>& found) const
{
    // A token that did not exist before must touch the changed range; it cannot reach past the name
    // characters on either side, so that window is all there is to look at.
    qsizetype left = from;
    while (left > 0 && IsNameChar(m_text.at(left - 1)))
        --left;
    if (left > 0 && m_text.at(left - 1) == u'{')
        --left;
    qsizetype right = to;
    while (right < m_text.size() && IsNameChar(m_text.at(right)))
        ++right;
    if (right < m_text.size() && m_text.at(right) == u'}')
        ++right;
    collectTokens(left, right, found);
}

bool PlaceholderText::matches(const Occurrence& occurrence, const Placeholder& placeholder) const
{
    // The hash and the length rule out most candidates before the text itself is compared, which
    // settles hash collisions.
    return occurrence.hash == placeholder.hash() && occurrence.length == placeholder.text().size() &&
           QStringView(m_text).mid(occurrence.position, occurrence.length) == placeholder.text();
}

bool PlaceholderText::mayContain(const Placeholder& placeholder)
{
    reindexIfChanged();
    if (!placeholder.indexed())
        return true;
    const size_t hash = placeholder.hash();
    return (m_hashBits[(hash >> 6) & 15] & (quint64(1) << (hash & 63))) != 0 && m_hashes.contains(hash);
}

bool PlaceholderText::replace(const Placeholder& placeholder, const QString& value, bool all)
{
    if (!mayContain(placeholder))
        return false;
    if (!placeholder.indexed())
        return replaceBySearch(placeholder, value, all);
    std::vector<size_t> sites;
    // The index is ascending, so the sites are too, as splice requires. Text inserted by this pass
    // is not among them, so a value containing the placeholder is not replaced again now.
    for (size_t i = 0; i < m_occurrences.size(); ++i) {
        if (matches(m_occurrences[i], placeholder)) {
            sites.push_back(i);
            if (!all)
                break;
        }
    }
    if (sites.empty())
        return false;
    splice(sites, value);
    return true;
}

void PlaceholderText::splice(const std::vector<size_t>& sites, const QString& value)
{
    QString out;
    out.reserve(m_text.size() + qsizetype(sites.size()) * value.size());
    std::vector<Occurrence> kept;
    kept.reserve(m_occurrences.size());
    std::vector<qsizetype> valueStarts;
    valueStarts.reserve(sites.size());
    qsizetype from = 0;
    qsizetype shift = 0;
    size_t next = 0;
    for (size_t i = 0; i < m_occurrences.size(); ++i) {
        const Occurrence& o = m_occurrences[i];
        if (next < sites.size() && sites[next] == i) {
            out.append(QStringView(m_text).mid(from, o.position - from));
            valueStarts.push_back(out.size());
            out.append(value);
            from = o.position + o.length;
            // Later kept tokens move by the sum of the length changes so far: replacing "{A}" by
            // "xy" moves every token behind it one place left.
            shift += value.size() - o.length;
            ++next;
        } else {
            kept.push_back({o.position + shift, o.length, o.hash});
        }
    }
    out.append(QStringView(m_text).mid(from));
    m_text = std::move(out);

    std::vector<Occurrence> added;
    // Tokens inside the value, or joined from its ends and the neighbouring text, are found here;
    // the rest of the text is unchanged.
    for (qsizetype start : valueStarts)
        collectAround(start, start + value.size(), added);
    if (added.empty()) {
        m_occurrences = std::move(kept);
        return;
    }
    // Windows of neighbouring sites may find the same joined token.
    std::sort(added.begin(), added.end(),
              [](const Occurrence& a, const Occurrence& b) { return a.position < b.position; });
    added.erase(
        std::unique(added.begin(), added.end(),
                    [](const Occurrence& a, const Occurrence& b) { return a.position == b.position; }),
        added.end());
    for (const Occurrence& o : added)
        noteHash(o.hash);
    m_occurrences.clear();
    std::merge(kept.begin(), kept.end(), added.begin(), added.end(), std::back_inserter(m_occurrences),
               [](const Occurrence& a, const Occurrence& b) { return a.position < b.position; });
}

bool PlaceholderText::replaceBySearch(const Placeholder& placeholder, const QString& value, bool all)
{
    const qsizetype before = m_text.size();
    const QString copy = m_text;
    ReplaceText(m_text, placeholder.text(), value, all, false);
    const bool changed = m_text.size() != before || m_text != copy;
    // The positions of the changes are not known here, so the whole index is rebuilt.
    if (changed)
        reindex();
    return changed;
}

void PlaceholderText::removeBlock(const Placeholder& start, const Placeholder& end)
{
    if (!mayContain(start) || !mayContain(end) || !start.indexed() || !end.indexed())
        return;
    auto first = [this](const Placeholder& p) -> const Occurrence* {
        for (const Occurrence& o : m_occurrences)
            if (matches(o, p))
                return &o;
        return nullptr;
    };
    const Occurrence* s = first(start);
    const Occurrence* e = first(end);
    // The end marker must start at or after the end of the start marker; otherwise the text stays
    // as it is.
    if (!s || !e || e->position < s->position + s->length)
        return;
    const qsizetype from = s->position;
    const qsizetype to = e->position + e->length;
    m_text.remove(from, to - from);
    std::vector<Occurrence> kept;
    kept.reserve(m_occurrences.size());
    for (const Occurrence& o : m_occurrences) {
        if (o.position + o.length <= from)
            kept.push_back(o);
        else if (o.position >= to)
            kept.push_back({o.position - (to - from), o.length, o.hash});
    }
    std::vector<Occurrence> added;
    // The cut can join text: "{AB" before the block and "C}" after it become "{ABC}", which this
    // empty window finds.
    collectAround(from, from, added);
    for (const Occurrence& o : added)
        noteHash(o.hash);
    m_occurrences.clear();
    std::merge(kept.begin(), kept.end(), added.begin(), added.end(), std::back_inserter(m_occurrences),
               [](const Occurrence& a, const Occurrence& b) { return a.position < b.position; });
}

} // namespace velmora
