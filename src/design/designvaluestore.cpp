/*
 * Holds one value per key of DesignKeyTable, by index, starting from the built-in defaults. Access
 * by name hides the defaults.dat keys; access by index reaches all. It also converts line breaks
 * to and from the one-line "{crlf}" form of the design files and supplies the fixed choice lists
 * for font settings.
 */
#include "design/designvaluestore.h"

namespace velmora {

namespace {

const QString LineBreakCode = QStringLiteral("{crlf}");

bool ReachableByName(int index)
{
    // Unknown names (-1) and defaults.dat keys cannot be reached by name: get gives empty for them
    // and set ignores them.
    return index >= 0 && DesignKeyTable::instance().at(index).file != DesignKeyFile::Defaults;
}

} // namespace

DesignValueStore::DesignValueStore()
{
    resetToDefaults();
}

void DesignValueStore::resetToDefaults()
{
    const auto& keys = DesignKeyTable::instance().keys();
    // The vector is refilled in table order, so its size and indices match the key table.
    m_values.clear();
    m_values.reserve(keys.size());
    for (const DesignKey& key : keys)
        m_values.push_back(key.builtInDefault);
}

QString DesignValueStore::get(const QString& key) const
{
    const int index = DesignKeyTable::instance().indexOf(key);
    // Gives the value with real line breaks, while set stores its text as given.
    return ReachableByName(index) ? DecodeLineBreaks(value(index)) : QString();
}

void DesignValueStore::set(const QString& key, const QString& text)
{
    const int index = DesignKeyTable::instance().indexOf(key);
    if (ReachableByName(index))
        setValue(index, text);
}

QString DesignValueStore::entryPageName() const
{
    // Resolved once on first call; an unknown name throws through require.
    static const int index = DesignKeyIndex(u"Eingangsseite");
    return value(index);
}

QString DesignValueStore::startPageName() const
{
    static const int index = DesignKeyIndex(u"Startseite");
    return value(index);
}

QString EncodeLineBreaks(const QString& text)
{
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString result = text;
    // CR LF is replaced first so the pair becomes one code: "a\r\nb" gives "a{crlf}b". A lone CR
    // or LF also becomes one code, so decoding turns it into CR LF.
    result.replace(QStringLiteral("\r\n"), LineBreakCode);
    result.replace(u'\r', LineBreakCode);
    result.replace(u'\n', LineBreakCode);
    return result;
}

QString DecodeLineBreaks(const QString& text)
{
    if (!text.contains(LineBreakCode))
        return text;
    QString result = text;
    // Decoding always gives CR LF, whatever break was encoded.
    result.replace(LineBreakCode, QStringLiteral("\r\n"));
    return result;
}

const QStringList& FontFamilyChoices()
{
    // "<Vorlage>" stands at index 0, ahead of the family lists.
    static const QStringList list{QStringLiteral("<Vorlage>"),
                                  QStringLiteral("verdana,arial,helvetica,sans-serif"),
                                  QStringLiteral("comic sans ms,tahoma,verdana,arial,helvetica"),
                                  QStringLiteral("arial,helvetica,sans-serif"),
                                  QStringLiteral("times new roman,times,serif"),
                                  QStringLiteral("courier new,courier,mono"),
                                  QStringLiteral("georgia,times new roman,times, serif"),
                                  QStringLiteral("geneva,arial,helvetica,san-serif"),
                                  QStringLiteral("ms sans serif,arial,helvetica")};
    return list;
}

const QStringList& FontSizeChoices()
{
    static const QStringList list = [] {
        // The list holds 21 entries: "<Vorlage>", 6px, 8px, 10px to 14px by one (5) and 16px to
        // 40px by two (13).
        QStringList sizes{QStringLiteral("<Vorlage>"), QStringLiteral("6px"), QStringLiteral("8px")};
        for (int px = 10; px <= 14; ++px)
            sizes << QStringLiteral("%1px").arg(px);
        for (int px = 16; px <= 40; px += 2)
            sizes << QStringLiteral("%1px").arg(px);
        return sizes;
    }();
    return list;
}

const QStringList& FontWeightChoices()
{
    static const QStringList list{QStringLiteral("normal"), QStringLiteral("bold")};
    return list;
}

const QStringList& FontDecorationChoices()
{
    static const QStringList list{QStringLiteral("none"), QStringLiteral("underline")};
    return list;
}

const QStringList& FontStyleChoices()
{
    static const QStringList list{QStringLiteral("normal"), QStringLiteral("italic")};
    return list;
}

} // namespace velmora
