#pragma once

#include "commands/commandid.h"
#include "db/categorytree.h"

#include <QString>

#include <optional>

namespace velmora {

// The rules behind the main window's commands: which are enabled, how they read and which command the
// shared menu entries stand for, all computed from a plain description of the selection, so that a test
// reaches them without a window.

/// What the main window knows about its selection when it recomputes its commands.
struct SelectionInfo
{
    bool shopsExist = false;
    /// A shop tree is loaded and its panes are shown.
    bool panesShown = false;
    bool demoShopOpen = false;

    NodeKind kind = NodeKind::None;
    /// The node's level-1 ancestor is the "Kategorien" node.
    bool belowCategoriesNode = false;
    bool inCategoryBranch = false;
    int level = -1;
    /// The node's text without HTML.
    QString nodeName;
    bool categoryPreviewPossible = false;

    int rowCount = 0;
    bool multiSelection = false;
    /// Article number of the focused product.
    QString focusedArtikelNr;

    bool hasCopiedProducts = false;
    bool hasCutProducts = false;
    bool poolEmpty = true;
};

/// Fills the node part of the description from the tree.
void DescribeNode(const CategoryTree& tree, const CategoryNode* node, SelectionInfo& info);

/// Enabled states and captions of the commands.
struct CommandStates
{
    PerCommand<bool> enabled;
    /// Empty for a command whose caption does not follow the selection.
    PerCommand<QString> captions;
    /// The command behind the delete entry of the "Produkte" menu (and the "." key in the list).
    CommandId deleteEntry = CommandId::DeleteProducts;
    /// The command behind the new-product entries.
    CommandId newProductEntry = CommandId::NewProduct;

    bool isEnabled(CommandId id) const { return enabled[id]; }
    QString caption(CommandId id) const { return captions[id]; }
};

CommandStates ComputeCommandStates(const SelectionInfo& info);

/// A caption shown as a tool tip: "&&" becomes "&".
QString HintOf(const QString& caption);
/// A name placed in a caption: "&" doubled so that it is not taken for a mnemonic.
QString MenuText(const QString& text);

/// Product rows may be dropped on `target`: it is a category, the home node or "Datenpuffer", it is not
/// the node whose list is shown, and rows are selected.
bool ProductDropAllowed(const CategoryTree& tree, const CategoryNode* target, const CategoryNode* selected,
                        int selectedRows);

/// The text of the F11 shop information box.
QString ShopInfoText(const QString& shopName, int shopNumber, const CategoryTree& tree,
                     const CategoryNode* node, std::optional<int> focusedProductId);

} // namespace velmora
