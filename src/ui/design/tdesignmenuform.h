/*
 * Declares the menu style dialog, which keeps a reference to the session to read and write the
 * menu values, so the session must outlive it.
 */
#pragma once

#include "ui/design/tdesignpropertyform.h"

#include <memory>

namespace Ui {
class TDesignMenuForm;
}

namespace velmora {

class ShopSession;

/// The colours and widths of the menu.
class TDesignMenuForm final : public TDesignPropertyForm
{
    Q_OBJECT

public:
    TDesignMenuForm(QWidget* parent, const QString& caption, ShopSession& session);
    ~TDesignMenuForm() override;

protected:
    void loadValues() override;
    bool storeValues() override;

private:
    ShopSession& m_session;
    std::unique_ptr<Ui::TDesignMenuForm> ui;
};

} // namespace velmora
