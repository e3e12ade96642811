#pragma once

#include "core/colors.h"

#include <QToolButton>

namespace velmora {

/// A flat button that shows one colour; a click lets the user choose another, captioned with the hint.
class ColorButton final : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(bool allowNone READ allowNone WRITE setAllowNone)

public:
    explicit ColorButton(QWidget* parent = nullptr);

    ColorValue color() const { return m_color; }
    /// Shows the colour without counting as a change.
    void setColor(ColorValue color);
    bool allowNone() const { return m_allowNone; }
    void setAllowNone(bool allow) { m_allowNone = allow; }

signals:
    /// The user chose a colour.
    void colorChanged();

private:
    void choose();

    ColorValue m_color = ColorNone;
    bool m_allowNone = false;
};

} // namespace velmora
