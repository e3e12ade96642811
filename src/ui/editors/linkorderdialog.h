#pragma once

#include "commands/linkordering.h"

#include <QDialog>

#include <memory>

class QListWidget;

namespace Ui {
class LinkOrderDialog;
}

namespace velmora {

/// The order of the visible links at their three places; written on "&Nehmen".
class LinkOrderDialog final : public QDialog
{
    Q_OBJECT

public:
    /// Throws VelmoraError when the links cannot be read.
    LinkOrderDialog(const QSqlDatabase& db, const QString& caption, QWidget* parent = nullptr);
    ~LinkOrderDialog() override;

    const LinkOrder& order() const { return m_order; }
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Reload();
    void FillList(int place, int selected);
    void Move(int place, bool up);
    /// A drag within one list, dropped on an entry, moves the dragged entry by the ordering rule.
    void DropOnto(int place, int from, int onto);
    void SetMoved(bool moved);
    QListWidget* List(int place) const;

    std::unique_ptr<Ui::LinkOrderDialog> ui;
    QSqlDatabase m_db;
    LinkOrder m_order;
    bool m_moved = false;
};

class ShopSession;

/// "Linkeinträge sortieren...": true when the new order was written.
bool EditLinkOrder(ShopSession& session, const QString& caption, QWidget* parent);

} // namespace velmora
