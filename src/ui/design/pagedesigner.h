#pragma once

#include "design/designeredits.h"
#include "design/designerfiles.h"
#include "design/designerlayout.h"
#include "ui/design/designerformbase.h"

#include <QImage>
#include <QStringList>

#include <memory>

class QGraphicsItem;

namespace Ui {
class PageDesigner;
}

namespace velmora {

class DesignElementItem;

/// The page designer: a mock-up of the shop page drawn from the design values, whose elements open the
/// design dialogs and move and size with the mouse. Changes stay in the session's values until "&Nehmen";
/// "Abbruch" leaves the shop's design files as they were.
class PageDesigner final : public DesignerFormBase
{
    Q_OBJECT

public:
    PageDesigner(ShopSession& session, const QString& caption, QWidget* parent = nullptr);
    ~PageDesigner() override;

    MainView mainView() const { return m_view.view; }
    void setMainView(MainView view);
    /// The size of the page the mock-up lays out.
    static QSize PageSize() { return {1200, 760}; }
    const PageLayout& pageLayout() const { return m_layout; }
    /// The mock-up as the preview picture of a design shows it.
    QImage previewPicture();
    WindowLinkRecords& linkRecords() { return m_records; }

    /// "&Nehmen" and the navigator's take-over: saves after asking; false when the user stays or saving
    /// failed.
    bool takeOver(bool closing);
    /// The navigator's cancel: the files as they were, the values loaded again.
    void discardChanges();

protected:
    QString composedKey(const ElementDescriptor& element, QStringView entry) const override;
    void drawSection(DesignerSection section) override;
    void drawAll() override;
    void additionalDesignChanged() override;
    void modifiedChanged() override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void OkBtnClick();
    void CancelBtnClick();
    void StandardBtnClick();
    void SaveAsBtnClick();
    void OpenWindow(const QString& kind, int number);
    void PlaceBoxCommand(DesignBox box, const QString& position);
    void ToggleBoxCommand(DesignBox box);
    void GeometryChanged(DesignElementItem* item, QRect geometry);
    void SelectionChanged();
    void UpdateBoxMenus();

    // Drawing, one function per section; each builds the area and its elements anew.
    DesignElementItem* area(DesignerSection section, QRect rect, const QString& descriptor);
    DesignElementItem* element(QGraphicsItem* parent, const QString& descriptor, int behaviour, QRect rect);
    DesignElementItem* textElement(QGraphicsItem* parent, const QString& descriptor, const QString& text,
                                   const QString& fontElement, QPoint at, int width, bool singleLine = false);
    DesignElementItem* pictureSlot(QGraphicsItem* parent, const QString& descriptor,
                                   const QString& pictureKey, const QString& posStem);
    void applyArea(DesignElementItem* item, const QString& colorKey, const QString& backgroundKey,
                   const QString& styleKey);
    void drawOuterFrame(DesignerSection section);
    void drawHeader();
    void drawTree();
    void drawMain();
    void drawFooter();
    void drawBoxes(DesignElementItem* area, const QString& position);
    void drawProductList(DesignElementItem* table, int& y);
    void drawCart(DesignElementItem* table, int& y);
    void removeSection(DesignerSection section);

    std::unique_ptr<Ui::PageDesigner> ui;
    std::unique_ptr<DesignerFileGuard> m_guard;
    WindowLinkRecords m_records;
    PageViewState m_view;
    PageLayout m_layout;
    QStringList m_menuTexts;
    QHash<DesignerSection, DesignElementItem*> m_areas;
    QMenu* m_searchMenu = nullptr;
    QMenu* m_cartMenu = nullptr;
    bool m_closing = false;
    bool m_discarded = false; ///< closing was answered with "Nein": the changes went back
};

/// Shows the page designer for the session's shop modally. True when it closed through "&Nehmen" (or the
/// window's close box) with everything taken over; false after "Abbruch" or "Nein".
bool OpenPageDesigner(ShopSession& session, const QString& caption, QWidget* parent = nullptr);

} // namespace velmora
