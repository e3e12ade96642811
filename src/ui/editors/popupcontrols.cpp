/*
 * Moves popup settings between seven controls and the stored text. fill parses the text and keeps
 * both the text and the parsed values. shown reads the controls back. text compares the two, so an
 * untouched page returns the stored text unchanged.
 */
#include "ui/editors/popupcontrols.h"

#include "design/shopsession.h"
#include "generator/linkvalue.h"

#include <QCheckBox>
#include <QSpinBox>

namespace velmora {

namespace {

// All six settings are compared; a difference in any one makes text() write the settings anew.
bool Same(const PopupParams& a, const PopupParams& b)
{
    return a.popup == b.popup && a.width == b.width && a.height == b.height && a.toolbar == b.toolbar &&
           a.resizable == b.resizable && a.scrollbars == b.scrollbars;
}

void Show(const PopupControls& c, const PopupParams& p)
{
    c.popup->setChecked(p.popup);
    c.width->setValue(p.width);
    c.height->setValue(p.height);
    c.resizable->setChecked(p.resizable);
    c.scrollbars->setChecked(p.scrollbars);
    c.navigation->setChecked(p.toolbar);
    // The panel with size and switches is visible only while the popup box is checked.
    c.panel->setVisible(p.popup);
}

} // namespace

void PopupControls::fill(ShopSession& session, const QString& text)
{
    m_text = text;
    m_filled = ReadPopupParams(session, text);
    Show(*this, m_filled);
}

void PopupControls::fillDefaults(ShopSession& session)
{
    // From the values in memory: reloading the design here would drop its unsaved changes.
    Show(*this, DefaultPopupParams(session.values(), true));
}

PopupParams PopupControls::shown() const
{
    PopupParams p;
    p.popup = popup->isChecked();
    p.width = width->value();
    p.height = height->value();
    p.resizable = resizable->isChecked();
    p.scrollbars = scrollbars->isChecked();
    p.toolbar = navigation->isChecked();
    return p;
}

QString PopupControls::text() const
{
    const PopupParams p = shown();
    if (Same(p, m_filled))
        return m_text;
    return WritePopupParams(p.popup, p.width, p.height, p.scrollbars, p.toolbar, p.resizable);
}

} // namespace velmora
