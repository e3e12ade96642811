#pragma once

#include "core/shoplocation.h"

#include <QString>
#include <QStringList>

namespace velmora {

/// The shop registry: lines "number;name[;kill]", kept scrambled in a file of the workspace. Every change
/// is saved at once. The program holds one registry object and passes it to whatever needs the shop list.
class ShopRegistry
{
public:
    /// The registry of the open workspace.
    ShopRegistry();
    ShopRegistry(QString file, QString shopsFolder);

    /// Reads the registry, trims it, drops dead lines and writes it back (or deletes an empty one). On
    /// failure FatalStop is set, the error is shown, and false is returned.
    bool load();
    /// Deletes the file for an empty registry, writes it otherwise; false (error shown) on failure.
    bool save();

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
    /// True when a live shop (or the demo shop) has that name in any case.
    bool contains(const QString& name) const { return !numberOf(name).isEmpty(); }

    /// Number of the last line; 0 for an empty registry.
    int lastNumber() const;
    /// Number for a new shop: last number + 1, moved on past any number a line or a shop folder already
    /// holds.
    int nextNumber() const;
    /// Registers a new shop under `number` (from nextNumber). A failed save sets FatalStop.
    bool add(const QString& name, int number);
    bool rename(const QString& oldName, const QString& newName);
    /// Marks the shop deleted; its folder goes at the next start.
    bool markDeleted(const QString& name);

    /// Names of the live shops whose folder exists, in registry order.
    QStringList shops() const;
    /// Keeps the live lines whose folder exists and the deleted lines whose folder could not be removed yet;
    /// a deleted line that names a live shop's folder is dropped without touching the folder.
    void clean();

    const QString& file() const { return m_file; }
    const QString& shopsFolder() const { return m_shopsFolder; }

private:
    QString folderOfLine(const QString& line) const;

    QString m_file;
    QString m_shopsFolder;
    QStringList m_lines;
};

/// True (and the warning shown) when a shop of that name exists, the demo shop included, in any case.
bool ShopExists(const ShopRegistry& registry, const QString& name);
/// Checks each character against the name rule; shows "<title>\n\nZeichen X ist unzulässig" on failure.
bool ValidateShopName(const QString& name, const QString& title);
/// The wider rule for category, link and page names; `label` names the field ("Kategoriename").
bool ValidateText(const QString& text, const QString& label);
/// The checks of a name for a new or renamed shop, with their messages: not empty, name rule, not taken.
bool CheckNewShopName(const ShopRegistry& registry, const QString& name);

} // namespace velmora
