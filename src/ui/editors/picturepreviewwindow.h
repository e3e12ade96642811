#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <memory>

class QTimer;

namespace Ui {
class PicturePreviewWindow;
}

namespace velmora {

/// The small tool window beside the editors that shows the picture of the field or row being worked on,
/// sized by PicturePreviewLayout.
class PicturePreviewWindow final : public QWidget
{
    Q_OBJECT

public:
    explicit PicturePreviewWindow(QWidget* parent = nullptr);
    ~PicturePreviewWindow() override;

    /// Loads the picture and sizes the window for it. False when the file is no readable picture; the
    /// window then stays as it was.
    bool ShowFile(const QString& path);
    const QString& file() const { return m_file; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Paint();

    std::unique_ptr<Ui::PicturePreviewWindow> ui;
    QString m_file;
    QPixmap m_picture;
    bool m_stretch = false;
};

/// The preview of one editor: asked with a resolved picture path, it shows, keeps or closes the window a
/// moment later (55 ms), so that moving quickly through rows loads only the picture stopped at. The window
/// goes with the editor.
class PicturePreview final : public QObject
{
    Q_OBJECT

public:
    explicit PicturePreview(QWidget* editor);
    ~PicturePreview() override;

    /// `path` is the stored name already resolved; empty when no file was found.
    void Show(const QString& path);
    /// The delay between the last request and the window following it.
    void setDelay(int milliseconds);
    /// Closes the window at once (an editor leaving its picture page or closing).
    void Close();
    /// The window, while it is open.
    PicturePreviewWindow* window() const { return m_window; }

private:
    void TimerTick();

    QWidget* m_editor;
    QTimer* m_timer;
    QString m_wanted;
    QPointer<PicturePreviewWindow> m_window;
};

} // namespace velmora
