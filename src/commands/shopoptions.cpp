/*
 * Decides whether edited shop options are written into the root node of the category tree, asking
 * the user first. From "Übernehmen" only Yes/No is offered, and No keeps the dialog open. When
 * closing, Cancel keeps it open and No discards the changes.
 */
#include "commands/shopoptions.h"

#include "core/error.h"
#include "core/messages.h"

namespace velmora {

bool IsDefaultShopOptions(const ShopOptions& options)
{
    // Compares the serialised text with the defaults' text, so any switch that differs gives
    // false.
    return options.toText() == ShopOptions::DefaultText();
}

OptionsSaveResult SaveShopOptionsAsked(CategoryTree& tree, const ShopOptions& options, bool edited,
                                       bool closing)
{
    if (!edited)
        return OptionsSaveResult::Saved;
    const QString question = QStringLiteral("Aktuelle Änderungen übernehmen?");
    const Answer answer =
        closing ? ConfirmYesNoCancel(question) : (ConfirmYesNo(question) ? Answer::Yes : Answer::No);
    // Traced: not closing with No gives Stay; closing with No gives Discarded; Cancel gives Stay
    // either way.
    if (answer == Answer::Cancel || (answer == Answer::No && !closing))
        return OptionsSaveResult::Stay;
    if (answer == Answer::No)
        return OptionsSaveResult::Discarded;
    try {
        if (!tree.root())
            throw VelmoraError(QStringLiteral("Der Shop hat keinen Kategoriebaum, in dem die Einstellungen "
                                              "gespeichert werden können."));
        tree.setShopOptions(options);
    } catch (const std::exception& error) {
        ShowError(QString::fromUtf8(error.what()) +
                  QStringLiteral("\r\rHinweis:\rDaten werden zurückgesetzt."));
        return OptionsSaveResult::Failed;
    }
    return OptionsSaveResult::Saved;
}

} // namespace velmora
