#pragma once

#include "ui/design/designpropertydialog.h"

#include <memory>

namespace Ui {
class DesignHyperlinkDialog;
}

namespace velmora {

class ShopSession;

/// The link around a picture; refuses an address that is neither a web address nor a design page.
class DesignHyperlinkDialog final : public DesignPropertyDialog
{
    Q_OBJECT

public:
    DesignHyperlinkDialog(QWidget* parent, const QString& caption, ShopSession& session, const QString& key);
    ~DesignHyperlinkDialog() override;

protected:
    void loadValues() override;
    bool storeValues() override;
    void inputsChanged() override;

private:
    void fillPopupDefaults();
    void openLink();

    ShopSession& m_session;
    QString m_key;
    std::unique_ptr<Ui::DesignHyperlinkDialog> ui;
};

} // namespace velmora
