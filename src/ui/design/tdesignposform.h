/*
 * Declares the dialog that edits the two offsets of an element. It is a TDesignPropertyForm over
 * the shop session, and the PosDialogKeys passed in name the values its loadValues and storeValues
 * hooks read and write.
 */
#pragma once

#include "ui/design/designdialogs.h"
#include "ui/design/tdesignpropertyform.h"

#include <memory>

namespace Ui {
class TDesignPosForm;
}

namespace velmora {

class ShopSession;

/// The two offsets of an element.
class TDesignPosForm final : public TDesignPropertyForm
{
    Q_OBJECT

public:
    TDesignPosForm(QWidget* parent, const QString& caption, ShopSession& session, const PosDialogKeys& keys);
    ~TDesignPosForm() override;

protected:
    void loadValues() override;
    bool storeValues() override;

private:
    ShopSession& m_session;
    PosDialogKeys m_keys;
    std::unique_ptr<Ui::TDesignPosForm> ui;
};

} // namespace velmora
