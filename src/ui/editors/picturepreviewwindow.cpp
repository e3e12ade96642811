/*
 * Shows picture previews beside the editors. An editor calls PicturePreview::Show on each change,
 * and the single-shot timer restarts every time, so only the last path in a quick sequence reaches
 * TimerTick. TimerTick asks PicturePreviewStep whether to close, keep or load. On the first load
 * it creates the PicturePreviewWindow, which stores its position when destroyed while visible.
 */
#include "ui/editors/picturepreviewwindow.h"

#include "ui_picturepreviewwindow.h"

#include "commands/picturetools.h"
#include "core/workspace.h"
#include "ui/settingskeys.h"
#include "ui/widgets/windowplacement.h"

#include <QApplication>
#include <QImageReader>
#include <QSettings>
#include <QTimer>

namespace velmora {

PicturePreviewWindow::PicturePreviewWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool), ui(std::make_unique<Ui::PicturePreviewWindow>())
{
    ui->setupUi(this);
    // The tool window appears without taking activation from the editor. Only the stored position
    // is reused; the size comes from the form.
    setAttribute(Qt::WA_ShowWithoutActivating);
    const QVariant position =
        QSettings(SettingsFileName(), QSettings::IniFormat).value(settingskeys::PicturePreviewPlacement);
    if (position.isValid())
        ApplyPlacement(this, QRect(position.toPoint(), size()));
}

PicturePreviewWindow::~PicturePreviewWindow()
{
    if (isVisible())
        QSettings(SettingsFileName(), QSettings::IniFormat)
            .setValue(settingskeys::PicturePreviewPlacement, pos());
}

bool PicturePreviewWindow::ShowFile(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    const PreviewLayout layout = PicturePreviewLayout(image.size());
    m_file = path;
    m_picture = QPixmap::fromImage(image);
    m_stretch = layout.stretch;
    setWindowTitle(layout.caption);
    // the layout gives the outer size of a window with a small caption; here the frame is the system's
    resize(layout.window - QSize(8, 24));
    Paint();
    return true;
}

void PicturePreviewWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Paint();
}

// Stretched pictures are scaled to the label's size without keeping the aspect ratio; all others
// are shown at their own size. resizeEvent calls this again, so the scaled copy follows the
// window.
void PicturePreviewWindow::Paint()
{
    if (m_picture.isNull())
        return;
    ui->PictureLabel->setPixmap(m_stretch ? m_picture.scaled(ui->PictureLabel->size(), Qt::IgnoreAspectRatio,
                                                             Qt::SmoothTransformation)
                                          : m_picture);
}

PicturePreview::PicturePreview(QWidget* editor) : QObject(editor), m_editor(editor), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(55);
    connect(m_timer, &QTimer::timeout, this, &PicturePreview::TimerTick);
}

PicturePreview::~PicturePreview()
{
    Close();
}

void PicturePreview::Show(const QString& path)
{
    m_wanted = path;
    m_timer->start();
}

void PicturePreview::setDelay(int milliseconds)
{
    m_timer->setInterval(milliseconds);
}

void PicturePreview::Close()
{
    m_timer->stop();
    // Deleting through the QPointer does nothing when no window exists, and the pointer turns null
    // by itself afterwards.
    delete m_window.data();
}

void PicturePreview::TimerTick()
{
    switch (PicturePreviewStep(m_wanted, m_window ? m_window->file() : QString())) {
    case PreviewStep::Close:
        Close();
        return;
    case PreviewStep::Keep:
        return;
    case PreviewStep::Load:
        break;
    }
    // A picture whose reader reports a width of zero closes the window instead of leaving an older
    // picture on show.
    if (QImageReader(m_wanted).size().width() == 0) {
        Close();
        return;
    }
    if (!m_window) {
        m_window = new PicturePreviewWindow(m_editor);
        // the editor's own window moves the preview along beside it the first time
        if (!QSettings(SettingsFileName(), QSettings::IniFormat)
                 .contains(settingskeys::PicturePreviewPlacement))
            m_window->move(m_editor->window()->frameGeometry().topRight() + QPoint(8, 0));
    }
    // If the file cannot be read, the window keeps the picture it already had.
    if (!m_window->ShowFile(m_wanted))
        return;
    // Showing the window could move the focus, so the widget that had focus gets it back and
    // typing in the editor goes on.
    if (!m_window->isVisible()) {
        QWidget* focused = QApplication::focusWidget();
        m_window->show();
        if (focused)
            focused->setFocus();
    }
}

} // namespace velmora
