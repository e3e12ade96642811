#pragma once

#include "db/categorylinks.h"
#include "db/productrecords.h"

#include <QSqlQueryModel>

#include <memory>
#include <optional>

namespace velmora {

/// The products: the list of a tree node, one product with its prices and properties as the product editor
/// works on them, duplicates and deletion.
class ProductStore final : public ShopStore
{
public:
    ProductStore(ShopAccess& access, CategoryLinks& links);
    ~ProductStore();
    ProductStore(const ProductStore&) = delete;
    ProductStore& operator=(const ProductStore&) = delete;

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
    QSqlQueryModel* productModel() const { return m_productModel.get(); }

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

private:
    /// Drops the list's result before its connection closes, and the working tables with it.
    void Close();

    CategoryLinks& m_links;
    std::unique_ptr<QSqlQueryModel> m_productModel;
    QMetaObject::Connection m_closing;
    WorkingTables m_working;
    WorkingTables m_copyBuffers;
};

} // namespace velmora
