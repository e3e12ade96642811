#include "generator/placeholderfill.h"

namespace velmora {

PlaceholderFill& PlaceholderFill::first(QStringView placeholder, const QString& value)
{
    m_entries.push_back({placeholder, value, QString(), false});
    return *this;
}

PlaceholderFill& PlaceholderFill::all(QStringView placeholder, const QString& value)
{
    m_entries.push_back({placeholder, value, value, true});
    return *this;
}

PlaceholderFill& PlaceholderFill::firstThenAll(QStringView placeholder, const QString& firstValue,
                                               const QString& value)
{
    m_entries.push_back({placeholder, firstValue, value, true});
    return *this;
}

void PlaceholderFill::appendTo(QString& out, QStringView text) const
{
    // Which entries have had their first occurrence; entries are few, so a small vector does.
    std::vector<char> used(m_entries.size(), 0);
    qsizetype copied = 0;
    qsizetype at = text.indexOf(u'{');
    while (at >= 0) {
        const qsizetype close = text.indexOf(u'}', at + 1);
        if (close < 0)
            break;
        const QStringView token = text.sliced(at, close + 1 - at);
        std::size_t hit = m_entries.size();
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            const Entry& entry = m_entries[i];
            if ((entry.all || !used[i]) && entry.placeholder == token) {
                hit = i;
                break;
            }
        }
        if (hit == m_entries.size()) {
            // not ours: a brace inside it may still open one of ours ("{a{INDEX}")
            at = text.indexOf(u'{', at + 1);
            continue;
        }
        out += text.sliced(copied, at - copied);
        const Entry& entry = m_entries[hit];
        const QString& value = used[hit] ? entry.value : entry.firstValue;
        out += value;
        used[hit] = 1;
        copied = close + 1;
        // A placeholder alone on its line leaves no empty line: filled with nothing it goes with its line
        // break, and a value of whole lines ends the line itself.
        if ((value.isEmpty() || value.endsWith(u'\n')) && (at == 0 || text[at - 1] == u'\n') &&
            copied < text.size() && text[copied] == u'\n')
            ++copied;
        at = text.indexOf(u'{', copied);
    }
    out += text.sliced(copied);
}

QString PlaceholderFill::apply(QStringView text) const
{
    QString out;
    out.reserve(text.size() + text.size() / 2);
    appendTo(out, text);
    return out;
}

} // namespace velmora
