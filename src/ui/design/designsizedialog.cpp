/*
 * Edits a height and a width, each stored under its own key as a number with an optional percent
 * switch; the keys, the minimums and whether percent is offered come from SizeDialogKeys. An empty
 * key disables that row in the constructor, and loadValues and storeValues skip it, so that value
 * is neither read nor written.
 */
#include "ui/design/designsizedialog.h"

#include "ui_designsizedialog.h"

#include "design/designdialogvalues.h"
#include "design/shopsession.h"

namespace velmora {

DesignSizeDialog::DesignSizeDialog(QWidget* parent, const QString& caption, ShopSession& session,
                                   const SizeDialogKeys& keys)
    : DesignPropertyDialog(parent), m_session(session), m_keys(keys),
      ui(std::make_unique<Ui::DesignSizeDialog>())
{
    ui->setupUi(this);
    // Minimums are set before initFrame fills the boxes, so a stored value below one is raised to
    // the minimum when loaded.
    ui->HeightSpinBox->setMinimum(keys.minHeight);
    ui->WidthSpinBox->setMinimum(keys.minWidth);
    ui->HeightPercentCheckBox->setVisible(keys.heightPercent);
    ui->WidthPercentCheckBox->setVisible(keys.widthPercent);
    // A row without a key is disabled, label, box and switch alike.
    for (QWidget* w : {static_cast<QWidget*>(ui->HeightLabel), static_cast<QWidget*>(ui->HeightSpinBox),
                       static_cast<QWidget*>(ui->HeightPercentCheckBox)})
        w->setEnabled(!keys.heightKey.isEmpty());
    for (QWidget* w : {static_cast<QWidget*>(ui->WidthLabel), static_cast<QWidget*>(ui->WidthSpinBox),
                       static_cast<QWidget*>(ui->WidthPercentCheckBox)})
        w->setEnabled(!keys.widthKey.isEmpty());
    initFrame(caption);
}

DesignSizeDialog::~DesignSizeDialog() = default;

void DesignSizeDialog::loadValues()
{
    const auto load = [this](const QString& key, QSpinBox* input, QCheckBox* percent, bool allowed) {
        if (key.isEmpty())
            return;
        const SizeValue size = ReadSizeValue(m_session.values().get(key));
        input->setValue(size.number);
        // Where percent is not offered the switch is cleared even for a stored percentage, so a
        // store writes a plain number.
        percent->setChecked(allowed && size.percent);
    };
    load(m_keys.heightKey, ui->HeightSpinBox, ui->HeightPercentCheckBox, m_keys.heightPercent);
    load(m_keys.widthKey, ui->WidthSpinBox, ui->WidthPercentCheckBox, m_keys.widthPercent);
}

bool DesignSizeDialog::storeValues()
{
    const auto store = [this](const QString& key, QSpinBox* input, QCheckBox* percent, bool allowed) {
        if (!key.isEmpty())
            m_session.values().set(key, SizeValueText(input->value(), allowed && percent->isChecked()));
    };
    store(m_keys.heightKey, ui->HeightSpinBox, ui->HeightPercentCheckBox, m_keys.heightPercent);
    store(m_keys.widthKey, ui->WidthSpinBox, ui->WidthPercentCheckBox, m_keys.widthPercent);
    return true;
}

bool EditDesignSize(QWidget* owner, const QString& caption, ShopSession& session, const SizeDialogKeys& keys)
{
    DesignSizeDialog form(owner, caption, session, keys);
    return form.exec() == QDialog::Accepted;
}

} // namespace velmora
