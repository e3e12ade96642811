#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace velmora {

class DesignValueStore;
class ShopSession;

/// Keeps the shop's design.dat and globals.dat while a designer is open: "Abbruch" puts both back byte for
/// byte as they were when the designer opened or the changes were last taken over. Also keeps globals.old
/// (copy taken on opening) and design.old (the shop's design.dat set aside by "Standardeinstellungen");
/// both go when the guard does.
class DesignerFileGuard
{
public:
    explicit DesignerFileGuard(const ShopSession& session);
    ~DesignerFileGuard();
    DesignerFileGuard(const DesignerFileGuard&) = delete;
    DesignerFileGuard& operator=(const DesignerFileGuard&) = delete;

    /// The shop has a design.dat of its own ("Standardeinstellungen" is available).
    bool shopHasOwnDesign() const;
    /// "Standardeinstellungen": the shop's design.dat goes to design.old, the design's own values are loaded.
    void useDesignDefaults(ShopSession& session);
    /// "&Nehmen" with "Ja": saves the values; the saved files are what a later revert restores. A failure
    /// has been shown; false then.
    bool takeOver(ShopSession& session);
    /// "Abbruch": both files as they were; with `reload` the values are loaded from them again.
    void revert(ShopSession& session, bool reload);

    QString file(const char* name) const;

private:
    struct Kept
    {
        std::optional<QByteArray> design;
        std::optional<QByteArray> globals;
    };
    void remember();

    QString m_folder;
    Kept m_kept;
};

/// Names of the delivered designs that "Speichern..." never overwrites.
bool IsProtectedDesignName(const QString& name);

/// "Speichern...": saves the current values as the design the shop uses (after confirmation) or as a new
/// design copied from it; asks through the prompter. `writePreview` gets the target design folder. The
/// shop keeps its design. Returns the saved design's name, empty when nothing was saved.
QString SaveDesignAs(ShopSession& session, const std::function<void(const QString&)>& writePreview);

/// Every design value as lines "Key=Value" (line breaks as "{crlf}") in `file`, replacing it.
void WriteValueSnapshot(const DesignValueStore& values, const QString& file);
/// Sets every value of the snapshot back; false when the file is missing.
bool RestoreValueSnapshot(DesignValueStore& values, const QString& file);

/// The working copy of the link records the window designer edits: the service, contact, cart, imprint and
/// cart-confirmation records, field by field.
class WindowLinkRecords
{
public:
    /// Reads the records from the shop's database. Throws VelmoraError.
    void load(const ShopSession& session);
    QString field(int kennung, const QString& name) const;
    void setField(int kennung, const QString& name, const QString& value);
    /// Writes the edited fields of the service, contact and imprint records back. Throws VelmoraError.
    void save(const ShopSession& session) const;

private:
    QHash<int, QHash<QString, QVariant>> m_records;
};

} // namespace velmora
