/*
 * Builds the floating position picker. There are three checkable buttons in one QButtonGroup,
 * whose button ids are the position values: the menu bar across the top of both columns, and the
 * two tree positions in the left column. A label stands for the page area beside them. A click
 * emits positionChosen with the button's id.
 */
#include "ui/editors/linkpositionwindow.h"

#include "commands/linkpageeditor.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace velmora {

LinkPositionWindow::LinkPositionWindow(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      m_group(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("LinkPositionWindow"));
    setWindowTitle(QStringLiteral("Positionierung"));
    auto* layout = new QGridLayout(this);
    layout->setSpacing(3);
    const auto place = [this](const char* name, const QString& hint, int posi, QSize size) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setToolTip(hint);
        button->setCheckable(true);
        button->setFixedSize(size);
        m_group->addButton(button, posi);
        return button;
    };
    layout->addWidget(place("MenuBtn", QStringLiteral("Im Menü"), LinkPosition::Menu, {150, 18}), 0, 0, 1, 2);
    layout->addWidget(
        place("AboveTreeBtn", QStringLiteral("Über dem Kategoriebaum"), LinkPosition::AboveTree, {40, 40}), 1,
        0);
    layout->addWidget(
        place("BelowTreeBtn", QStringLiteral("Unter dem Kategoriebaum"), LinkPosition::BelowTree, {40, 40}),
        2, 0);
    auto* page = new QLabel(QStringLiteral("Auf die gewünschte\r\nPosition klicken"), this);
    page->setAlignment(Qt::AlignCenter);
    page->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(page, 1, 1, 2, 1);
    // Starts with "below the tree" pressed until setPosi chooses otherwise.
    m_group->button(LinkPosition::BelowTree)->setChecked(true);
    connect(m_group, &QButtonGroup::idClicked, this, &LinkPositionWindow::positionChosen);
}

void LinkPositionWindow::setPosi(int posi)
{
    if (QAbstractButton* button = m_group->button(posi))
        button->setChecked(true);
}

int LinkPositionWindow::posi() const
{
    // checkedId is -1 when no button is pressed, which is reported as 0.
    return std::max(m_group->checkedId(), 0);
}

void LinkPositionWindow::closeEvent(QCloseEvent* event)
{
    // Ignoring the close keeps the window open when the user tries to close it.
    event->ignore();
}

} // namespace velmora
