#pragma once

#include "design/designkeys.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace velmora {

/// The design values of one shop session: one text per key of the key table, indexed like the table, so that
/// the expansion reads a value by a pre-resolved index and get() by name reaches the same storage.
class DesignValueStore
{
public:
    DesignValueStore();

    const QString& value(int index) const { return m_values[static_cast<size_t>(index)]; }
    void setValue(int index, const QString& value) { m_values[static_cast<size_t>(index)] = value; }
    /// Puts every key back to its built-in default (program start).
    void resetToDefaults();

    /// Value of a design or shop-global key by name (any case) with every "{crlf}" turned into CR LF; empty
    /// for an unknown key. The two defaults.dat keys are not reachable by name.
    QString get(const QString& key) const;
    /// Stores the value unchanged; does nothing for an unknown key.
    void set(const QString& key, const QString& value);

    /// Entry page and start page of the loaded design (defaults.dat).
    QString entryPageName() const;
    QString startPageName() const;

private:
    std::vector<QString> m_values;
};

/// Every CR LF, then every lone CR, then every lone LF becomes "{crlf}".
QString EncodeLineBreaks(const QString& text);
/// Every "{crlf}" becomes CR LF.
QString DecodeLineBreaks(const QString& text);

/// The font choices of the font dialog and the class rules, addressed by index.
const QStringList& FontFamilyChoices();
const QStringList& FontSizeChoices();
const QStringList& FontWeightChoices();
const QStringList& FontDecorationChoices();
const QStringList& FontStyleChoices();

} // namespace velmora
