#pragma once

#include "commands/producteditor.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class ProductEditorDialog;
}

class QPlainTextEdit;

namespace velmora {

class PicturePreview;

class ShopSession;
struct ShopStores;

/// The product editor: maps the product, its price rows and properties to the controls and leaves every
/// rule to ProductEditor.
class ProductEditorDialog final : public QDialog
{
    Q_OBJECT
public:
    enum class Start
    {
        Edit,
        New,
        Duplicate
    };

    /// `productId` is the product to show, or the source of a duplicate; unused for a new product.
    ProductEditorDialog(ShopSession& session, ShopStores& stores, Start start, int productId,
                        std::optional<EditorCategory> category, QWidget* parent = nullptr);
    ~ProductEditorDialog() override;

    ProductEditor& editor() { return *m_editor; }
    /// The product shown when the editor closed (0: none stored).
    int productId() const { return m_editor->record().id; }

    void accept() override;
    void reject() override;

private:
    void ShowRecord();
    void ShowPrices(int selectRow = -1);
    void ShowProperties(int selectRow = -1);
    void ShowOptions();
    void ConnectFields();
    void ConnectButtons();
    int SelectedPriceId() const;
    int SelectedPropertyId() const;
    void NewPrice();
    void EditPrice();
    void NewProperty();
    void EditProperty();
    void ChoosePicture(bool detail);
    /// The preview follows the picture of the page shown.
    void ShowPreview();
    void ApplyWrap();
    void AfterSaveAttempt();
    void Duplicate();

    ShopSession& m_session;
    std::unique_ptr<Ui::ProductEditorDialog> ui;
    std::unique_ptr<ProductEditor> m_editor;
    PicturePreview* m_preview;
    bool m_filling = false;
};

/// Opens the product editor; true when it ended with OK. `productId` receives the product shown last.
bool RunProductEditor(ShopSession& session, ShopStores& stores, ProductEditorDialog::Start start,
                      int& productId, std::optional<EditorCategory> category, QWidget* parent);

} // namespace velmora
