#include "design/placeholdertext.h"

#include <QHashFunctions>
#include <QVarLengthArray>

namespace velmora {

namespace {

inline bool IsNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_';
}

inline size_t TokenHash(QStringView token)
{
    return qHash(token, 0);
}

} // namespace

Placeholder::Placeholder(QStringView text) : m_text(text.toString()), m_hash(TokenHash(text))
{
    m_indexed = m_text.size() >= 3 && m_text.front() == u'{' && m_text.back() == u'}';
    for (qsizetype i = 1; m_indexed && i + 1 < m_text.size(); ++i)
        m_indexed = IsNameChar(m_text.at(i));
}

PlaceholderText::PlaceholderText(QString& text) : m_text(text)
{
    reindex();
}

void PlaceholderText::reindex()
{
    m_tokens.clear();
    indexTokens(m_text);
}

void PlaceholderText::indexTokens(QStringView text)
{
    qsizetype open = text.indexOf(u'{');
    while (open >= 0) {
        qsizetype i = open + 1;
        while (i < text.size() && IsNameChar(text.at(i)))
            ++i;
        if (i < text.size() && text.at(i) == u'}' && i > open + 1)
            m_tokens.insert(TokenHash(text.mid(open, i - open + 1)));
        open = text.indexOf(u'{', i);
    }
}

void PlaceholderText::indexAround(qsizetype from, qsizetype to)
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
    indexTokens(QStringView(m_text).mid(left, right - left));
}

bool PlaceholderText::mayContain(const Placeholder& placeholder) const
{
    return !placeholder.indexed() || m_tokens.contains(placeholder.hash());
}

bool PlaceholderText::replace(const Placeholder& placeholder, const QString& value, bool all)
{
    if (!mayContain(placeholder))
        return false;
    const QString& find = placeholder.text();
    qsizetype at = m_text.indexOf(find);
    if (at < 0)
        return false;
    if (!all) {
        m_text.replace(at, find.size(), value);
        indexAround(at, at + value.size());
        return true;
    }
    QString out;
    out.reserve(m_text.size() + 8 * value.size());
    qsizetype from = 0;
    // Sites as ranges of `out`, checked once the whole text is built.
    QVarLengthArray<qsizetype, 32> sites;
    do {
        out.append(QStringView(m_text).mid(from, at - from));
        sites.append(out.size());
        out.append(value);
        from = at + find.size();
        at = m_text.indexOf(find, from);
    } while (at >= 0);
    out.append(QStringView(m_text).mid(from));
    m_text = std::move(out);
    // Hashes are never dropped from the index: one that is stale costs a search, one dropped wrongly (two
    // tokens sharing a hash) would lose a replacement.
    for (qsizetype site : sites)
        indexAround(site, site + value.size());
    return true;
}

void PlaceholderText::removeBlock(const Placeholder& start, const Placeholder& end)
{
    if (!mayContain(start) || !mayContain(end))
        return;
    const qsizetype from = m_text.indexOf(start.text());
    const qsizetype to = m_text.indexOf(end.text());
    if (from < 0 || to < from + start.text().size())
        return;
    remove(from, to + end.text().size() - from);
}

void PlaceholderText::remove(qsizetype position, qsizetype length)
{
    m_text.remove(position, length);
    indexAround(position, position);
}

} // namespace velmora
