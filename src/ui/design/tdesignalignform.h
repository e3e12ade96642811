#pragma once

#include "ui/design/tdesignpropertyform.h"

#include <memory>

namespace Ui {
class TDesignAlignForm;
}

namespace velmora {

/// Left, centred or right (or top, middle, bottom): one of three buttons is down.
class TDesignAlignForm final : public TDesignPropertyForm
{
    Q_OBJECT

public:
    /// `value` is the stored alignment text the dialog starts from and returns to on discard.
    TDesignAlignForm(QWidget* parent, const QString& caption, const QString& value, bool vertical);
    ~TDesignAlignForm() override;

    /// The chosen alignment as stored text.
    QString value() const;

protected:
    void loadValues() override;
    bool storeValues() override { return true; }

private:
    std::unique_ptr<Ui::TDesignAlignForm> ui;
    QString m_initial;
    bool m_vertical;
};

} // namespace velmora
