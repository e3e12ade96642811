#pragma once

#include "ui/design/designpropertydialog.h"

#include <memory>

namespace Ui {
class DesignAlignDialog;
}

namespace velmora {

/// Left, centred or right (or top, middle, bottom): one of three buttons is down.
class DesignAlignDialog final : public DesignPropertyDialog
{
    Q_OBJECT

public:
    /// `value` is the stored alignment text the dialog starts from and returns to on discard.
    DesignAlignDialog(QWidget* parent, const QString& caption, const QString& value, bool vertical);
    ~DesignAlignDialog() override;

    /// The chosen alignment as stored text.
    QString value() const;

protected:
    void loadValues() override;
    bool storeValues() override { return true; }

private:
    std::unique_ptr<Ui::DesignAlignDialog> ui;
    QString m_initial;
    bool m_vertical;
};

} // namespace velmora
