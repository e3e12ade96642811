/*
 * A dialog for the page's width layout or its height layout, picked by the vertical flag in the
 * keys it gets. ReadFrameLayout fills the mode buttons and three spin boxes, the spin boxes are
 * enabled to suit the chosen mode, and on acceptance WriteFrameLayout stores mode and sizes
 * together. Two entry points open it for the horizontal and the vertical case.
 */
#include "ui/design/tdesignframeform.h"

#include "ui_tdesignframeform.h"

#include "design/shopsession.h"
#include "ui/design/designdialogs.h"

namespace velmora {

TDesignFrameForm::TDesignFrameForm(QWidget* parent, const QString& caption, ShopSession& session,
                                   const FrameKeys& keys)
    : TDesignPropertyForm(parent), ui(std::make_unique<Ui::TDesignFrameForm>()), m_session(session),
      m_keys(keys)
{
    ui->setupUi(this);
    // The vertical form relabels the same widgets for top and bottom and raises both minimums to
    // 5.
    if (keys.vertical) {
        ui->SizesGroupBox->setTitle(QStringLiteral("Höhen"));
        ui->StartLabel->setText(QStringLiteral("Oben:"));
        ui->EndLabel->setText(QStringLiteral("Unten:"));
        ui->StartNoteLabel->setText(QStringLiteral("(min 5)"));
        ui->EndNoteLabel->setText(QStringLiteral("(min 5)"));
        ui->StartSpinBox->setMinimum(5);
        ui->EndSpinBox->setMinimum(5);
        ui->FullBtn->setText(QStringLiteral("Ganze\nSeitenhöhe"));
        ui->StartBtn->setText(QStringLiteral("Oben"));
        ui->EndBtn->setText(QStringLiteral("Unten"));
    }
    initFrame(caption);
}

TDesignFrameForm::~TDesignFrameForm() = default;

FrameMode TDesignFrameForm::mode() const
{
    // Buttons are tested in the order Full, Centered, Start, End; with none down the mode is None.
    if (ui->FullBtn->isChecked())
        return FrameMode::Full;
    if (ui->CenteredBtn->isChecked())
        return FrameMode::Centered;
    if (ui->StartBtn->isChecked())
        return FrameMode::Start;
    if (ui->EndBtn->isChecked())
        return FrameMode::End;
    return FrameMode::None;
}

void TDesignFrameForm::loadValues()
{
    const FrameLayout layout = ReadFrameLayout(m_session.values(), m_keys);
    // A stored mode that no button stands for shows all four up; an exclusive group cannot.
    ui->modeGroup->setExclusive(false);
    ui->FullBtn->setChecked(layout.mode == FrameMode::Full);
    ui->CenteredBtn->setChecked(layout.mode == FrameMode::Centered);
    ui->StartBtn->setChecked(layout.mode == FrameMode::Start);
    ui->EndBtn->setChecked(layout.mode == FrameMode::End);
    // Exclusivity returns only after all four are set, so a later click again leaves exactly one
    // button down.
    ui->modeGroup->setExclusive(true);
    ui->MiddleSpinBox->setValue(layout.middle);
    ui->StartSpinBox->setValue(layout.start);
    ui->EndSpinBox->setValue(layout.end);
}

void TDesignFrameForm::inputsChanged()
{
    // Each spin box is enabled only when EnabledFrameInputs says the current mode uses it.
    const FrameInputs enabled = EnabledFrameInputs(mode(), m_keys.vertical);
    ui->MiddleSpinBox->setEnabled(enabled.middle);
    ui->StartSpinBox->setEnabled(enabled.start);
    ui->EndSpinBox->setEnabled(enabled.end);
}

bool TDesignFrameForm::storeValues()
{
    // All three sizes are written along with the mode, even those from disabled spin boxes.
    WriteFrameLayout(
        m_session.values(), m_keys,
        {mode(), ui->MiddleSpinBox->value(), ui->StartSpinBox->value(), ui->EndSpinBox->value()});
    return true;
}

bool EditDesignFrameCenter(QWidget* owner, const QString& caption, ShopSession& session,
                           const QString& visibleKey, const QString& widthKey)
{
    // Storing happens inside the form, so the result only reports whether the dialog was accepted.
    TDesignFrameForm form(owner, caption, session, {visibleKey, widthKey, false});
    return form.exec() == QDialog::Accepted;
}

bool EditDesignFrameMiddle(QWidget* owner, const QString& caption, ShopSession& session,
                           const QString& visibleKey, const QString& heightKey)
{
    TDesignFrameForm form(owner, caption, session, {visibleKey, heightKey, true});
    return form.exec() == QDialog::Accepted;
}

} // namespace velmora
