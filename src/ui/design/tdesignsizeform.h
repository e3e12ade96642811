/*
 * Declares the dialog for an element's height and width, each of which may be a percentage. It is
 * a TDesignPropertyForm over the shop session, with the SizeDialogKeys passed in naming the values
 * it edits.
 */
#pragma once

#include "ui/design/designdialogs.h"
#include "ui/design/tdesignpropertyform.h"

#include <memory>

namespace Ui {
class TDesignSizeForm;
}

namespace velmora {

class ShopSession;

/// Height and width, each possibly a percentage.
class TDesignSizeForm final : public TDesignPropertyForm
{
    Q_OBJECT

public:
    TDesignSizeForm(QWidget* parent, const QString& caption, ShopSession& session,
                    const SizeDialogKeys& keys);
    ~TDesignSizeForm() override;

protected:
    void loadValues() override;
    bool storeValues() override;

private:
    ShopSession& m_session;
    SizeDialogKeys m_keys;
    std::unique_ptr<Ui::TDesignSizeForm> ui;
};

} // namespace velmora
