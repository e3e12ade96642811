#pragma once

namespace velmora {

struct GenerationContext;

/// The category loop of a run: every generated tree entry in display order gets its page, its product
/// pages and its tree element; then the links above and below the tree and the menu items are collected.
/// Honours the category preview list and stops when the run is cancelled. Throws VelmoraError.
void GenerateCategories(GenerationContext& run);

} // namespace velmora
