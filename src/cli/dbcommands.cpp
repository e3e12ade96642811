/*
 * Implements the read-only tree and products subcommands. Both open the named shop through
 * OpenShopSession, point a fresh ShopStores at it, and print one line per item on stdout. tree
 * combines the loaded category tree with the set of category ids that have product links to mark
 * hidden, external and empty categories; products loads the product list of one category, or of
 * the root, and prints it as a tab-separated table.
 */
#include "cli/cli.h"

#include "core/appstate.h"
#include "core/messages.h"
#include "db/categorytree.h"
#include "db/shopstores.h"
#include "design/shopsession.h"

#include <QDate>
#include <QFileInfo>

namespace velmora::cli {

namespace {

// Two spaces per level, the plain text, the id in brackets, then markers: a hidden level-2
// category with id 17 and no links prints as four spaces, its text, " [17] (nicht sichtbar)
// (leer)".
QString NodeLine(const CategoryTree& tree, const CategoryNode* node, const QSet<QString>& linked)
{
    QString line = QString(node->level() * 2, QLatin1Char(' ')) + PlainNodeText(node->text);
    const NodeKind kind = tree.kindOf(node);
    // The root never shows an id, and a node with an empty id shows no brackets.
    if (kind != NodeKind::Root && !node->id().isEmpty())
        line += QStringLiteral(" [%1]").arg(node->id());
    if (kind == NodeKind::Category) {
        if (!node->isShown())
            line += QStringLiteral(" (nicht sichtbar)");
        if (node->column(NodeColumn::External) == QLatin1String("Y"))
            line += QStringLiteral(" (extern)");
    }
    // Only Category, Home and Pool nodes can get the empty marker; the test is by id against the
    // set of linked category ids.
    if ((kind == NodeKind::Category || kind == NodeKind::Home || kind == NodeKind::Pool) &&
        !linked.contains(node->id()))
        line += QStringLiteral(" (leer)");
    return line;
}

int TreeCommand(Context& context, QStringList arguments)
{
    const QString shop = TakeOption(arguments, QStringLiteral("--shop"));
    if (shop.isEmpty() || !arguments.isEmpty())
        return Usage;
    const std::unique_ptr<ShopSession> session = OpenShopSession(context, shop);
    if (!session)
        return Failure;
    const CategoryTree& tree = session->tree();
    ShopStores stores;
    stores.access.setShop(session->shop());
    const QSet<QString> linked = stores.links.LinkedCategoryIds();
    // Checked before any line is printed, so a failed link query gives no output at all.
    if (FatalStop)
        return Failure; // without the assignments every category would be listed as empty
    for (const CategoryNode* node : tree.allNodes())
        PrintLine(NodeLine(tree, node, linked));
    return Success;
}

int ProductsCommand(Context& context, QStringList arguments)
{
    const QString shop = TakeOption(arguments, QStringLiteral("--shop"));
    const QString category = TakeOption(arguments, QStringLiteral("--category"));
    if (shop.isEmpty() || !arguments.isEmpty())
        return Usage;
    const std::unique_ptr<ShopSession> session = OpenShopSession(context, shop);
    if (!session)
        return Failure;
    const CategoryTree& tree = session->tree();
    // Without --category the root is used; an id not in the tree gives a null node and an error
    // message.
    const CategoryNode* node = category.isEmpty() ? tree.root() : tree.findById(category);
    if (!node) {
        ShowMessageOk(QStringLiteral("Kategorie %1 nicht gefunden!").arg(category), MessageKind::Error);
        return Failure;
    }
    ShopStores stores;
    stores.access.setShop(session->shop());
    if (!stores.products.LoadProductList(tree, node, true))
        return Failure;
    QSqlQueryModel* model = stores.products.productModel();
    // QSqlQueryModel fetches rows in batches; without fetching them all, rowCount would report
    // only the first batch and both the count and the table would be cut short.
    while (model->canFetchMore())
        model->fetchMore();
    PrintLine(QStringLiteral("%1: %2 Produkte").arg(PlainNodeText(node->text)).arg(model->rowCount()));
    PrintLine(QStringLiteral("Id\tArtikelNr\tBezeichnung\tDatum\tAktiv"));
    // Columns are read by position: 0 id, 1 article number, 2 name, 3 an ISO date reprinted as
    // day.month.year, 5 the active flag; column 4 is not printed, and an unparsable date gives an
    // empty cell.
    for (int row = 0; row < model->rowCount(); ++row) {
        const auto cell = [&](int column) { return model->data(model->index(row, column)); };
        const QDate date = QDate::fromString(cell(3).toString(), Qt::ISODate);
        PrintLine(QStringList{cell(0).toString(), cell(1).toString(), cell(2).toString(),
                              date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                              cell(5).toBool() ? QStringLiteral("Ja") : QStringLiteral("Nein")}
                      .join(QLatin1Char('\t')));
    }
    return Success;
}

} // namespace

std::vector<Command> DbCommands()
{
    return {
        {QStringLiteral("tree"), QStringLiteral("tree --shop NAME"), &TreeCommand},
        {QStringLiteral("products"), QStringLiteral("products --shop NAME [--category ID]"),
         &ProductsCommand},
    };
}

} // namespace velmora::cli
