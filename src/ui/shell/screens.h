#pragma once

#include <QDialog>
#include <QPixmap>

class QLabel;

namespace velmora {

/// The picture of the splash and closing screens, drawn rather than shipped so that it follows the version.
QPixmap ProgramPicture(const QSize& size);

/// Splash screen: modeless while the program starts, modal from "Info..." (closed by Esc or a click).
class SplashScreen final : public QDialog
{
    Q_OBJECT

public:
    explicit SplashScreen(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

/// Closing screen, shown for a few seconds while the program ends.
class EndScreen final : public QDialog
{
    Q_OBJECT

public:
    explicit EndScreen(QWidget* parent = nullptr);
};

/// Wait screen with a caption, an info line and a busy indicator; kept open until hidden.
class WaitScreen final : public QDialog
{
    Q_OBJECT

public:
    explicit WaitScreen(QWidget* parent = nullptr);
    /// Shows the screen and waits a moment so that it paints before the long work starts.
    void ShowWait(const QString& caption, const QString& info);

private:
    QLabel* lblInfo;
};

} // namespace velmora
