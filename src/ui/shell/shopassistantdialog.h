#pragma once

#include "commands/shopassistant.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLineEdit;

namespace velmora {

class ShopSession;

/// The set-up assistant after "Neuen Shop anlegen": one page with what the shop needs before it can go
/// online (name, provider details for the imprint, VAT, inland shipping, payment, web address). "Später"
/// skips it; everything stays editable in the set-up and the link editor.
class ShopAssistantDialog final : public QDialog
{
    Q_OBJECT
public:
    ShopAssistantDialog(ShopSession& session, QWidget* parent = nullptr);

    ShopAssistantAnswers answers() const;
    void accept() override;

private:
    QLineEdit* addLine(const QString& label, const QString& name, const QString& text = {});

    ShopSession& m_session;
    QFormLayout* m_form = nullptr;
    QLineEdit* m_title;
    QLineEdit* m_company;
    QLineEdit* m_owner;
    QLineEdit* m_street;
    QLineEdit* m_postcode;
    QLineEdit* m_town;
    QLineEdit* m_email;
    QLineEdit* m_phone;
    QLineEdit* m_vatId;
    QLineEdit* m_register;
    QComboBox* m_vat;
    QDoubleSpinBox* m_shipping;
    QDoubleSpinBox* m_freeFrom;
    QCheckBox* m_prepayment;
    QCheckBox* m_invoice;
    QCheckBox* m_cashOnDelivery;
    QCheckBox* m_directDebit;
    QLineEdit* m_web;
    QCheckBox* m_shippedScript;
};

/// Shows the assistant for the session's new shop; true when its answers were stored.
bool RunShopAssistant(ShopSession& session, QWidget* parent);

} // namespace velmora
