#pragma once

#include <QLatin1StringView>

// The names under which windows keep their placement and choices: one constant per stored value, so that a
// misspelt key fails to compile instead of quietly reading the default.
namespace velmora::settingskeys {

// In the settings file (SettingsFileName()).
inline constexpr QLatin1StringView ExplorerGeometry{"TShopExplorerForm/geometry"};
/// Width of the tree beside the product list.
inline constexpr QLatin1StringView ExplorerSplitterPosition{"TShopExplorerForm/Splitter.Position"};
/// Height of the pane below the product list.
inline constexpr QLatin1StringView ExplorerNavigatePanelHeight{"TShopExplorerForm/NavigatePanel.Height"};
inline constexpr QLatin1StringView ShopSelectorSize{"TShopSelectorForm/size"};
inline constexpr QLatin1StringView DesignSelectorSize{"TDesignSelectorForm/size"};

// In the favourites file (FavouritesFile()): the folders are numbered from 0 within the group.
inline constexpr QLatin1StringView FavouritesGroup{"Favorite-Folders"};
inline constexpr QLatin1StringView FavouritesCount{"Count"};
inline constexpr QLatin1StringView FavouritesPicturePath{"PicturePath"};

} // namespace velmora::settingskeys
