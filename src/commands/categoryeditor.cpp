/*
 * Moves category values between a tree node's columns and a CategoryEdit, and checks an edit
 * before it is written. ReadCategoryEdit fills an edit from the node. ValidateCategoryEdit refuses
 * bad values with a message and the name of the failed control. WriteCategoryEdit stores the
 * values back. ApplyCategoryEdit runs validation and then writing, and afterwards warns about a
 * picture that is not found. Flags are stored as "Y" or as empty text.
 */
#include "commands/categoryeditor.h"

#include "commands/linkpageeditor.h"
#include "core/messages.h"
#include "core/shopregistry.h"
#include "db/categorytree.h"
#include "design/shopsession.h"
#include "generator/linkvalue.h"
#include "generator/templatemarkup.h"

namespace velmora {

namespace {

QString Flag(bool value)
{
    // Stores true as "Y" and false as an empty column, the form ReadCategoryEdit compares against.
    return value ? QStringLiteral("Y") : QString();
}

// Sets field to the control name when a pointer is given, shows the message unless it is empty,
// and always returns false, so callers can return its result directly.
bool Refuse(const QString& message, const char* control, QString* field)
{
    if (field)
        *field = QLatin1String(control);
    if (!message.isEmpty())
        ShowMessageOk(message, MessageKind::Information);
    return false;
}

} // namespace

CategoryEdit ReadCategoryEdit(const CategoryTree& tree, const CategoryNode* node)
{
    // Reads a column of the node by NodeColumn index.
    const auto column = [node](int index) { return node->column(index); };
    CategoryEdit edit;
    edit.text = node->text;
    edit.shown = column(NodeColumn::Shown) == u"Y";
    edit.subtitle = column(NodeColumn::Subtitle);
    edit.description = column(NodeColumn::Description);
    edit.picture = column(NodeColumn::Picture);
    edit.metaTags = column(NodeColumn::MetaTags);
    // The home node always reads as Defined. Other nodes read the stored number, and any value
    // outside FromHomepage..None, such as a stored "5", falls back to FromHomepage.
    edit.metaSource =
        node == tree.homeNode() ? int(MetaSource::Defined) : column(NodeColumn::MetaSource).toInt();
    if (edit.metaSource < MetaSource::FromHomepage || edit.metaSource > MetaSource::None)
        edit.metaSource = MetaSource::FromHomepage;
    edit.presentation = column(NodeColumn::Presentation);
    edit.format = column(NodeColumn::Format);
    edit.alignment = AlignmentIndex(column(NodeColumn::Alignment));
    edit.external = column(NodeColumn::External) == u"Y";
    edit.infoWindow = column(NodeColumn::InfoWindow) == u"Y";
    edit.address = column(NodeColumn::Address);
    edit.heading = column(NodeColumn::Heading);
    edit.target = TargetIndex(column(NodeColumn::Target));
    edit.popup = column(NodeColumn::Popup);
    edit.hideFooter = column(NodeColumn::HideFooter) == u"Y";
    return edit;
}

QString CategoryClassName(const CategoryNode* node)
{
    return QStringLiteral("tcss") + node->id();
}

bool ValidateCategoryEdit(const CategoryTree& tree, const CategoryNode* node, const CategoryEdit& edit,
                          const QString& design, QString* field)
{
    // The trimmed name is used for the empty check and for the comparisons; the untrimmed text
    // goes to ValidateText and is written.
    const QString name = edit.text.trimmed();
    if (name.isEmpty())
        return Refuse(QStringLiteral("Geben Sie einen Kategorienamen an!"), "Name", field);
    if (!ValidateText(edit.text, QStringLiteral("Name")))
        return Refuse({}, "Name", field);
    // Compares the plain node texts case-insensitively, so changing only the case is not a rename
    // and skips the fixed-name check. The home node is exempt from that check altogether.
    const bool renamed =
        PlainNodeText(name).compare(PlainNodeText(node->text).trimmed(), Qt::CaseInsensitive) != 0;
    if (renamed && node != tree.homeNode() && tree.isFixedNodeName(PlainNodeText(name)))
        return Refuse(
            QStringLiteral("Kategoriename unzulässig!\n\n'%1' ist der Name eines festen Knotens des "
                           "Kategoriebaums.")
                .arg(name),
            "Name", field);
    // The node itself is skipped. The comparison ignores case, so a sibling "schuhe" blocks the
    // name "Schuhe".
    if (node->parent) {
        // Two entries of one name under one parent cannot be told apart in the tree nor in the shop's menu.
        for (const auto& sibling : node->parent->children) {
            if (sibling.get() != node &&
                PlainNodeText(sibling->text).trimmed().compare(PlainNodeText(name), Qt::CaseInsensitive) == 0)
                return Refuse(
                    QStringLiteral("Eine Kategorie mit dem Namen '%1' gibt es auf dieser Ebene schon!")
                        .arg(name),
                    "Name", field);
        }
    }
    // The address must be a link target of the design only for external pages, but the
    // unsafe-address check runs on any address.
    if (edit.external && !IsLinkTarget(design, edit.address.trimmed()))
        return Refuse(QString::fromUtf8(LinkAddressMessage), "Link", field);
    if (const QString unsafe = UnsafeLinkAddressMessage(edit.address); !unsafe.isEmpty())
        return Refuse(unsafe, "Link", field);
    // The unclosed-HTML check comes last, so a name or link problem is reported first.
    if (const QString html = UnclosedHtmlMessage(edit.description, QStringLiteral("Beschreibung"));
        !html.isEmpty())
        return Refuse(html, "Beschreibung", field);
    return true;
}

void WriteCategoryEdit(CategoryTree& tree, CategoryNode* node, const CategoryEdit& edit)
{
    // The flag columns are written first, then the text, then the value columns.
    tree.setNodeColumn(node, NodeColumn::Shown, Flag(edit.shown));
    tree.setNodeColumn(node, NodeColumn::External, Flag(edit.external));
    tree.setNodeColumn(node, NodeColumn::InfoWindow, Flag(edit.infoWindow));
    tree.setNodeColumn(node, NodeColumn::HideFooter, Flag(edit.hideFooter));
    tree.setNodeText(node, edit.text);
    tree.setNodeColumn(node, NodeColumn::Subtitle, edit.subtitle);
    tree.setNodeColumn(node, NodeColumn::Description, edit.description);
    tree.setNodeColumn(node, NodeColumn::Picture, edit.picture);
    tree.setNodeColumn(node, NodeColumn::MetaTags, edit.metaTags);
    tree.setNodeColumn(node, NodeColumn::MetaSource, QString::number(edit.metaSource));
    tree.setNodeColumn(node, NodeColumn::Presentation, edit.presentation);
    tree.setNodeColumn(node, NodeColumn::Format, edit.format);
    if (edit.alignment >= 0)
        tree.setNodeColumn(node, NodeColumn::Alignment, AlignmentValue(edit.alignment));
    tree.setNodeColumn(node, NodeColumn::Address, edit.address);
    tree.setNodeColumn(node, NodeColumn::Heading, edit.heading);
    tree.setNodeColumn(node, NodeColumn::Target, TargetValue(edit.target));
    tree.setNodeColumn(node, NodeColumn::Popup, edit.popup);
}

bool ApplyCategoryEdit(ShopSession& session, CategoryNode* node, const CategoryEdit& edit, QString* field)
{
    // Nothing is written when validation fails; field then names the control to focus.
    if (!ValidateCategoryEdit(session.tree(), node, edit, session.designName(), field))
        return false;
    WriteCategoryEdit(session.tree(), node, edit);
    // A missing picture is only a warning, shown after the values were written, and the result
    // stays true.
    if (const QString missing = MissingPictureMessage(session, edit.picture); !missing.isEmpty())
        ShowMessageOk(missing, MessageKind::Warning);
    return true;
}

} // namespace velmora
