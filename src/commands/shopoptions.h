#pragma once

#include "db/categorytree.h"

namespace velmora {

// The shop options dialog without its window: the ten switches live in the root node of the category tree.

/// True when every switch has its default.
bool IsDefaultShopOptions(const ShopOptions& options);

/// What the dialog does after a save was asked for.
enum class OptionsSaveResult
{
    Saved,
    Discarded, ///< changes dropped; "&Nehmen" closes with OK
    Stay,      ///< nothing happens, the dialog stays open
    Failed     ///< the user was told; nothing was written, the dialog stays open with the user's values
};

/// Save from the navigator's "Übernehmen" (Yes/No) or from "&Nehmen" (Yes/No/Cancel, `closing`). Asks
/// "Aktuelle Änderungen übernehmen?" when `edited`; Yes writes the options into the root node. A tree
/// without a root cannot hold them: that is reported, never passed off as saved.
OptionsSaveResult SaveShopOptionsAsked(CategoryTree& tree, const ShopOptions& options, bool edited,
                                       bool closing);

} // namespace velmora
