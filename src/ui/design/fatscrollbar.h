#pragma once

#include "design/designdialogvalues.h"

#include <QScrollBar>

namespace velmora {

/// A scrollbar drawn in the colours of a background style value: thumb and arrow buttons in the foreground
/// colour, the track in the background colour, the glyphs in the arrow colour and the outlines in the border
/// colour, alike in every state.
class FatScrollBar final : public QScrollBar
{
    Q_OBJECT

public:
    explicit FatScrollBar(QWidget* parent = nullptr);

    const ScrollbarColors& colors() const { return m_colors; }
    void setColors(const ScrollbarColors& colors);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ScrollbarColors m_colors;
};

} // namespace velmora
