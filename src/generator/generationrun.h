#pragma once

#include "generator/settingsrefusal.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace velmora {

class Progress;
class ShopSession;
struct ShopLocation;
class CategoryTree;

struct GenerationOptions
{
    /// A preview goes into its own folder and its forms send nothing; without it the run writes the export
    /// that publishing uploads afterwards.
    bool previewOnly = false;
    /// For a category preview: the id of the home entry, then the chosen category and its ancestors.
    QStringList categoryPreview;
    /// The pages' creation date in their meta tags; today when not set.
    QDate date;
    /// How many threads write the pages; 0 for one per core. The export is the same on any number.
    int threads = 0;
};

struct GenerationResult
{
    bool success = false;
    bool cancelled = false;
    /// The German message of a failed check or write; empty on success and on a cancel.
    QString error;
    /// Where the user mends the setting that stopped the run; None for other failures.
    SettingsWindow mend = SettingsWindow::None;
    /// The files written, relative to the export folder.
    QStringList files;
    /// What the run skipped and why (a page whose file name was refused, a pool picture), in German.
    QStringList messages;
};

/// Generates the session's shop into its export folder: every check first, then every file into a staging
/// folder beside the export, which replaces the export only when the run succeeded. A failed or cancelled
/// run leaves the last good export as it was. Runs in the calling thread on a session of that thread (a
/// worker gets its own copy of the window's session); progress and the cancel flag go through `progress`,
/// questions and warnings through the thread's prompter.
GenerationResult GenerateShop(ShopSession& session, Progress& progress,
                              const GenerationOptions& options = {});

/// The category preview list for the category with that id: the home entry's id, the category's and its
/// ancestors' up to the top level. Empty when the tree has no such category.
QStringList CategoryPreviewIds(const CategoryTree& tree, const QString& categoryId);

/// The folder a run with these options writes: the preview folder for a preview, else the export folder
/// that publishing uploads.
QString OutputFolder(const ShopLocation& shop, const GenerationOptions& options);

/// The page the preview opens after a run: the entry page when it was written, the chosen category's page
/// for a category preview, else the start page; relative to the export folder.
QString PreviewPage(const ShopSession& session, const GenerationOptions& options);

} // namespace velmora
