/*
 * Declares the background repeat dialog: a TDesignPropertyForm bound to one value key of a shop
 * session. It holds the generated form through a pointer, so Ui::TDesignRepeatForm stays only
 * forward-declared here.
 */
#pragma once

#include "ui/design/tdesignpropertyform.h"

#include <memory>

namespace Ui {
class TDesignRepeatForm;
}

namespace velmora {

class ShopSession;

/// The background repeat of an area or element.
class TDesignRepeatForm final : public TDesignPropertyForm
{
    Q_OBJECT

public:
    TDesignRepeatForm(QWidget* parent, const QString& caption, ShopSession& session, const QString& key);
    ~TDesignRepeatForm() override;

protected:
    void loadValues() override;
    bool storeValues() override;

private:
    ShopSession& m_session;
    QString m_key;
    std::unique_ptr<Ui::TDesignRepeatForm> ui;
};

} // namespace velmora
