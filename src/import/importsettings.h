#pragma once

#include <QChar>
#include <QString>

#include <optional>

class QSettings;

namespace velmora {

/// How an import file is read and what the import may change. The defaults are those of a new workspace.
struct ImportSettings
{
    QChar separator = u';';
    QChar quote = u'"'; ///< null: fields are never quoted
    int startLine = 1;  ///< 1 to 100; the records before it are passed over
    bool overwrite = false;
    /// Only together with `overwrite`: fields the file does not feed are emptied, prices and properties go.
    bool clearMissing = false;
    bool copyPictures = false;

    bool operator==(const ImportSettings&) const = default;
    /// What the import does with these settings: `clearMissing` counts only with `overwrite`.
    bool clearsMissing() const { return overwrite && clearMissing; }
};

inline constexpr int MaxImportStartLine = 100;

/// The refusal text for settings the import cannot work with; nullopt when they are usable.
std::optional<QString> CheckImportSettings(const ImportSettings& settings);

/// The settings kept in the program's settings file; the defaults where nothing usable is stored.
ImportSettings LoadImportSettings(QSettings& store);
void SaveImportSettings(QSettings& store, const ImportSettings& settings);

} // namespace velmora
