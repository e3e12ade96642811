/*
 * Implements the shared frame of the design property dialogs. initFrame finds the OK, Cancel and
 * Discard buttons by object name and connects every input control's change signal to inputChanged.
 * It then calls reload, which fills the controls through the subclass's loadValues. The enabled
 * state of the Discard button is the form's only "changed" flag: reload clears it and any user
 * edit sets it. accept stores through storeValues only when that flag is set. Subclasses must call
 * setupUi before initFrame, because initFrame looks its controls up among the existing children.
 */
#include "ui/design/tdesignpropertyform.h"

#include "ui/design/tcolorbutton.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>

namespace velmora {

TDesignPropertyForm::TDesignPropertyForm(QWidget* parent) : QDialog(parent) {}

bool TDesignPropertyForm::changed() const
{
    // Reads false before initFrame has found the Discard button, and false again right after each
    // reload.
    return m_discard && m_discard->isEnabled();
}

void TDesignPropertyForm::initFrame(const QString& caption)
{
    setWindowTitle(caption);
    auto* ok = findChild<QPushButton*>(QStringLiteral("OkBtn"));
    auto* cancel = findChild<QPushButton*>(QStringLiteral("CancelBtn"));
    m_discard = findChild<QAbstractButton*>(QStringLiteral("DiscardBtn"));
    // The form must have buttons named OkBtn, CancelBtn and DiscardBtn; this is checked only in
    // debug builds.
    Q_ASSERT(ok && cancel && m_discard);
    m_discard->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    m_discard->setToolTip(QStringLiteral("Änderungen verwerfen"));
    connect(ok, &QPushButton::clicked, this, &TDesignPropertyForm::accept);
    connect(cancel, &QPushButton::clicked, this, &TDesignPropertyForm::reject);
    // Discarding means loading the stored values again, not closing the dialog.
    connect(m_discard, &QAbstractButton::clicked, this, &TDesignPropertyForm::reload);

    // The frame buttons are kept out of the toggled connections so that, if they are checkable,
    // pressing them never counts as an edit.
    const QList<QAbstractButton*> frame{ok, cancel, m_discard};
    for (auto* button : findChildren<QAbstractButton*>()) {
        // Colour buttons are tested first, so they report through colorChanged even if they are
        // also checkable.
        if (auto* colorButton = qobject_cast<TColorButton*>(button))
            connect(colorButton, &TColorButton::colorChanged, this, &TDesignPropertyForm::inputChanged);
        else if (button->isCheckable() && !frame.contains(button))
            connect(button, &QAbstractButton::toggled, this, &TDesignPropertyForm::inputChanged);
    }
    for (auto* spin : findChildren<QSpinBox*>())
        connect(spin, &QSpinBox::valueChanged, this, &TDesignPropertyForm::inputChanged);
    for (auto* combo : findChildren<QComboBox*>())
        connect(combo, &QComboBox::currentIndexChanged, this, &TDesignPropertyForm::inputChanged);
    // Line edits that belong to a spin box or a combo box are skipped, so one edit never fires
    // inputChanged twice.
    for (auto* edit : findChildren<QLineEdit*>()) {
        // Spin boxes and combo boxes report through their own signals.
        if (!qobject_cast<QAbstractSpinBox*>(edit->parent()) && !qobject_cast<QComboBox*>(edit->parent()))
            connect(edit, &QLineEdit::textChanged, this, &TDesignPropertyForm::inputChanged);
    }
    reload();
}

void TDesignPropertyForm::reload()
{
    // While m_loading is set, inputChanged ignores the signals that loadValues causes by setting
    // the controls.
    m_loading = true;
    loadValues();
    // inputsChanged still runs once after loading, so a subclass can bring dependent display up to
    // date for the loaded values.
    inputsChanged();
    m_discard->setEnabled(false);
    m_loading = false;
}

void TDesignPropertyForm::inputChanged()
{
    if (m_loading)
        return;
    m_discard->setEnabled(true);
    inputsChanged();
}

void TDesignPropertyForm::accept()
{
    // An unchanged form closes without storing. A storeValues that returns false keeps the dialog
    // open.
    if (changed() && !storeValues())
        return;
    QDialog::accept();
}

} // namespace velmora
