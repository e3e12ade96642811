/*
 * Draws the program picture and builds the three dialogs that show it or stand in while work runs:
 * the splash screen, the closing screen and the wait screen. ProgramPicture paints a gradient, the
 * icon and two lines of text laid out from the requested size, and the splash and closing screens
 * each embed it at their own size. The wait screen keeps its info label as a member, so ShowWait
 * can set a new caption and text on each use before showing and centering itself.
 */
#include "ui/shell/screens.h"

#include "core/files.h"
#include "core/workspace.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace velmora {

QPixmap ProgramPicture(const QSize& size)
{
    // The pixmap starts uninitialized; the gradient fill below covers its whole rect, so none of
    // that shows.
    QPixmap picture(size);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, size.width(), size.height());
    ground.setColorAt(0, QColor(0x1F, 0x5F, 0x8B));
    ground.setColorAt(1, QColor(0x12, 0x3A, 0x57));
    painter.fillRect(picture.rect(), ground);
    // The icon is half the height, vertically centered, at a twelfth of the width. For 460×220
    // that is 110 pixels at x ≈ 38.3, y = 55, and the text starts at 38 + 110 + 20 = 168.
    const int iconSize = size.height() / 2;
    QSvgRenderer icon(QStringLiteral(":/icons/velmora.svg"));
    icon.render(&painter, QRectF(size.width() / 12.0, (size.height() - iconSize) / 2.0, iconSize, iconSize));
    QFont title = painter.font();
    title.setPointSize(28);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::white);
    const QRect text(size.width() / 12 + iconSize + 20, 0, size.width(), size.height());
    // Both lines are vertically centered on the full height and then shifted, the title 20 pixels
    // up and the subtitle 40 down, so they stack beside the icon.
    painter.drawText(text.adjusted(0, -20, 0, -20), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("Velmora"));
    QFont subtitle = painter.font();
    subtitle.setPointSize(11);
    subtitle.setBold(false);
    painter.setFont(subtitle);
    painter.setPen(QColor(0xF2, 0xB1, 0x34));
    painter.drawText(text.adjusted(0, 40, 0, 40), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("Ihr Web-Shop aus einer Hand"));
    return picture;
}

SplashScreen::SplashScreen(QWidget* parent) : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("pictureLabel"));
    picture->setPixmap(ProgramPicture(QSize(460, 220)));
    layout->addWidget(picture);
    auto* notice = new QLabel(QStringLiteral("© 2026 Velmora-Entwickler. Alle Rechte vorbehalten."), this);
    notice->setObjectName(QStringLiteral("noticeLabel"));
    notice->setAlignment(Qt::AlignCenter);
    layout->addWidget(notice);
    auto* program = new QLabel(
        QStringLiteral("%1 Version %2").arg(QLatin1String(ProductSiteAddress), ProgramVersion()), this);
    program->setObjectName(QStringLiteral("PrgLabel"));
    program->setAlignment(Qt::AlignCenter);
    layout->addWidget(program);
    setWindowTitle(QLatin1String(ProductSiteAddress));
}

void SplashScreen::mousePressEvent(QMouseEvent* event)
{
    QDialog::mousePressEvent(event);
    // A click closes the screen only when it runs modal. While it is shown modeless at startup,
    // the click gets only the base handling.
    if (isModal())
        accept();
}

EndScreen::EndScreen(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EndScreen"));
    setWindowTitle(QStringLiteral("%1 wird beendet...").arg(QLatin1String(ProductSiteAddress)));
    auto* layout = new QVBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setPixmap(ProgramPicture(QSize(360, 140)));
    layout->addWidget(picture);
    auto* wait = new QLabel(QStringLiteral("Einen Moment Geduld..."), this);
    wait->setAlignment(Qt::AlignCenter);
    layout->addWidget(wait);
    auto* backup = new QLabel(QStringLiteral("Sichern Sie regelmäßig Ihre Daten!"), this);
    backup->setObjectName(QStringLiteral("backupLabel"));
    QFont bold = backup->font();
    bold.setBold(true);
    backup->setFont(bold);
    backup->setAlignment(Qt::AlignCenter);
    layout->addWidget(backup);
    setCursor(Qt::WaitCursor);
}

WaitScreen::WaitScreen(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), lblInfo(new QLabel(this))
{
    setObjectName(QStringLiteral("WaitScreen"));
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInfo);
    auto* animation = new QProgressBar(this);
    animation->setRange(0, 0); // a busy indicator
    animation->setTextVisible(false);
    layout->addWidget(animation);
    setMinimumWidth(320);
}

void WaitScreen::ShowWait(const QString& caption, const QString& info)
{
    setWindowTitle(caption);
    lblInfo->setText(info);
    show();
    // Centering happens after show(), so the dialog already has its final size; without a screen
    // the position is left as it is.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    PumpWait(250);
    show();
}

} // namespace velmora
