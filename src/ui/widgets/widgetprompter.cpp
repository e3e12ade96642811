/*
 * Implements the Prompter questions as Qt message boxes and a text dialog. Each call first
 * restores minimised top-level windows, then builds a box owned by the active modal widget (or
 * else the active window), sets its button labels, and runs it modally with exec(). Message text
 * passes through WithLfBreaks before it is shown, and text input goes to TextInputDialog with the
 * same owner.
 */
#include "ui/widgets/widgetprompter.h"

#include "core/textfields.h"
#include "ui/widgets/textinputdialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace velmora {

namespace {

// Prefers a running modal dialog, so a new box stacks above it rather than behind it;
// QApplication::activeWindow() may be null when the program has no focus, and the box then has no
// parent.
QWidget* Owner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

} // namespace

void RestoreWindow(QWidget* window)
{
    // showNormal() would also drop a maximised state.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    // show() after clearing only the minimised flag brings the window back; a maximised or
    // full-screen flag in the same state stays set.
    window->show();
}

void WidgetPrompter::RestoreApplication()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Only visible windows are restored, so a hidden top-level window is not shown by the
        // show() in RestoreWindow.
        if (window->isVisible() && window->isMinimized())
            RestoreWindow(window);
    }
}

void WidgetPrompter::showMessage(MessageKind kind, const QString& caption, const QString& text)
{
    RestoreApplication();
    const QMessageBox::Icon icon = kind == MessageKind::Error     ? QMessageBox::Critical
                                   : kind == MessageKind::Warning ? QMessageBox::Warning
                                                                  : QMessageBox::Information;
    QMessageBox box(icon, caption, WithLfBreaks(text), QMessageBox::Ok, Owner());
    // The labels are set by hand so they do not depend on which Qt translation is loaded.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
}

bool WidgetPrompter::askYesNo(const QString& caption, const QString& text, bool warning)
{
    RestoreApplication();
    QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::Question, caption, WithLfBreaks(text),
                    QMessageBox::Yes | QMessageBox::No, Owner());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Nein"));
    // No is both default and Escape button, so Enter or Escape without a choice answers false.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    // Closing the box by its title bar also gives the Escape button's result, so any answer but
    // Yes is false.
    return box.exec() == QMessageBox::Yes;
}

Answer WidgetPrompter::askYesNoCancel(const QString& caption, const QString& text, Answer preselected)
{
    RestoreApplication();
    QMessageBox box(QMessageBox::Question, caption, WithLfBreaks(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, Owner());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Nein"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    // preselected decides which button Enter presses; any Answer other than Yes or No preselects
    // Cancel.
    box.setDefaultButton(preselected == Answer::Yes  ? QMessageBox::Yes
                         : preselected == Answer::No ? QMessageBox::No
                                                     : QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    // Escape and closing the box give Cancel, and any other result also falls to Cancel through
    // default.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

std::optional<QString> WidgetPrompter::askText(const QString& caption, const QString& label,
                                               const QString& initial, int maxLength,
                                               const QString& emptyMessage)
{
    RestoreApplication();
    // The arguments reach Execute in a different order from askText's own: emptyMessage comes
    // before maxLength, after an extra 0.
    return TextInputDialog::Execute(caption, label, 0, initial, emptyMessage, maxLength, Owner());
}

} // namespace velmora
