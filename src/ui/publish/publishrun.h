#pragma once

#include "generator/generationrun.h"
#include "publish/publisher.h"

#include <QString>

#include <functional>

class QWidget;

namespace velmora {

class Progress;
class Prompter;
class ShopSession;
struct RunFeedback;

/// What the run window needs from its thread while the export is published.
struct PublishHooks
{
    /// Sets the run window's caption ("Ermittle Exportdaten...", "Daten werden übertragen...").
    std::function<void(const QString& caption)> setCaption;
    /// Shows the settings dialog; true when it ended with OK.
    std::function<bool()> askSettings;
};

struct PublishOutcome
{
    bool success = false;
    /// The German message of a failed transfer; empty when the user already read why or cancelled.
    QString error;
    PublishReport report;
};

/// The publish phase of a run, in the worker after the generation: lists the export, connects and proves the
/// connection (the settings dialog opens when they are incomplete or the check fails), sends what changed
/// and handles stale pages. Questions and warnings go to `prompter`; a transfer failure comes back as the
/// outcome's error so that the run fails with it.
PublishOutcome PublishExport(ShopSession& session, Progress& progress, Prompter& prompter,
                             const PublishHooks& hooks);

/// "Shop veröffentlichen...": generates the shop and publishes it in the run window.
GenerationResult PublishShop(const ShopSession& session, QWidget* parent, RunFeedback* feedback = nullptr);

} // namespace velmora
