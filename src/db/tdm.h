#pragma once

#include "core/shoplocation.h"
#include "db/categorytree.h"
#include "db/productrecords.h"

#include <QObject>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QStringList>

#include <optional>

namespace velmora {

/// The shop data module: every query on the open shop, the product list of a tree node, category
/// assignments, the product clipboard, the product editor's working tables and a few shop settings.
/// Every operation returns at once when FatalStop is set. An engine error ends in FailFatal: FatalStop is
/// set and fatalError is emitted once; the operation then reports failure. The owner decides what follows.
class TDM final : public QObject
{
    Q_OBJECT
public:
    explicit TDM(QObject* parent = nullptr);
    ~TDM() override;

    /// Makes `shop` the shop every operation works on (an invalid location: none); closes the old one.
    void setShop(const ShopLocation& shop);
    const ShopLocation& shop() const { return m_shop; }

    /// The calling thread's connection to the open shop; throws VelmoraError when none can be opened.
    QSqlDatabase database() const;
    /// A shop is set and its folder exists.
    bool IsShopOpen() const;

    /// Closes the product list and every connection of this thread; true on success.
    bool CloseAll();
    /// Once only: sets FatalStop and emits fatalError; with nothing connected to it, shows the error.
    void FailFatal(const QString& error);

    /// Executes the statement, or runs it and tells whether it returns a row.
    bool RunSql(const QString& statement, const QVariantList& values, bool execute);

    /// Gives out the next category id; -1 when no shop is open.
    int NextCategoryId();

    bool LinkProduct(const QString& categoryId, const QString& productId);
    /// Deletes the assignments of a product in a category; either id may be empty (all of that product, or
    /// all of that category). Emits assignmentsChanged.
    bool UnlinkProducts(const QString& categoryId, const QString& productId);
    /// Removes every assignment to any of the ids (deleting a category with its subtree).
    bool UnlinkCategories(const QStringList& categoryIds);
    bool IsCategoryEmpty(const QString& categoryId);
    /// Ids of all categories that have at least one product.
    QSet<QString> LinkedCategoryIds();
    /// Ids of the categories the product is linked to.
    QStringList CategoriesOfProduct(const QString& productId);

    bool HasCopiedProducts();
    bool HasCutProducts();
    bool CutProducts(const QStringList& ids);
    bool CopyProducts(const QStringList& ids);
    /// Ends the cut state of every product and links the copied set to the node (not to "Produkte").
    /// Returns the pasted ids.
    std::optional<QStringList> PasteProducts(const CategoryNode* node);
    bool PurgeCutProducts();
    bool DeleteProductRows(const QString& productId);
    /// On a node other than "Produkte" only the assignments there go; otherwise the products go for good.
    bool DeleteOrUnlinkProducts(const CategoryNode* node, const QStringList& ids);

    /// " ORDER BY ..." from the node's sort columns, with the table alias before each column; may be empty.
    static QString SortClause(const CategoryNode* node, const QString& alias);
    /// The statement of the node's product list and its bound values.
    std::optional<std::pair<QString, QVariantList>> ProductListStatement(const CategoryTree& tree,
                                                                         const CategoryNode* node) const;
    /// Loads the node's product list into productModel(); with `open` clear the list stays empty.
    bool LoadProductList(const CategoryTree& tree, const CategoryNode* node, bool open);
    /// The product list: id, ArtikelNr, Produktbezeichnung, Datum, ausgeschnitten, Sichtbar.
    QSqlQueryModel* productModel() const { return m_productModel; }

    // Product record and working tables of the product editor
    std::optional<ProductRecord> LoadProduct(int id);
    /// Inserts (id 0) or updates the product, setting Datum to today; the new id is stored in the record.
    /// A failure changes nothing, is not fatal and puts its text in `error`; a duplicate article number
    /// gives a text beginning with "Indexfehler". The product editor shows either kind itself.
    bool SaveProduct(ProductRecord& product, QString* error = nullptr);
    /// Fills the working tables from the stored rows of the product; fills the copy buffers when empty.
    bool LoadWorkingTables(int productId);
    /// Replaces the product's stored prices and properties by the working tables, in one transaction.
    /// Properties follow the new ids of their price rows.
    bool SaveWorkingTables(int productId);
    /// Appends the copy buffers' rows to the working tables (a duplicate gets its source's prices) and
    /// clears the buffers.
    void AppendCopyBuffers();
    void ClearCopyBuffers() { m_copyBuffers.clear(); }
    bool HasCopyBuffers() const { return !m_copyBuffers.isEmpty(); }
    WorkingTables& workingTables() { return m_working; }
    /// A new unsaved product holding every column of the source except id, ausgeschnitten, kopie and
    /// ArtikelNr; the copy buffers hold the source's prices and properties, the working tables are empty.
    std::optional<ProductRecord> DuplicateProduct(int sourceId);

    // Shop settings
    QString GetShopUrl();
    QString GetOrderAction();
    QString GetOrderEmail();
    QString GetOwnerName();
    QString GetOwnerEmail();
    QString GetCartLinkText();
    QString GetShopDesign();
    bool SetShopDesign(const QString& name);

signals:
    /// An engine error made the shop unusable; emitted once.
    void fatalError(const QString& error);
    /// Assignments of that category changed (empty: of several categories).
    void assignmentsChanged(const QString& categoryId);

private:
    QString ShopText(const QString& statement, const QVariantList& values = {});
    /// Runs the body (which returns false to give up) in one transaction; engine errors go to FailFatal.
    template <typename Body> bool InTransaction(Body&& body);
    /// Runs a read on the open shop; `fallback` when no shop is open or after a fatal error.
    template <typename T, typename Body> T Read(T fallback, Body&& body);
    bool Fail(const std::exception& error);

    ShopLocation m_shop;
    QSqlQueryModel* m_productModel;
    WorkingTables m_working;
    WorkingTables m_copyBuffers;
    bool m_failed = false;
};

} // namespace velmora
