/*
 * Edits the order of the links at three places, each shown in its own list with up and down
 * buttons. The order lives in m_order, read from the database and indexed by place; every move
 * changes m_order first and then rebuilds that place's list from it, so the list widgets never
 * reorder themselves. Drops on a list are caught in eventFilter and carried out later by DropOnto.
 * m_moved records unsaved moves and enables "discard". accept asks whether to keep the changes and
 * then writes the whole order.
 */
#include "ui/editors/linkorderdialog.h"

#include "ui_linkorderdialog.h"

#include "core/messages.h"
#include "design/shopsession.h"
#include "ui/settingskeys.h"
#include "ui/widgets/userguidekeys.h"
#include "ui/widgets/windowplacement.h"

#include <QApplication>
#include <QDropEvent>
#include <QTimer>

namespace velmora {

LinkOrderDialog::LinkOrderDialog(const QSqlDatabase& db, const QString& caption, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::LinkOrderDialog>()), m_db(db), m_order(LoadLinkOrder(db))
{
    ui->setupUi(this);
    InstallGuideKey(this, GuidePage::Links);
    KeepPlacement(this, settingskeys::LinkOrderPlacement);
    setWindowTitle(caption);
    // One button pair per place, in the same order as the lists returned by List, so place runs
    // from 0 to 2.
    const std::pair<QPushButton*, QPushButton*> buttons[] = {{ui->MenuUpBtn, ui->MenuDownBtn},
                                                             {ui->ObenUpBtn, ui->ObenDownBtn},
                                                             {ui->UntenUpBtn, ui->UntenDownBtn}};
    for (int place = 0; place < LinkPlaceCount; ++place) {
        QListWidget* list = List(place);
        // InternalMove lets the user start a drag, but the drop itself is taken over by
        // eventFilter on the viewport.
        list->setDragDropMode(QAbstractItemView::InternalMove);
        list->viewport()->installEventFilter(this);
        connect(buttons[place].first, &QPushButton::clicked, this, [this, place] { Move(place, true); });
        connect(buttons[place].second, &QPushButton::clicked, this, [this, place] { Move(place, false); });
        FillList(place, 0);
    }
    connect(ui->DiscardBtn, &QPushButton::clicked, this, &LinkOrderDialog::Reload);
    connect(ui->OkBtn, &QPushButton::clicked, this, &LinkOrderDialog::accept);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    SetMoved(false);
}

LinkOrderDialog::~LinkOrderDialog() = default;

QListWidget* LinkOrderDialog::List(int place) const
{
    QListWidget* const lists[] = {ui->MenuList, ui->ObenList, ui->UntenList};
    return lists[place];
}

// `selected` is clamped to the rows present, e.g. 5 with three entries selects row 2; an empty
// place gets no current row.
void LinkOrderDialog::FillList(int place, int selected)
{
    QListWidget* list = List(place);
    list->clear();
    for (const LinkOrderEntry& entry : m_order[place]) {
        auto* item = new QListWidgetItem(entry.text, list);
        item->setData(Qt::UserRole, entry.id);
    }
    if (list->count() > 0)
        list->setCurrentRow(std::clamp(selected, 0, list->count() - 1));
}

void LinkOrderDialog::Reload()
{
    // When reading fails, the error is shown and m_order keeps what it held, so the lists are
    // refilled from the earlier order.
    try {
        m_order = LoadLinkOrder(m_db);
    } catch (const std::exception& error) {
        ShowError(error);
    }
    for (int place = 0; place < LinkPlaceCount; ++place)
        FillList(place, 0);
    SetMoved(false);
}

void LinkOrderDialog::Move(int place, bool up)
{
    const int row = List(place)->currentRow();
    const int moved = MoveLinkEntry(m_order[place], row, up);
    // The same index back means the entry could not move, for example the first one moving up, so
    // the list and the moved flag are left alone.
    if (moved == row)
        return;
    FillList(place, moved);
    SetMoved(true);
}

bool LinkOrderDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Drop)
        return QDialog::eventFilter(watched, event);
    for (int place = 0; place < LinkPlaceCount; ++place) {
        QListWidget* list = List(place);
        if (watched != list->viewport())
            continue;
        auto* drop = static_cast<QDropEvent*>(event);
        // The entry dropped on decides where the dragged one goes, not the gap the view would fill; the
        // view must not move or remove anything itself, so the drop is taken without an action.
        const int onto = list->indexAt(drop->position().toPoint()).row();
        const int from = list->currentRow();
        const bool ownList = drop->source() == list;
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        // the view never sees the drop: let it end its drag state (auto-scroll, drop indicator) as on a leave
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(watched, &leave);
        // A drop from another list, onto empty space or with no current row is swallowed without
        // any change. The rebuild is queued so the list is not cleared while it is still handling
        // its drop event.
        if (ownList && onto >= 0 && from >= 0)
            QTimer::singleShot(0, this, [this, place, from, onto] { DropOnto(place, from, onto); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void LinkOrderDialog::DropOnto(int place, int from, int onto)
{
    const int moved = DropLinkEntry(m_order[place], from, onto);
    if (moved == from)
        return;
    FillList(place, moved);
    SetMoved(true);
}

void LinkOrderDialog::SetMoved(bool moved)
{
    m_moved = moved;
    ui->DiscardBtn->setEnabled(moved);
}

void LinkOrderDialog::accept()
{
    if (m_moved) {
        QApplication::beep();
        // "No" discards the moves by rejecting. "Cancel" keeps the dialog open with the moves in
        // place.
        switch (ConfirmYesNoCancel(QStringLiteral("Aktuelle Änderungen übernehmen?"))) {
        case Answer::Yes:
            break;
        case Answer::No:
            reject();
            return;
        case Answer::Cancel:
            return;
        }
    }
    // Also with nothing moved: the columns are renumbered from 0 in the order shown.
    try {
        WriteLinkOrder(m_db, m_order);
    } catch (const std::exception& error) {
        // A failed write leaves the dialog open, so the user can try again or cancel.
        ShowError(error);
        return;
    }
    QDialog::accept();
}

bool EditLinkOrder(ShopSession& session, const QString& caption, QWidget* parent)
{
    try {
        // A constructor that throws because the links cannot be read is reported here, and no
        // dialog opens.
        LinkOrderDialog form(session.database(), caption, parent);
        return form.exec() == QDialog::Accepted;
    } catch (const std::exception& error) {
        ShowError(error);
        return false;
    }
}

} // namespace velmora
