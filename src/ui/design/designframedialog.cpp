/*
 * Edits how the page is laid out across its width or down its height: a mode chosen with four
 * buttons, plus three sizes, read from and written to the session's design values under the given
 * keys. A vertical layout relabels the form for top and bottom and raises the start and end
 * minimum to 5. The chosen mode decides which size boxes are enabled. The two Edit functions run
 * the dialog modally, one for the width and one for the height.
 */
#include "ui/design/designframedialog.h"

#include "ui_designframedialog.h"

#include "design/shopsession.h"
#include "ui/design/designdialogs.h"

namespace velmora {

DesignFrameDialog::DesignFrameDialog(QWidget* parent, const QString& caption, ShopSession& session,
                                     const FrameKeys& keys)
    : DesignPropertyDialog(parent), ui(std::make_unique<Ui::DesignFrameDialog>()), m_session(session),
      m_keys(keys)
{
    ui->setupUi(this);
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

DesignFrameDialog::~DesignFrameDialog() = default;

FrameMode DesignFrameDialog::mode() const
{
    // The buttons are tested in this order; with none checked, the mode is None.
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

void DesignFrameDialog::loadValues()
{
    const FrameLayout layout = ReadFrameLayout(m_session.values(), m_keys);
    // A stored mode that no button stands for shows all four up; an exclusive group cannot.
    ui->modeGroup->setExclusive(false);
    ui->FullBtn->setChecked(layout.mode == FrameMode::Full);
    ui->CenteredBtn->setChecked(layout.mode == FrameMode::Centered);
    ui->StartBtn->setChecked(layout.mode == FrameMode::Start);
    ui->EndBtn->setChecked(layout.mode == FrameMode::End);
    // The group is made exclusive again after loading, so a click on one mode unchecks the others.
    ui->modeGroup->setExclusive(true);
    ui->MiddleSpinBox->setValue(layout.middle);
    // A spin box clamps to its range, so in the vertical form a stored top of 2 shows as 5 and is
    // later stored as 5.
    ui->StartSpinBox->setValue(layout.start);
    ui->EndSpinBox->setValue(layout.end);
}

void DesignFrameDialog::inputsChanged()
{
    const FrameInputs enabled = EnabledFrameInputs(mode(), m_keys.vertical);
    ui->MiddleSpinBox->setEnabled(enabled.middle);
    ui->StartSpinBox->setEnabled(enabled.start);
    ui->EndSpinBox->setEnabled(enabled.end);
}

bool DesignFrameDialog::storeValues()
{
    // The mode and all three sizes are written, including sizes whose boxes the mode left
    // disabled.
    WriteFrameLayout(
        m_session.values(), m_keys,
        {mode(), ui->MiddleSpinBox->value(), ui->StartSpinBox->value(), ui->EndSpinBox->value()});
    return true;
}

bool EditDesignFrameCenter(QWidget* owner, const QString& caption, ShopSession& session,
                           const QString& visibleKey, const QString& widthKey)
{
    // The last value is the vertical flag. False here keeps the width captions, and true in the
    // height variant below switches to the top and bottom captions.
    DesignFrameDialog form(owner, caption, session, {visibleKey, widthKey, false});
    return form.exec() == QDialog::Accepted;
}

bool EditDesignFrameMiddle(QWidget* owner, const QString& caption, ShopSession& session,
                           const QString& visibleKey, const QString& heightKey)
{
    DesignFrameDialog form(owner, caption, session, {visibleKey, heightKey, true});
    return form.exec() == QDialog::Accepted;
}

} // namespace velmora
