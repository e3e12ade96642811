/*
 * Builds the one read-only table of design keys from a resource compiled into the program. The
 * resource holds section lines ("[design.dat]", "[globals.dat]", "[defaults.dat]") and
 * "name=default" lines; keys are kept in file order, so each file's keys form one contiguous index
 * range, plus a sorted lower-case copy of the names for lookup by binary search without regard to
 * case. Construction throws VelmoraError when the resource is missing, a line is malformed,
 * sections are out of order or a name occurs twice.
 */
#include "design/designkeys.h"

#include "core/error.h"

#include <QFile>
#include <algorithm>

namespace velmora {

namespace {

QString LowerKey(QStringView name)
{
    return name.toString().toLower();
}

} // namespace

const DesignKeyTable& DesignKeyTable::instance()
{
    // A function-local static is built on first use; if the constructor throws, C++ retries the
    // construction on the next call.
    static const DesignKeyTable table;
    return table;
}

DesignKeyTable::DesignKeyTable()
{
    QFile file(QStringLiteral(":/velmora/design/designkeys.dat"));
    if (!file.open(QIODevice::ReadOnly))
        throw VelmoraError(QStringLiteral("Die Tabelle der Designwerte fehlt im Programm."));
    const QString text = QString::fromUtf8(file.readAll());
    // Key lines before any section line count as design.dat keys.
    DesignKeyFile section = DesignKeyFile::Design;
    for (QStringView line : QStringView(text).split(u'\n')) {
        // Drops the CR of CRLF line ends, so the resource may use either line end.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line == u"[design.dat]")
            section = DesignKeyFile::Design;
        else if (line == u"[globals.dat]")
            section = DesignKeyFile::Globals;
        else if (line == u"[defaults.dat]")
            section = DesignKeyFile::Defaults;
        else {
            const qsizetype eq = line.indexOf(u'=');
            // Rejects lines without "=" as well as lines with an empty name such as "=x".
            if (eq <= 0)
                throw VelmoraError(
                    QStringLiteral("Ungültige Zeile in der Tabelle der Designwerte: %1").arg(line));
            // "{crlf}" in a default becomes a real line break: "a{crlf}b" gives "a\r\nb".
            addKey(line.left(eq).toString(),
                   line.mid(eq + 1).toString().replace(QStringLiteral("{crlf}"), QStringLiteral("\r\n")),
                   section);
        }
    }
    // Sections must come in file order so that each file's keys form one index range.
    if (!std::is_sorted(m_keys.begin(), m_keys.end(),
                        [](const DesignKey& a, const DesignKey& b) { return a.file < b.file; }))
        throw VelmoraError(QStringLiteral("Die Tabelle der Designwerte ist nicht nach Dateien geordnet."));
    // Sorting pairs orders by lower-case name, then index; equal neighbours after sorting are
    // duplicates, even when they differ only in case.
    std::sort(m_sortedLowerNames.begin(), m_sortedLowerNames.end());
    const auto dup = std::adjacent_find(m_sortedLowerNames.begin(), m_sortedLowerNames.end(),
                                        [](const auto& a, const auto& b) { return a.first == b.first; });
    if (dup != m_sortedLowerNames.end())
        throw VelmoraError(QStringLiteral("Designwert doppelt in der Tabelle: %1").arg(dup->first));
}

void DesignKeyTable::addKey(const QString& name, const QString& value, DesignKeyFile file)
{
    // The index is taken before push_back, so it equals the position of the key added next.
    m_sortedLowerNames.emplace_back(LowerKey(name), static_cast<int>(m_keys.size()));
    m_keys.push_back({name, value, file});
}

int DesignKeyTable::indexOf(QStringView name) const
{
    const QString lower = LowerKey(name);
    // Binary search in the sorted names; it needs the sort done in the constructor.
    const auto it = std::lower_bound(m_sortedLowerNames.begin(), m_sortedLowerNames.end(), lower,
                                     [](const auto& entry, const QString& key) { return entry.first < key; });
    return it != m_sortedLowerNames.end() && it->first == lower ? it->second : -1;
}

int DesignKeyTable::require(QStringView name) const
{
    const int index = indexOf(name);
    if (index < 0)
        throw VelmoraError(QStringLiteral("Unbekannter Designwert: %1").arg(name));
    return index;
}

int DesignKeyTable::firstOf(DesignKeyFile file) const
{
    const auto it =
        std::find_if(m_keys.begin(), m_keys.end(), [file](const DesignKey& k) { return k.file == file; });
    // Gives count() when the file has no key; with endOf giving 0 then, a loop over [first, end)
    // runs no step.
    return static_cast<int>(it - m_keys.begin());
}

int DesignKeyTable::endOf(DesignKeyFile file) const
{
    const auto it =
        std::find_if(m_keys.rbegin(), m_keys.rend(), [file](const DesignKey& k) { return k.file == file; });
    // The distance from rend is one past the last match: for keys Design, Design, Globals,
    // endOf(Design) is 2.
    return static_cast<int>(m_keys.rend() - it);
}

int DesignKeyIndex(QStringView name)
{
    return DesignKeyTable::instance().require(name);
}

} // namespace velmora
