/*
 * Edits a left value and a top value of one element, stored in the session's design values under
 * keys made of the stem plus a part name. The captions, the ranges and which axis is disabled all
 * come from the given PosDialogKeys. A disabled axis is greyed out and is neither loaded nor
 * stored, so its stored value stays as it is. EditDesignPos runs the dialog modally and reports
 * acceptance.
 */
#include "ui/design/designpositiondialog.h"

#include "ui_designpositiondialog.h"

#include "design/designdialogvalues.h"
#include "design/shopsession.h"

namespace velmora {

DesignPositionDialog::DesignPositionDialog(QWidget* parent, const QString& caption, ShopSession& session,
                                           const PosDialogKeys& keys)
    : DesignPropertyDialog(parent), m_session(session), m_keys(keys),
      ui(std::make_unique<Ui::DesignPositionDialog>())
{
    ui->setupUi(this);
    ui->LeftLabel->setText(keys.leftLabel);
    ui->TopLabel->setText(keys.topLabel);
    // PositionBound receives each bound from the keys together with -1000 for the lower end or
    // 1000 for the upper end.
    ui->LeftSpinBox->setRange(PositionBound(keys.leftMin, -1000), PositionBound(keys.leftMax, 1000));
    ui->TopSpinBox->setRange(PositionBound(keys.topMin, -1000), PositionBound(keys.topMax, 1000));
    for (QWidget* w : {static_cast<QWidget*>(ui->LeftLabel), static_cast<QWidget*>(ui->LeftSpinBox),
                       static_cast<QWidget*>(ui->LeftUnitLabel)})
        w->setEnabled(!keys.leftDisabled);
    for (QWidget* w : {static_cast<QWidget*>(ui->TopLabel), static_cast<QWidget*>(ui->TopSpinBox),
                       static_cast<QWidget*>(ui->TopUnitLabel)})
        w->setEnabled(!keys.topDisabled);
    initFrame(caption);
}

DesignPositionDialog::~DesignPositionDialog() = default;

void DesignPositionDialog::loadValues()
{
    if (!m_keys.leftDisabled)
        ui->LeftSpinBox->setValue(DesignNumberOr(m_session.values().get(m_keys.stem + m_keys.leftPart), 0));
    if (!m_keys.topDisabled)
        ui->TopSpinBox->setValue(DesignNumberOr(m_session.values().get(m_keys.stem + m_keys.topPart), 0));
}

bool DesignPositionDialog::storeValues()
{
    if (!m_keys.leftDisabled)
        m_session.values().set(m_keys.stem + m_keys.leftPart, QString::number(ui->LeftSpinBox->value()));
    if (!m_keys.topDisabled)
        m_session.values().set(m_keys.stem + m_keys.topPart, QString::number(ui->TopSpinBox->value()));
    return true;
}

bool EditDesignPos(QWidget* owner, const QString& caption, ShopSession& session, const PosDialogKeys& keys)
{
    DesignPositionDialog form(owner, caption, session, keys);
    return form.exec() == QDialog::Accepted;
}

} // namespace velmora
