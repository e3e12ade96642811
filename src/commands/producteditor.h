#pragma once

#include "db/productrecords.h"

#include <QString>

#include <optional>

namespace velmora {

struct ShopStores;
class CategoryTree;
struct CategoryNode;

/// The category a product editor was opened from: the link box offers to link the product to it.
struct EditorCategory
{
    QString id;
    /// The category's name as plain text.
    QString name;
};

/// The category a product editor opened on `node` offers to link to: a category or the home node.
std::optional<EditorCategory> EditorCategoryOf(const CategoryTree& tree, const CategoryNode* node);

/// The rules of the product editor without its window: the record and its state, the price rows and
/// properties in the product store's working tables, the Save checks with their messages, the category link
/// and the navigation. Every question goes through the calling thread's Prompter.
class ProductEditor
{
public:
    enum class State
    {
        Browse,
        Edit,
        Insert
    };
    /// Yes/No/Cancel when leaving, closing or moving; Yes/No from the navigator's post button.
    enum class SaveForm
    {
        YesNoCancel,
        YesNo
    };

    ProductEditor(ShopStores& stores, std::optional<EditorCategory> category = std::nullopt);
    ~ProductEditor();

    /// Shows a stored product; false when it does not exist (any more).
    bool OpenProduct(int id);
    /// Starts a new product (VAT rate 0).
    void NewProduct();
    /// Starts a new product holding every field of the source but its article number, with copies of all
    /// its price rows and properties. Leaves the editor unchanged when the source is gone.
    bool DuplicateOf(int sourceId);

    State state() const { return m_state; }
    bool isChanging() const { return m_state != State::Browse; }
    /// "Produkt hinzufügen" while inserting, "Produkt bearbeiten" otherwise.
    QString Caption() const;
    const ProductRecord& record() const { return m_record; }
    /// The record to change; puts a stored product into edit state.
    ProductRecord& change();
    const WorkingTables& working() const;

    /// Asks "Aktuelle Änderungen übernehmen?" and stores the product with its price rows when the checks
    /// pass. True when the editor may go on (stored, or discarded in the Yes/No/Cancel form).
    bool Save(SaveForm form);
    /// Drops every change of the record and its rows and returns to the stored product.
    void CancelChanges();
    /// Navigator: drops the changes and restores the link box as well.
    void CancelAll();
    /// "OK": saves a changed product, else settles the category link. True when the editor may close.
    bool CloseWithOk();
    /// Navigator: saves first, then moves to the first (-2), prior (-1), next (1) or last (2) product.
    bool Move(int step);
    /// Navigator: asks and deletes the product with its rows and links. True when it went.
    bool DeleteProduct();

    /// The focus wanted after a failed article-number check: the first page's field.
    bool articleNumberRefused() const { return m_articleNumberRefused; }

    // Price rows. `row` carries the six values of the price dialog; the order number is already trimmed.
    /// Appends a price row unless its order number is taken; true when added.
    bool AddPriceRow(const PriceRow& row);
    /// Stores the values in the working row `rowId` unless the number belongs to another row.
    bool EditPriceRow(int rowId, const PriceRow& row);
    void DeletePriceRow(int rowId);
    /// Prices from 0 to 9,999,999.99 and an empty or valid EAN/GTIN only; any other is refused with its
    /// German message.
    bool AcceptPrices(const PriceRow& row);
    /// The price dialog's OK: an empty order number is refused with "Geben Sie eine BestellNr. an!".
    static bool AcceptPriceEntry(QString& bestellNr);
    /// A content typed for the base price, the product's or a price row's: empty is 0 (no content of its
    /// own); text that is not a number above 0 is refused with "Geben Sie als Füllmenge eine Zahl größer als
    /// 0 an!".
    /// The content is in thousandths of the unit.
    static std::optional<qint64> AcceptPriceContent(const QString& text);
    /// The price dialog's EAN/GTIN, trimmed: empty or a valid GTIN passes, anything else is refused with
    /// GtinProblem's message.
    static bool AcceptPriceGtin(QString& gtin);

    // Properties of a price row. Names are asked through the Prompter's text question.
    /// Asks a name and adds a property to the price row; refused while there is no price row.
    bool AddProperty(int priceId);
    bool EditProperty(int propertyId);
    void DeleteProperty(int propertyId);
    /// Typing into the options needs a property of the selected price row; refused otherwise.
    bool CanEditOptions(int priceId) const;
    void SetOptions(int propertyId, const QString& options);

    // Category link box
    bool linkBoxVisible() const { return m_linkBoxVisible; }
    bool linkChecked() const { return m_linkChecked; }
    /// Clicking the box counts as a change of the product.
    void SetLinkChecked(bool checked);
    /// "Verknüpfung für Kategorie '%s' erstellen", with "&" doubled for a label.
    QString LinkBoxText() const;

    /// Copies the current page's picture to the other page, asking before it replaces another picture.
    bool CopyPicture(bool toDetail);

    /// The content quantity of the base price as the editor shows it: what the user typed, else the stored
    /// quantity ("0,5"; empty for none). Save refuses text that is not a number above 0.
    QString BasePriceQuantityText() const;
    void SetBasePriceQuantityText(const QString& text);
    /// The units to choose from: none (sold by the piece), g, kg, ml, l, m, m², m³.
    static QStringList BasePriceUnits();

    /// The VAT rates to choose from: id and name, in id order.
    QList<std::pair<int, QString>> VatRates() const;

    /// The "Zusatzdesign" button is down exactly when its frame field is false.
    static bool FrameButtonDown(bool frame) { return !frame; }

private:
    bool RunChecks();
    bool StoreProduct();
    bool OrderNumberStored(const QString& bestellNr, bool otherProductsOnly) const;
    bool OrderNumberInRows(const QString& bestellNr, int exceptRowId) const;
    void ReportTakenOrderNumber(const QString& bestellNr, bool asError) const;
    bool PropertyName(const QString& caption, const QString& initial, QString& name) const;
    void ShowLinkBoxFor();
    bool LinkExists() const;
    void Touch();

    ShopStores& m_stores;
    std::optional<EditorCategory> m_category;
    ProductRecord m_record;
    State m_state = State::Browse;
    /// The product shown before a new one was started, to return to when it is dropped.
    int m_lastStoredId = 0;
    bool m_linkBoxVisible = false;
    bool m_linkChecked = false;
    bool m_articleNumberRefused = false;
    /// The quantity as typed since the record was shown; checked and stored by Save.
    std::optional<QString> m_quantityText;
};

} // namespace velmora
