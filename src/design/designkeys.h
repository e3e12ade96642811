#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace velmora {

/// The file that holds a key: a design's design.dat (or the shop's copy), the shop's globals.dat, or the
/// design's defaults.dat.
enum class DesignKeyFile
{
    Design,
    Globals,
    Defaults
};

struct DesignKey
{
    QString name;
    QString builtInDefault;
    DesignKeyFile file;
};

/// Every key of the design values with its built-in default, read once from the table compiled into the
/// program. Design keys come first in loading order, then the shop-global keys, then the two defaults.dat
/// keys.
class DesignKeyTable
{
public:
    static const DesignKeyTable& instance();

    const std::vector<DesignKey>& keys() const { return m_keys; }
    int count() const { return static_cast<int>(m_keys.size()); }
    const DesignKey& at(int index) const { return m_keys[static_cast<size_t>(index)]; }
    /// Index of the key, compared without regard to case; -1 when unknown.
    int indexOf(QStringView name) const;
    /// Like indexOf, but an unknown name is a programming error and throws.
    int require(QStringView name) const;
    /// Index range [first, end) of the keys of one file.
    int firstOf(DesignKeyFile file) const;
    int endOf(DesignKeyFile file) const;

private:
    DesignKeyTable();
    void addKey(const QString& name, const QString& value, DesignKeyFile file);

    std::vector<DesignKey> m_keys;
    std::vector<std::pair<QString, int>> m_sortedLowerNames;
};

/// Shorthand for DesignKeyTable::instance().require(name), for tables resolved once.
int DesignKeyIndex(QStringView name);

} // namespace velmora
