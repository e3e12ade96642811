#pragma once

#include <QWidget>

class QButtonGroup;

namespace velmora {

/// The "Positionierung" tool window of the link editor: a miniature page on which the user presses where an
/// entry stands, the menu bar (1), above the category tree (2) or below it (4). It cannot be closed by the
/// user; it goes with the editor.
class LinkPositionWindow final : public QWidget
{
    Q_OBJECT

public:
    explicit LinkPositionWindow(QWidget* owner);

    /// Presses the button of 1, 2 or 4; any other value leaves the buttons as they are.
    void setPosi(int posi);
    /// The value of the pressed button, 0 when none is pressed.
    int posi() const;

signals:
    void positionChosen(int posi);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QButtonGroup* m_group;
};

} // namespace velmora
