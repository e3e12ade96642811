#pragma once

#include "design/designerfiles.h"
#include "ui/design/designerformbase.h"

#include <memory>

class QGraphicsItem;

namespace Ui {
class WindowDesigner;
}

namespace velmora {

class DesignElementItem;

/// The window designer: one pop-up window of the shop (service, contact, imprint, own pages, cart
/// confirmation) drawn from the design values with the window kind's keys. "Abbruch" sets every value back
/// to the snapshot taken on opening and forgets the record changes.
class WindowDesigner final : public DesignerFormBase
{
    Q_OBJECT

public:
    WindowDesigner(ShopSession& session, WindowLinkRecords& records, WindowKind kind,
                   QWidget* parent = nullptr);
    ~WindowDesigner() override;

    WindowKind kind() const { return m_kind; }

protected:
    QString composedKey(const ElementDescriptor& element, QStringView entry) const override;
    void drawSection(DesignerSection section) override;
    void drawAll() override;
    void additionalDesignChanged() override { drawAll(); }
    QString textValue(const QString& name) const override;
    void setTextValue(const QString& name, const QString& value) override;
    bool isContentField(const QString& name) const override { return isRecordField(name); }
    void done(int result) override;

private:
    DesignElementItem* element(QGraphicsItem* parent, const QString& descriptor, int behaviour, QRect rect);
    DesignElementItem* text(QGraphicsItem* parent, const QString& descriptor, const QString& content, int x,
                            int& y, int width);
    void GeometryChanged(DesignElementItem* item, QRect geometry);
    bool isRecordField(const QString& name) const;

    std::unique_ptr<Ui::WindowDesigner> ui;
    ShopSession& m_shop;
    WindowLinkRecords& m_records;
    WindowLinkRecords m_recordsBefore;
    WindowKind m_kind;
    QString m_snapshot;
};

class PageDesigner;
/// Shows the window designer for the kind ("Service", "Kontakt", "Impressum", "Eigene", "Produkteintrag")
/// over the page designer. True when it was closed with "&Nehmen".
bool OpenWindowDesigner(QWidget* designer, ShopSession& session, WindowLinkRecords& records,
                        const QString& kindCaption, int kindNumber);

} // namespace velmora
