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
inline constexpr QLatin1StringView ImportFileFilter{"Produktimport/Dateifilter"};
inline constexpr QLatin1StringView EditFormGeometry{"TEditForm/Geometry"};
inline constexpr QLatin1StringView EditFormWordWrap{"TEditForm/WordWrap"};
inline constexpr QLatin1StringView EditFormInsertMode{"TEditForm/Editor1_InsertMode"};
inline constexpr QLatin1StringView EditFormPrintColors{"TEditForm/PrintColors"};
/// The group holding the editor's search options, under the keys below.
inline constexpr QLatin1StringView EditFormGroup{"TEditForm"};
inline constexpr QLatin1StringView SearchBackwards{"SearchBackwards"};
inline constexpr QLatin1StringView SearchCaseSensitive{"SearchCaseSensitive"};
inline constexpr QLatin1StringView SearchFromCaret{"SearchFromCaret"};
inline constexpr QLatin1StringView SearchSelectionOnly{"SearchSelectionOnly"};
inline constexpr QLatin1StringView SearchTextAtCaret{"SearchTextAtCaret"};
inline constexpr QLatin1StringView SearchWholeWords{"SearchWholeWords"};
inline constexpr QLatin1StringView SearchConfirmation{"SearchConfirmation"};
inline constexpr QLatin1StringView SearchRegularExpression{"SearchRegularExpression"};
inline constexpr QLatin1StringView SearchText{"SearchText"};
inline constexpr QLatin1StringView ReplaceText{"ReplaceText"};
inline constexpr QLatin1StringView SearchTextHistory{"SearchTextHistory"};
inline constexpr QLatin1StringView ReplaceTextHistory{"ReplaceTextHistory"};
/// The group of the import's text field editor, under the keys below.
inline constexpr QLatin1StringView StrEditGroup{"TStrEditDlg"};
inline constexpr QLatin1StringView StrEditWordWrap{"WordWrap"};
inline constexpr QLatin1StringView StrEditFont{"Font"};
inline constexpr QLatin1StringView StrEditColor{"Color"};
inline constexpr QLatin1StringView ProductEditorWidth{"TShopEditProductForm/Width"};
inline constexpr QLatin1StringView ProductEditorHeight{"TShopEditProductForm/Height"};
inline constexpr QLatin1StringView ProductEditorWordWrap{"TShopEditProductForm/WordWrap"};
inline constexpr QLatin1StringView ProductEditorPosition{"TShopEditProductForm/Position"};
// Position and size of the editors' windows, one rectangle each (KeepPlacement).
inline constexpr QLatin1StringView SetupPlacement{"TShopEditEinrichtungForm/Placement"};
inline constexpr QLatin1StringView MetaTagsPlacement{"TShopEditMetatagsForm/Placement"};
inline constexpr QLatin1StringView ShopOptionsPlacement{"TEditShopEinstellungenForm/Placement"};
inline constexpr QLatin1StringView LinkOrderPlacement{"TSortierungForm/Placement"};
inline constexpr QLatin1StringView ProductSearchPlacement{"TSuchauswahlForm/Placement"};
inline constexpr QLatin1StringView SearchResultPlacement{"TSuchergebnisForm/Placement"};
inline constexpr QLatin1StringView PicturePoolPlacement{"TPoolSelectorForm/Placement"};
inline constexpr QLatin1StringView ImageConvertPlacement{"TImageConvertForm/Placement"};
inline constexpr QLatin1StringView PicturePreviewPlacement{"TShopPicturePreviewForm/Position"};
inline constexpr QLatin1StringView LinkEditorPlacement{"TShopEditInfoLinksForm/Placement"};
inline constexpr QLatin1StringView PresentationPlacement{"TEditDarstellungForm/Placement"};
inline constexpr QLatin1StringView CategoryEditorPlacement{"TShopEditCategoryForm/Placement"};
/// The group of the product search's choices; the keys are the search's own (SearchChoice::load).
inline constexpr QLatin1StringView ProductSearchGroup{"TSuchauswahlForm"};
inline constexpr QLatin1StringView ConvertShortWidth{"TImageConvertForm/Kurzinfo"};
inline constexpr QLatin1StringView ConvertDetailWidth{"TImageConvertForm/Detailinfo"};
inline constexpr QLatin1StringView ConvertType{"TImageConvertForm/Dateityp"};
inline constexpr QLatin1StringView ConvertJpegQuality{"TImageConvertForm/Qualitaet"};
inline constexpr QLatin1StringView ConvertIncludeGif{"TImageConvertForm/GIF"};

// In the favourites file (FavouritesFile()): the folders are numbered from 0 within the group.
inline constexpr QLatin1StringView FavouritesGroup{"Favorite-Folders"};
inline constexpr QLatin1StringView FavouritesCount{"Count"};
inline constexpr QLatin1StringView FavouritesPicturePath{"PicturePath"};

} // namespace velmora::settingskeys
