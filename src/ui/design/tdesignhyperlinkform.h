#pragma once

#include "ui/design/tdesignpropertyform.h"

#include <memory>

namespace Ui {
class TDesignHyperlinkForm;
}

namespace velmora {

class ShopSession;

/// The link around a picture; refuses an address that is neither a web address nor a design page.
class TDesignHyperlinkForm final : public TDesignPropertyForm
{
    Q_OBJECT

public:
    TDesignHyperlinkForm(QWidget* parent, const QString& caption, ShopSession& session, const QString& key);
    ~TDesignHyperlinkForm() override;

protected:
    void loadValues() override;
    bool storeValues() override;
    void inputsChanged() override;

private:
    void fillPopupDefaults();
    void openLink();

    ShopSession& m_session;
    QString m_key;
    std::unique_ptr<Ui::TDesignHyperlinkForm> ui;
};

} // namespace velmora
