#pragma once

#include <vector>

namespace velmora {

struct FramePages;
struct GenerationContext;
struct NavigationEntry;
class ShopCatalog;
struct SiteParts;

/// The categories the navigation of whole pages lists, as the category loop will write them: every
/// generated entry but empty lines, with its page where it gets one.
std::vector<NavigationEntry> CategoryNavigation(const GenerationContext& run, const ShopCatalog& catalog);

/// The category loop of a run: every generated tree entry in display order gets its page, its product
/// pages and its tree element; then the links above and below the tree and the menu items are made, with
/// their pages. Answers what the pages written afterwards need. Honours the category preview list and stops
/// when the run is cancelled. Throws VelmoraError.
SiteParts GenerateCategories(GenerationContext& run, const FramePages& frame, const ShopCatalog& catalog);

} // namespace velmora
