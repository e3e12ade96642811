#pragma once

#include "core/colors.h"

#include <QDialog>

#include <memory>

namespace Ui {
class ColorPickerDialog;
}

namespace velmora {

/// Picks one colour from a palette, a hex input or the toolkit's colour dialog. Anchored to a control it
/// drops down below it like a menu; otherwise it is an ordinary dialog.
class ColorPickerDialog final : public QDialog
{
    Q_OBJECT

public:
    ColorPickerDialog(QWidget* anchor, const QString& caption, ColorValue start, bool allowNone);
    ~ColorPickerDialog() override;

    ColorValue choice() const { return m_choice; }

    /// Where the drop-down goes: below the control, above it when it would reach within 25 pixels of the
    /// screen's bottom, its right edge at the control's when it would pass the screen's right edge.
    static QRect DropDownGeometry(const QRect& control, const QSize& size, const QRect& screen);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(ColorValue color);
    void paletteSelected();
    void hexChanged();
    void openColorDialog();

    std::unique_ptr<Ui::ColorPickerDialog> ui;
    ColorValue m_choice = ColorNone;
    bool m_allowNone;
    bool m_updating = false;
};

/// Lets the user choose a colour starting from `color`; true and the choice in `color` when confirmed.
/// `anchor` may be a window (centred on it), a control (dropped down below it) or nullptr (screen centre).
bool ChooseColor(QWidget* anchor, const QString& caption, ColorValue& color, bool allowNone);

} // namespace velmora
