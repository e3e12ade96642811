/*
 * The main window shows the open shop's name in its caption and centre label. The first show opens
 * the shop and emits shopOpened. The first activation restores the stored geometry and starts a
 * 250 ms single-shot timer that minimises or restores the window. Closing stores the geometry and,
 * unless publishing runs by itself, shows the end form for a while.
 */
#include "ui/shell/tshopexplorerform.h"

#include "core/appstate.h"
#include "core/files.h"
#include "core/shopfolders.h"
#include "core/workspace.h"
#include "ui/shell/screens.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>

namespace velmora {

TShopExplorerForm::TShopExplorerForm(QWidget* parent) : QMainWindow(parent), AutoTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("TShopExplorerForm"));
    setMinimumSize(500, 370);
    resize(1000, 680);
    AutoTimer->setSingleShot(true);
    AutoTimer->setInterval(250);
    connect(AutoTimer, &QTimer::timeout, this, &TShopExplorerForm::AutoTimerTimer);

    QMenu* shopMenu = menuBar()->addMenu(QStringLiteral("&Shop"));
    QAction* quit = shopMenu->addAction(QStringLiteral("Beenden"));
    quit->setObjectName(QStringLiteral("aExit"));
    quit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    // Ignored while a command is running.
    connect(quit, &QAction::triggered, this, [this] {
        if (!CommandBusy)
            close();
    });

    auto* placeholder = new QLabel(this);
    placeholder->setAlignment(Qt::AlignCenter);
    placeholder->setObjectName(QStringLiteral("shopLabel"));
    setCentralWidget(placeholder);
    statusBar()->showMessage(QStringLiteral(" "));
    setWindowTitle(WindowCaption());
}

TShopExplorerForm::~TShopExplorerForm() = default;

QString TShopExplorerForm::WindowCaption()
{
    const QString base = QStringLiteral("%1 %2").arg(QLatin1String(ProductSiteAddress), QLatin1String(VersionText));
    // With a shop open, the caption becomes the base text, two spaces and the name in brackets.
    return CurrentShopName.isEmpty() ? base : QStringLiteral("%1  [%2]").arg(base, CurrentShopName);
}

void TShopExplorerForm::OpenShopInWindow()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setWindowTitle(WindowCaption());
    if (auto* label = qobject_cast<QLabel*>(centralWidget()))
        label->setText(CurrentShopName.isEmpty() ? QString() : QStringLiteral("Shop „%1“").arg(CurrentShopName));
    // Passes the global name back to SetCurrentShop after the caption and the label were set from
    // it.
    SetCurrentShop(CurrentShopName);
    QApplication::restoreOverrideCursor();
}

void TShopExplorerForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_firstShow)
        return;
    m_firstShow = false;
    OpenShopInWindow();
    emit shopOpened();
    // Queued, so quitting happens once control is back in the event loop rather than inside the
    // show event.
    if (FatalStop)
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void TShopExplorerForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Only the first activation counts; later activations keep the placement the user has made.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_firstActivation) {
        m_firstActivation = false;
        RestorePlacement();
        AutoTimer->start();
    }
}

void TShopExplorerForm::AutoTimerTimer()
{
    if (StartMinimized)
        showMinimized();
    // Publishing after "-start" arrives with the publishing commands.
    else if (isMinimized())
        showNormal();
}

void TShopExplorerForm::RestorePlacement()
{
    const QSettings settings(SettingsFileName(), QSettings::IniFormat);
    const QByteArray geometry = settings.value(QStringLiteral("TShopExplorerForm/geometry")).toByteArray();
    // Without stored geometry, the 1000 by 680 size from the constructor stays.
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
}

void TShopExplorerForm::StorePlacement() const
{
    QSettings settings(SettingsFileName(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("TShopExplorerForm/geometry"), saveGeometry());
}

void TShopExplorerForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    // After a fatal stop the window closes without storing its placement or showing the end form.
    if (FatalStop)
        return;
    StorePlacement();
    if (!AutoPublish) {
        // The window is disabled while the end form shows, so it takes no input during the wait.
        setEnabled(false);
        TEndForm end(this);
        end.show();
        PumpWait(4000);
    }
}

} // namespace velmora
