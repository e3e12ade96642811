/*
 * Defines the table of all user commands. For each CommandId it holds the object name, menu
 * caption, shortcut and icon name. CommandDefOf indexes the table by the enum value, so the
 * entries must follow the order of CommandId. A compile-time check enforces this, and CommandCount
 * fixes the table size. CommandTable, CommandDefOf and CommandName all read this one table.
 */
#include "commands/commandid.h"

namespace velmora {

namespace {

// Entries without a shortcut use this empty key combination.
constexpr QKeyCombination NoKey = QKeyCombination::fromCombined(0);

// The object name is spelled from the enumerator, so the two cannot drift apart.
#define VELMORA_COMMAND(id, caption, key, icon)                                                              \
    CommandDef                                                                                               \
    {                                                                                                        \
        CommandId::id, #id, caption, key, icon                                                               \
    }

// Each entry is built by VELMORA_COMMAND, whose name field is the enumerator's own text via #id,
// so NewShop yields "NewShop". Icon is nullptr where a command has none. Several captions repeat,
// such as "Bearbeiten..." and "Löschen", so only the name tells those commands apart. Some share
// an icon, such as "delete" and "product-new".
constexpr std::array<CommandDef, CommandCount> Table = {
    VELMORA_COMMAND(NewShop, "Neuer Shop...", NoKey, "shop-new"),
    VELMORA_COMMAND(OpenShop, "Shop öffnen...", Qt::Key_F3, "shop-open"),
    VELMORA_COMMAND(RenameShop, "Shop umbenennen...", NoKey, nullptr),
    VELMORA_COMMAND(DeleteShop, "Shop löschen...", NoKey, nullptr),
    VELMORA_COMMAND(BackupShop, "Shop sichern...", NoKey, nullptr),
    VELMORA_COMMAND(RestoreShop, "Shop wiederherstellen...", NoKey, nullptr),
    VELMORA_COMMAND(OpenDemoShop, "Demoshop öffnen", NoKey, nullptr),
    VELMORA_COMMAND(PreviewShop, "Shop Vorschau", Qt::Key_F8, "preview"),
    VELMORA_COMMAND(PublishShop, "Shop veröffentlichen...", Qt::Key_F9, "publish"),
    VELMORA_COMMAND(EditShopOptions, "Shop Einstellungen...", NoKey, nullptr),
    VELMORA_COMMAND(EditPublishSettings, "FTP Einstellungen...", NoKey, nullptr),
    VELMORA_COMMAND(Exit, "Beenden", Qt::ALT | Qt::Key_F4, "exit"),
    VELMORA_COMMAND(EditShopHeader, "Kopfdaten...", Qt::CTRL | Qt::Key_1, nullptr),
    VELMORA_COMMAND(EditVat, "Währung/Steuer...", Qt::CTRL | Qt::Key_2, nullptr),
    VELMORA_COMMAND(EditShipping, "Versandarten...", Qt::CTRL | Qt::Key_3, nullptr),
    VELMORA_COMMAND(EditPayment, "Zahlungsweisen...", Qt::CTRL | Qt::Key_4, nullptr),
    VELMORA_COMMAND(EditOrder, "Bestellung...", Qt::CTRL | Qt::Key_5, nullptr),
    VELMORA_COMMAND(EditNotes, "Hinweise...", Qt::CTRL | Qt::Key_6, nullptr),
    VELMORA_COMMAND(EditSearchEngines, "Suchmaschineneinträge...", Qt::CTRL | Qt::Key_7, nullptr),
    VELMORA_COMMAND(EditPicturePool, "Grafikpool...", NoKey, nullptr),
    VELMORA_COMMAND(EditServicePage, "Service...", Qt::ALT | Qt::Key_1, nullptr),
    VELMORA_COMMAND(EditContactPage, "Kontakt...", Qt::ALT | Qt::Key_2, nullptr),
    VELMORA_COMMAND(EditCartPage, "Warenkorb...", Qt::ALT | Qt::Key_3, nullptr),
    VELMORA_COMMAND(EditImprintPage, "Impressum...", Qt::ALT | Qt::Key_4, nullptr),
    VELMORA_COMMAND(EditHomePage, "Homepage...", Qt::ALT | Qt::Key_5, nullptr),
    VELMORA_COMMAND(EditSitemapPage, "Sitemap...", Qt::ALT | Qt::Key_6, nullptr),
    VELMORA_COMMAND(EditOwnPages, "Eigene...", Qt::ALT | Qt::Key_7, nullptr),
    VELMORA_COMMAND(SortLinks, "Linkeinträge sortieren...", NoKey, nullptr),
    VELMORA_COMMAND(NewCategory, "Neue Hauptkategorie", NoKey, "category-new"),
    VELMORA_COMMAND(NewSubCategory, "Neue Unterkategorie", NoKey, "category-sub-new"),
    VELMORA_COMMAND(EditCategory, "Bearbeiten...", NoKey, nullptr),
    VELMORA_COMMAND(RenameCategory, "Umbenennen", Qt::Key_F2, nullptr),
    VELMORA_COMMAND(DeleteCategory, "Löschen", NoKey, "delete"),
    VELMORA_COMMAND(PreviewCategory, "Kategorie Vorschau", NoKey, nullptr),
    VELMORA_COMMAND(ExpandAllCategories, "Alle Kategorien öffnen", NoKey, "expand-all"),
    VELMORA_COMMAND(CollapseAllCategories, "Alle Kategorien schließen", NoKey, "collapse-all"),
    VELMORA_COMMAND(NewProduct, "Neues Produkt...", NoKey, "product-new"),
    VELMORA_COMMAND(NewProductInCategory, "Neues Produkt in Kategorie anlegen...", NoKey, "product-new"),
    VELMORA_COMMAND(EditProduct, "Bearbeiten...", NoKey, "product-edit"),
    VELMORA_COMMAND(DuplicateProduct, "Duplizieren...", NoKey, "duplicate"),
    VELMORA_COMMAND(SearchProducts, "Suchen...", NoKey, "search"),
    VELMORA_COMMAND(CutProducts, "Ausschneiden", Qt::CTRL | Qt::Key_X, "cut"),
    VELMORA_COMMAND(CopyProducts, "Kopieren", Qt::CTRL | Qt::Key_C, "copy"),
    VELMORA_COMMAND(PasteProducts, "Einfügen", Qt::CTRL | Qt::Key_V, "paste"),
    VELMORA_COMMAND(PurgeCutProducts, "Ausgeschnittene löschen", NoKey, nullptr),
    VELMORA_COMMAND(UnlinkProducts, "Kategorie-Verknüpfung löschen", NoKey, "delete"),
    VELMORA_COMMAND(DeleteProducts, "Löschen", NoKey, "delete"),
    VELMORA_COMMAND(CopyProductsToPool, "Kopie im Datenpuffer anlegen", NoKey, "pool-copy"),
    VELMORA_COMMAND(EmptyPool, "Datenpuffer löschen", NoKey, nullptr),
    VELMORA_COMMAND(ShrinkPictures, "Produktbilder verkleinern...", NoKey, nullptr),
    VELMORA_COMMAND(ImportProducts, "Import...", NoKey, nullptr),
    VELMORA_COMMAND(ExportProducts, "Export...", NoKey, nullptr),
    VELMORA_COMMAND(ChangeDesign, "Design wechseln...", Qt::Key_F6, nullptr),
    VELMORA_COMMAND(EditDesign, "Design bearbeiten...", Qt::Key_F7, nullptr),
    VELMORA_COMMAND(OpenGuide, "Handbuch", NoKey, nullptr),
    VELMORA_COMMAND(OpenOnlineHelp, "Online - Hilfe", NoKey, nullptr),
    VELMORA_COMMAND(OpenHomepage, "Online - Homepage", NoKey, nullptr),
    VELMORA_COMMAND(About, "Info...", NoKey, "info"),
};

#undef VELMORA_COMMAND

// Evaluated at compile time: slot i must hold the command whose id converts to i, so two swapped
// entries fail the build.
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

// Returns the table by reference; it is a constant with static storage, so the reference stays
// valid for the whole program.
const std::array<CommandDef, CommandCount>& CommandTable()
{
    return Table;
}

const CommandDef& CommandDefOf(CommandId id)
{
    // There is no range check: id must be a real enumerator below CommandCount.
    return Table[static_cast<std::size_t>(id)];
}

QString CommandName(CommandId id)
{
    // The name is the string literal produced by #id, read as Latin-1; identifiers are plain
    // ASCII, so nothing is lost.
    return QLatin1String(CommandDefOf(id).name);
}

} // namespace velmora
