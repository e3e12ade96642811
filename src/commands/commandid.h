#pragma once

#include <QKeyCombination>
#include <QString>

#include <array>
#include <cstddef>

namespace velmora {

/// Every command of the main window. An enumerator is spelled like the object name of its action, which
/// tests and later windows use to find the action.
enum class CommandId
{
    NewShop,
    OpenShop,
    RenameShop,
    DeleteShop,
    BackupShop,
    RestoreShop,
    OpenDemoShop,
    PreviewShop,
    PublishShop,
    EditShopOptions,
    EditPublishSettings,
    Exit,
    EditShopHeader,
    EditVat,
    EditShipping,
    EditPayment,
    EditOrder,
    EditNotes,
    EditSearchEngines,
    EditPicturePool,
    EditServicePage,
    EditContactPage,
    EditCartPage,
    EditImprintPage,
    EditHomePage,
    EditSitemapPage,
    EditOwnPages,
    SortLinks,
    NewCategory,
    NewSubCategory,
    EditCategory,
    RenameCategory,
    DeleteCategory,
    PreviewCategory,
    ExpandAllCategories,
    CollapseAllCategories,
    NewProduct,
    NewProductInCategory,
    EditProduct,
    DuplicateProduct,
    SearchProducts,
    CutProducts,
    CopyProducts,
    PasteProducts,
    PurgeCutProducts,
    UnlinkProducts,
    DeleteProducts,
    CopyProductsToPool,
    EmptyPool,
    ShrinkPictures,
    ImportProducts,
    ExportProducts,
    ChangeDesign,
    EditDesign,
    OpenGuide,
    OpenOnlineHelp,
    OpenHomepage,
    About,
};

inline constexpr std::size_t CommandCount = static_cast<std::size_t>(CommandId::About) + 1;

/// One row of the command table.
struct CommandDef
{
    CommandId id;
    /// The action's object name, "DeleteProducts".
    const char* name;
    /// The caption in UTF-8; captions that follow the selection come from ComputeCommandStates.
    const char* caption;
    /// The shortcut; a combined value of 0 means none.
    QKeyCombination key;
    /// The name of the program icon, or nullptr.
    const char* icon;
};

/// Every command in the order of CommandId.
const std::array<CommandDef, CommandCount>& CommandTable();
const CommandDef& CommandDefOf(CommandId id);
/// The action's object name.
QString CommandName(CommandId id);

/// One value per command, indexed by its id.
template <typename T> class PerCommand
{
public:
    T& operator[](CommandId id) { return m_values[static_cast<std::size_t>(id)]; }
    const T& operator[](CommandId id) const { return m_values[static_cast<std::size_t>(id)]; }

private:
    std::array<T, CommandCount> m_values{};
};

} // namespace velmora
