#pragma once

#include "design/designdialogvalues.h"
#include "ui/design/designpropertydialog.h"

#include <memory>

namespace Ui {
class DesignFrameDialog;
}

namespace velmora {

class ShopSession;

/// The page width layout (sides left and right) or the page height layout (top and bottom).
class DesignFrameDialog final : public DesignPropertyDialog
{
    Q_OBJECT

public:
    DesignFrameDialog(QWidget* parent, const QString& caption, ShopSession& session, const FrameKeys& keys);
    ~DesignFrameDialog() override;

protected:
    void loadValues() override;
    bool storeValues() override;
    void inputsChanged() override;

private:
    FrameMode mode() const;

    std::unique_ptr<Ui::DesignFrameDialog> ui;
    ShopSession& m_session;
    FrameKeys m_keys;
};

} // namespace velmora
