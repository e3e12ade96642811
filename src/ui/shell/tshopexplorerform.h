#pragma once

#include <QMainWindow>

class QTimer;

namespace velmora {

/// The main window: the open shop's category tree and product list with every command of the program.
class TShopExplorerForm final : public QMainWindow
{
    Q_OBJECT

public:
    explicit TShopExplorerForm(QWidget* parent = nullptr);
    ~TShopExplorerForm() override;

    /// Shows the open shop (CurrentShopName) in the window.
    void OpenShopInWindow();
    /// "%s %s  [%s]" while a shop is open.
    static QString WindowCaption();

signals:
    /// The first show has opened the shop; the splash screen may go.
    void shopOpened();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void AutoTimerTimer();
    void RestorePlacement();
    void StorePlacement() const;

    QTimer* AutoTimer;
    bool m_firstShow = true;
    bool m_firstActivation = true;
};

} // namespace velmora
