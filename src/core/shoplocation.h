#pragma once

#include <QString>

namespace velmora {

inline constexpr const char* DemoShopName = "DemoShop";

bool IsDemoShopName(const QString& name);

/// Where one shop lives: its name as the user sees it, its registry number (0 for the demo shop) and its
/// folder. A plain value, so a worker thread can hold its own copy.
struct ShopLocation
{
    QString name;
    int number = 0;
    QString folder;

    bool isValid() const { return !folder.isEmpty(); }
    bool isDemo() const { return IsDemoShopName(name); }

    QString dbFolder() const { return sub("db"); }
    /// The generated shop; the folder is not created here.
    QString exportFolder() const { return sub("export"); }
    /// The generated preview, whose forms send nothing; never uploaded. Not created here.
    QString previewFolder() const { return sub("preview"); }
    QString exportExtFolder() const { return sub("export-ext"); }
    /// The copy of what was sent last; the folder is not created here.
    QString ftpMirrorFolder() const { return sub("ftpexport"); }
    QString imagesFolder() const { return sub("images"); }
    QString treeFile() const { return sub("Tree.dat"); }

    /// The numbered form ("index_home3") of a frame page base name; other names unchanged.
    QString numberedPageName(const QString& baseName) const;

private:
    QString sub(const char* child) const;
};

} // namespace velmora
