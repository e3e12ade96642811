#pragma once

#include <QString>

namespace velmora {

class ShopSession;
class CategoryTree;
struct CategoryNode;

// The category editor without its window: what it reads from a tree node, its checks, and the node columns it
// writes. It touches nothing but the node; the tree file is saved later with the tree.

/// The values the category editor shows, read from a node's text and columns.
struct CategoryEdit
{
    QString text;
    bool shown = false;      ///< column 0
    QString subtitle;        ///< 1
    QString description;     ///< 2
    QString picture;         ///< 3
    QString metaTags;        ///< 7
    int metaSource = 0;      ///< 8: "Aus Homepage", "Aus Vorgänger", "* Definieren", "Keine"
    QString presentation;    ///< 9: the picture beside the name
    QString format;          ///< 10: font format record
    int alignment = -1;      ///< 11: index of "Links", "Zentriert", "Rechts"; -1 for an unknown value
    bool external = false;   ///< 12
    bool infoWindow = false; ///< 13
    QString address;         ///< 14
    QString heading;         ///< 15
    int target = 0;          ///< 16: "Normal" (index_home) or "Auf ganzer Seite" (_top)
    QString popup;           ///< 18: popup parameters text
    bool hideFooter = false; ///< 19
    bool operator==(const CategoryEdit&) const = default;
};

/// The meta tag source choices.
namespace MetaSource {
enum : int
{
    FromHomepage = 0,
    FromParent = 1,
    Defined = 2,
    None = 3
};
}

/// Reads the node; the home node's meta tag source is always "* Definieren".
CategoryEdit ReadCategoryEdit(const CategoryTree& tree, const CategoryNode* node);

/// The class name of a category's presentation: "tcss" and the category id.
QString CategoryClassName(const CategoryNode* node);

/// The checks of "&Nehmen", each shown through the prompter: a name not empty, of allowed characters, not a
/// fixed node's and not that of another category of the same parent; an external page's address; the HTML of
/// the description. `field` names the control that failed ("Name", "Link" or "Beschreibung"). True when the
/// values may be written.
bool ValidateCategoryEdit(const CategoryTree& tree, const CategoryNode* node, const CategoryEdit& edit,
                          const QString& design, QString* field = nullptr);

/// Writes the columns the editor owns: 0, 12, 13, 19, the node text, 1, 2, 3, 7, 8, 9, 10, 11, 14, 15, 16
/// and 18. Columns 4 to 6 and 17 stay as they are; an unknown alignment keeps its stored value.
void WriteCategoryEdit(CategoryTree& tree, CategoryNode* node, const CategoryEdit& edit);

/// "&Nehmen" confirmed: validates, writes the node and names a picture that is not found. True when written.
bool ApplyCategoryEdit(ShopSession& session, CategoryNode* node, const CategoryEdit& edit,
                       QString* field = nullptr);

} // namespace velmora
