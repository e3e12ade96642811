#pragma once

#include "design/designdialogvalues.h"
#include "ui/design/tdesignpropertyform.h"

#include <memory>

namespace Ui {
class TDesignFrameForm;
}

namespace velmora {

class ShopSession;

/// The page width layout (sides left and right) or the page height layout (top and bottom).
class TDesignFrameForm final : public TDesignPropertyForm
{
    Q_OBJECT

public:
    TDesignFrameForm(QWidget* parent, const QString& caption, ShopSession& session, const FrameKeys& keys);
    ~TDesignFrameForm() override;

protected:
    void loadValues() override;
    bool storeValues() override;
    void inputsChanged() override;

private:
    FrameMode mode() const;

    std::unique_ptr<Ui::TDesignFrameForm> ui;
    ShopSession& m_session;
    FrameKeys m_keys;
};

} // namespace velmora
