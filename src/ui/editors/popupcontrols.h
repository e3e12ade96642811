#pragma once

#include "generator/templatemarkup.h"

#include <QString>

class QCheckBox;
class QSpinBox;
class QWidget;

namespace velmora {

class ShopSession;

/// The popup settings shared by the link and category editors. They are not bound to the stored text: they
/// are filled from it and give it back unchanged unless the user changed a setting, so that opening and
/// confirming a page rewrites nothing.
class PopupControls
{
public:
    PopupControls() = default;
    PopupControls(QCheckBox* popup, QWidget* panel, QSpinBox* width, QSpinBox* height, QCheckBox* resizable,
                  QCheckBox* scrollbars, QCheckBox* navigation)
        : popup(popup), panel(panel), width(width), height(height), resizable(resizable),
          scrollbars(scrollbars), navigation(navigation)
    {
    }

    QCheckBox* popup = nullptr;
    QWidget* panel = nullptr;
    QSpinBox* width = nullptr;
    QSpinBox* height = nullptr;
    QCheckBox* resizable = nullptr;
    QCheckBox* scrollbars = nullptr;
    QCheckBox* navigation = nullptr;

    void fill(ShopSession& session, const QString& text);
    /// The shown defaults of "Standardwerte": popup on, the design's window size, the switches off.
    void fillDefaults(ShopSession& session);
    PopupParams shown() const;
    /// The stored text when nothing changed since `fill`, else the settings written anew.
    QString text() const;

private:
    QString m_text;
    PopupParams m_filled;
};

} // namespace velmora
