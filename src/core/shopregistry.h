#pragma once

#include "core/shoplocation.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmora {

/// The longest shop name either program takes.
inline constexpr int MaxShopNameLength = 60;

/// The shop registry: lines "number;name[;kill]", kept scrambled in a file of the workspace. The program
/// holds one registry object and passes it to whatever needs the shop list.
///
/// Several programs may change the file (the window and velmora-cli), so every change is a
/// read-modify-write under a lock file: the current file is read again inside the lock and the change is
/// made to what is on disk, never to an older copy in memory. Before each save the file being replaced is
/// kept beside it as a backup; a registry file that cannot be read is restored from that backup.
class ShopRegistry
{
public:
    /// The registry of the open workspace.
    ShopRegistry();
    ShopRegistry(QString file, QString shopsFolder);

    /// Reads the registry, drops dead lines and writes it back when that changed it (or deletes an empty
    /// one). On failure FatalStop is set, the error is shown, and false is returned.
    bool load();
    /// Reads the file again, so the lines show what other programs changed meanwhile. The error is shown
    /// and false returned on failure.
    bool refresh();
    /// Runs `change` on the current lines under the lock, the file read again first; the lines are saved
    /// when it returns true. `change` may use the lookups of this object, which see the current lines.
    /// False when it refused (lines as on disk) or the save failed (error shown). A VelmoraError thrown
    /// by `change` is shown and counts as a refusal.
    bool update(const std::function<bool(QStringList& lines)>& change);

    const QStringList& lines() const { return m_lines; }
    void setLines(const QStringList& lines) { m_lines = lines; }

    /// Number text of the live shop called `name` (any case); "DemoShop" for the demo shop; empty when
    /// unknown.
    QString numberOf(const QString& name) const;
    /// Name of the live shop with that number; "DemoShop" for 0; empty when unknown.
    QString nameOf(int number) const;
    /// Where the shop called `name` lives; invalid when it is unknown. The name is the registered one.
    ShopLocation location(const QString& name) const;
    /// Folder of the shop called `name`: <shops>/<number>, or <shops>/DemoShop; empty when unknown.
    QString folderOf(const QString& name) const;
    /// Folder of the shop with that number, registered or not.
    QString folderOfNumber(int number) const;
    /// True when a live shop (or the demo shop) has that name in any case.
    bool contains(const QString& name) const { return !numberOf(name).isEmpty(); }
    /// True when any line, live or deleted, holds that number.
    bool hasNumber(int number) const;

    /// Number of the last line; 0 for an empty registry.
    int lastNumber() const;
    /// Number for a new shop: last number + 1, moved on past any number a line or a shop folder already
    /// holds.
    int nextNumber() const;
    /// Gives the live shop `oldName` the name `newName`; a change of capitals only is a rename too. Refused
    /// with the message when the shop is gone or another shop has the new name.
    bool rename(const QString& oldName, const QString& newName);
    /// Marks the shop deleted; its folder goes at the next start.
    bool markDeleted(const QString& name);

    /// Names of the live shops whose folder exists, in registry order.
    QStringList shops() const;
    /// Keeps the live lines whose folder exists and the deleted lines whose folder could not be removed yet;
    /// a deleted line that names a live shop's folder is dropped without touching the folder.
    void clean();

    const QString& file() const { return m_file; }
    /// The previous registry, written before each save.
    QString backupFile() const;
    const QString& shopsFolder() const { return m_shopsFolder; }

private:
    class Lock;
    QString folderOfLine(const QString& line) const;
    /// Replaces the lines by the file's; a damaged file is set aside and the backup restored. Needs the lock.
    void readLocked(bool* tidy = nullptr);
    /// Keeps the replaced file as the backup, then writes the lines (or deletes the file when there are
    /// none). Needs the lock.
    void writeLocked();

    QString m_file;
    QString m_shopsFolder;
    QStringList m_lines;
    int m_lockDepth = 0;
};

/// True (and the warning shown) when a shop of that name exists, the demo shop included, in any case.
bool ShopExists(const ShopRegistry& registry, const QString& name);
/// Checks each character against the name rule; shows "<title>\n\nZeichen X ist unzulässig" on failure.
bool ValidateShopName(const QString& name, const QString& title);
/// The wider rule for category, link and page names; `label` names the field ("Kategoriename").
bool ValidateText(const QString& text, const QString& label);
/// ValidateText's message for `text`, without showing it; nullopt when the text passes.
std::optional<QString> TextProblem(const QString& text, const QString& label);
/// The checks of a name for a new or renamed shop, with their messages: not empty, not longer than
/// MaxShopNameLength, name rule, not taken. The name is checked trimmed, as it will be stored; the shop
/// `renamedShop` may keep its own name in other capitals.
bool CheckNewShopName(const ShopRegistry& registry, const QString& name, const QString& renamedShop = {});

} // namespace velmora
