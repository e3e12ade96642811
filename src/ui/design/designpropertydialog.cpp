/*
 * Implements the frame shared by the design property dialogs. initFrame looks up the OK, cancel
 * and discard buttons by object name, so it must run after setupUi; it then connects every input
 * to inputChanged and fills the inputs through reload. reload sets m_loading while the subclass's
 * loadValues runs, so the signals fired by that filling are not taken as edits, and then disables
 * the discard button. inputChanged enables that button, and its enabled state is what changed()
 * and accept() read.
 */
#include "ui/design/designpropertydialog.h"

#include "ui/design/colorbutton.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>

namespace velmora {

DesignPropertyDialog::DesignPropertyDialog(QWidget* parent) : QDialog(parent) {}

bool DesignPropertyDialog::changed() const
{
    // False until initFrame has set m_discard.
    return m_discard && m_discard->isEnabled();
}

void DesignPropertyDialog::initFrame(const QString& caption)
{
    setWindowTitle(caption);
    auto* ok = findChild<QPushButton*>(QStringLiteral("OkBtn"));
    auto* cancel = findChild<QPushButton*>(QStringLiteral("CancelBtn"));
    m_discard = findChild<QAbstractButton*>(QStringLiteral("DiscardBtn"));
    Q_ASSERT(ok && cancel && m_discard);
    m_discard->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    m_discard->setToolTip(QStringLiteral("Änderungen verwerfen"));
    connect(ok, &QPushButton::clicked, this, &DesignPropertyDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &DesignPropertyDialog::reject);
    connect(m_discard, &QAbstractButton::clicked, this, &DesignPropertyDialog::reload);

    const QList<QAbstractButton*> frame{ok, cancel, m_discard};
    for (auto* button : findChildren<QAbstractButton*>()) {
        // Colour buttons are tested first: they are buttons too, but report their edits through
        // colorChanged rather than toggled.
        if (auto* colorButton = qobject_cast<ColorButton*>(button))
            connect(colorButton, &ColorButton::colorChanged, this, &DesignPropertyDialog::inputChanged);
        else if (button->isCheckable() && !frame.contains(button))
            connect(button, &QAbstractButton::toggled, this, &DesignPropertyDialog::inputChanged);
    }
    for (auto* spin : findChildren<QSpinBox*>())
        connect(spin, &QSpinBox::valueChanged, this, &DesignPropertyDialog::inputChanged);
    for (auto* combo : findChildren<QComboBox*>())
        connect(combo, &QComboBox::currentIndexChanged, this, &DesignPropertyDialog::inputChanged);
    for (auto* edit : findChildren<QLineEdit*>()) {
        // Spin boxes and combo boxes report through their own signals.
        if (!qobject_cast<QAbstractSpinBox*>(edit->parent()) && !qobject_cast<QComboBox*>(edit->parent()))
            connect(edit, &QLineEdit::textChanged, this, &DesignPropertyDialog::inputChanged);
    }
    reload();
}

void DesignPropertyDialog::reload()
{
    m_loading = true;
    loadValues();
    inputsChanged();
    // Disabled only after inputsChanged has run, so nothing done while filling leaves the change
    // flag set.
    m_discard->setEnabled(false);
    m_loading = false;
}

void DesignPropertyDialog::inputChanged()
{
    if (m_loading)
        return;
    m_discard->setEnabled(true);
    inputsChanged();
}

void DesignPropertyDialog::accept()
{
    if (changed() && !storeValues())
        return;
    QDialog::accept();
}

} // namespace velmora
