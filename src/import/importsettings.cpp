/*
 * Checks, loads and saves the product import settings under one group of a QSettings store.
 * Loading reads each key with the struct's defaults as fallbacks. It then runs the same check the
 * import uses, and if the stored combination is refused it returns the defaults as a whole rather
 * than a mix. Saving writes every field and stores a null quote as an empty string, which loading
 * turns back into a null quote.
 */
#include "import/importsettings.h"

#include <QSettings>

namespace velmora {

namespace {

const QString Group = QStringLiteral("Produktimport");

// A stored character counts only when its text is exactly one character long; a missing, empty or
// longer value such as "ab" gives `fallback`.
QChar StoredChar(const QVariant& value, QChar fallback)
{
    const QString text = value.toString();
    return text.size() == 1 ? text.at(0) : fallback;
}

} // namespace

std::optional<QString> CheckImportSettings(const ImportSettings& settings)
{
    if (settings.separator.isNull())
        return QStringLiteral("Kein Trennzeichen eingegeben!");
    if (settings.separator == u'\r' || settings.separator == u'\n')
        return QStringLiteral("Ein Zeilenumbruch kann kein Trennzeichen sein!");
    // A null separator has already been refused above, so equality here means both are the same
    // real character.
    if (settings.quote == settings.separator)
        return QStringLiteral("Trennzeichen und Textkennzeichen müssen verschieden sein!");
    if (settings.startLine < 1 || settings.startLine > MaxImportStartLine)
        return QStringLiteral("Der Import kann nur ab Zeile 1 bis %1 beginnen!").arg(MaxImportStartLine);
    return std::nullopt;
}

ImportSettings LoadImportSettings(QSettings& store)
{
    const ImportSettings defaults;
    ImportSettings settings;
    store.beginGroup(Group);
    settings.separator = StoredChar(store.value(QStringLiteral("Trennzeichen")), defaults.separator);
    // A missing key gives an invalid QVariant and so the default quote. An empty string, which
    // SaveImportSettings writes for a null quote, must read back as null and not as the default.
    const QVariant quote = store.value(QStringLiteral("Textkennzeichen"));
    settings.quote =
        quote.isValid() && quote.toString().isEmpty() ? QChar() : StoredChar(quote, defaults.quote);
    // A stored value that is not a number gives 0 through toInt, which the check below refuses, so
    // the defaults come back.
    settings.startLine = store.value(QStringLiteral("Startzeile"), defaults.startLine).toInt();
    settings.overwrite = store.value(QStringLiteral("Ueberschreiben"), defaults.overwrite).toBool();
    settings.clearMissing = store.value(QStringLiteral("Leeren"), defaults.clearMissing).toBool();
    settings.copyPictures = store.value(QStringLiteral("Abbildungen"), defaults.copyPictures).toBool();
    store.endGroup();
    // Any refusal drops every stored value, not just the faulty one.
    return CheckImportSettings(settings) ? defaults : settings;
}

void SaveImportSettings(QSettings& store, const ImportSettings& settings)
{
    store.beginGroup(Group);
    store.setValue(QStringLiteral("Trennzeichen"), QString(settings.separator));
    store.setValue(QStringLiteral("Textkennzeichen"),
                   settings.quote.isNull() ? QString() : QString(settings.quote));
    store.setValue(QStringLiteral("Startzeile"), settings.startLine);
    store.setValue(QStringLiteral("Ueberschreiben"), settings.overwrite);
    store.setValue(QStringLiteral("Leeren"), settings.clearMissing);
    store.setValue(QStringLiteral("Abbildungen"), settings.copyPictures);
    store.endGroup();
}

} // namespace velmora
