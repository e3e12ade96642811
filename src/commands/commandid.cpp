#include "commands/commandid.h"

namespace velmora {

namespace {

constexpr QKeyCombination NoKey = QKeyCombination::fromCombined(0);

// The object name is spelled from the enumerator, so the two cannot drift apart.
#define VELMORA_COMMAND(id, caption, key, icon)                                                              \
    CommandDef                                                                                               \
    {                                                                                                        \
        CommandId::id, #id, caption, key, icon                                                               \
    }

constexpr std::array<CommandDef, CommandCount> Table = {
    VELMORA_COMMAND(aNewShop, "Neuer Shop...", NoKey, "shop-new"),
    VELMORA_COMMAND(aOpenShop, "Shop öffnen...", Qt::Key_F3, "shop-open"),
    VELMORA_COMMAND(aRenameShop, "Shop umbenennen...", NoKey, nullptr),
    VELMORA_COMMAND(aKillShop, "Shop löschen...", NoKey, nullptr),
    VELMORA_COMMAND(aBackupShop, "Shop sichern...", NoKey, nullptr),
    VELMORA_COMMAND(aRestoreShop, "Shop wiederherstellen...", NoKey, nullptr),
    VELMORA_COMMAND(aOpenDemoShop, "Demoshop öffnen", NoKey, nullptr),
    VELMORA_COMMAND(aShopPreview, "Shop Vorschau", Qt::Key_F8, "preview"),
    VELMORA_COMMAND(aShopToInternet, "Shop veröffentlichen...", Qt::Key_F9, "publish"),
    VELMORA_COMMAND(aEditShopEinstellungen, "Shop Einstellungen...", NoKey, nullptr),
    VELMORA_COMMAND(aFTPInstall, "FTP Einstellungen...", NoKey, nullptr),
    VELMORA_COMMAND(aExit, "Beenden", Qt::ALT | Qt::Key_F4, "exit"),
    VELMORA_COMMAND(aEditBeschreibung, "Kopfdaten...", Qt::CTRL | Qt::Key_1, nullptr),
    VELMORA_COMMAND(aEditUmsatzsteuer, "Währung/Steuer...", Qt::CTRL | Qt::Key_2, nullptr),
    VELMORA_COMMAND(aEditVersandarten, "Versandarten...", Qt::CTRL | Qt::Key_3, nullptr),
    VELMORA_COMMAND(aEditZahlungsweisen, "Zahlungsweisen...", Qt::CTRL | Qt::Key_4, nullptr),
    VELMORA_COMMAND(aEditBestellung, "Bestellung...", Qt::CTRL | Qt::Key_5, nullptr),
    VELMORA_COMMAND(aEditHinweise, "Hinweise...", Qt::CTRL | Qt::Key_6, nullptr),
    VELMORA_COMMAND(aEditSuchmaschine, "Suchmaschineneinträge...", Qt::CTRL | Qt::Key_7, nullptr),
    VELMORA_COMMAND(aChangePool, "Grafikpool...", NoKey, nullptr),
    VELMORA_COMMAND(aEditService, "Service...", Qt::ALT | Qt::Key_1, nullptr),
    VELMORA_COMMAND(aEditKontakt, "Kontakt...", Qt::ALT | Qt::Key_2, nullptr),
    VELMORA_COMMAND(aEditWarenkorb, "Warenkorb...", Qt::ALT | Qt::Key_3, nullptr),
    VELMORA_COMMAND(aEditImpressum, "Impressum...", Qt::ALT | Qt::Key_4, nullptr),
    VELMORA_COMMAND(aEditHomepage, "Homepage...", Qt::ALT | Qt::Key_5, nullptr),
    VELMORA_COMMAND(aEditSitemap, "Sitemap...", Qt::ALT | Qt::Key_6, nullptr),
    VELMORA_COMMAND(aEditEigenelinks, "Eigene...", Qt::ALT | Qt::Key_7, nullptr),
    VELMORA_COMMAND(aSortLinks, "Linkeinträge sortieren...", NoKey, nullptr),
    VELMORA_COMMAND(aNewCategory, "Neue Hauptkategorie", NoKey, "category-new"),
    VELMORA_COMMAND(aNewUnderCategory, "Neue Unterkategorie", NoKey, "category-sub-new"),
    VELMORA_COMMAND(aEditCategory, "Bearbeiten...", NoKey, nullptr),
    VELMORA_COMMAND(aRenameCategory, "Umbenennen", Qt::Key_F2, nullptr),
    VELMORA_COMMAND(aKillCategory, "Löschen", NoKey, "delete"),
    VELMORA_COMMAND(aCatPreview, "Kategorie Vorschau", NoKey, nullptr),
    VELMORA_COMMAND(aTreeExpandAll, "Alle Kategorien öffnen", NoKey, "expand-all"),
    VELMORA_COMMAND(aTreeCollapseAll, "Alle Kategorien schließen", NoKey, "collapse-all"),
    VELMORA_COMMAND(aNewProduct, "Neues Produkt...", NoKey, "product-new"),
    VELMORA_COMMAND(aNewProductToCategory, "Neues Produkt in Kategorie anlegen...", NoKey, "product-new"),
    VELMORA_COMMAND(aEditProduct, "Bearbeiten...", NoKey, "product-edit"),
    VELMORA_COMMAND(aDuplicateProduct, "Duplizieren...", NoKey, "duplicate"),
    VELMORA_COMMAND(aSearchProduct, "Suchen...", NoKey, "search"),
    VELMORA_COMMAND(aCutToClipBrdProduct, "Ausschneiden", Qt::CTRL | Qt::Key_X, "cut"),
    VELMORA_COMMAND(aCopyToClipBrdProduct, "Kopieren", Qt::CTRL | Qt::Key_C, "copy"),
    VELMORA_COMMAND(aPasteFromClipBrdProduct, "Einfügen", Qt::CTRL | Qt::Key_V, "paste"),
    VELMORA_COMMAND(aKillProductFromClipBrd, "Ausgeschnittene löschen", NoKey, nullptr),
    VELMORA_COMMAND(aKillProductFromCategory, "Kategorie-Verknüpfung löschen", NoKey, "delete"),
    VELMORA_COMMAND(aKillProduct, "Löschen", NoKey, "delete"),
    VELMORA_COMMAND(aCopyProductToPool, "Kopie im Datenpuffer anlegen", NoKey, "pool-copy"),
    VELMORA_COMMAND(aKillPool, "Datenpuffer löschen", NoKey, nullptr),
    VELMORA_COMMAND(aConvertImages, "Produktbilder verkleinern...", NoKey, nullptr),
    VELMORA_COMMAND(aImportProduct, "Import...", NoKey, nullptr),
    VELMORA_COMMAND(aExportProduct, "Export...", NoKey, nullptr),
    VELMORA_COMMAND(aChangeDesign, "Design wechseln...", Qt::Key_F6, nullptr),
    VELMORA_COMMAND(aEditDesign, "Design bearbeiten...", Qt::Key_F7, nullptr),
    VELMORA_COMMAND(aHelp, "Handbuch", NoKey, nullptr),
    VELMORA_COMMAND(aOnlineHelp, "Online - Hilfe", NoKey, nullptr),
    VELMORA_COMMAND(aHomepage, "Online - Homepage", NoKey, nullptr),
    VELMORA_COMMAND(aInfo, "Info...", NoKey, "info"),
};

#undef VELMORA_COMMAND

constexpr bool InIdOrder()
{
    for (std::size_t i = 0; i < Table.size(); ++i) {
        if (static_cast<std::size_t>(Table[i].id) != i)
            return false;
    }
    return true;
}
static_assert(InIdOrder(), "the command table must list every command in the order of CommandId");

} // namespace

const std::array<CommandDef, CommandCount>& CommandTable()
{
    return Table;
}

const CommandDef& CommandDefOf(CommandId id)
{
    return Table[static_cast<std::size_t>(id)];
}

QString CommandName(CommandId id)
{
    return QLatin1String(CommandDefOf(id).name);
}

} // namespace velmora
