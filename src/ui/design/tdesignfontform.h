/*
 * Declares a property dialog tied to a session and a font element name, which keeps a reference to
 * the session, so the session must outlive it.
 */
#pragma once

#include "ui/design/tdesignpropertyform.h"

#include <memory>

namespace Ui {
class TDesignFontForm;
}

namespace velmora {

class ShopSession;

/// The six font values of one font element.
class TDesignFontForm final : public TDesignPropertyForm
{
    Q_OBJECT

public:
    TDesignFontForm(QWidget* parent, const QString& caption, ShopSession& session, const QString& element);
    ~TDesignFontForm() override;

protected:
    void loadValues() override;
    bool storeValues() override;

private:
    void showContrast();

    ShopSession& m_session;
    QString m_element;
    std::unique_ptr<Ui::TDesignFontForm> ui;
};

} // namespace velmora
