#pragma once

#include "core/prompter.h"

#include <exception>

namespace velmora {

/// The program's name as the title of message boxes.
QString MessageCaption();

void ShowMessageOk(const QString& text, MessageKind kind);
bool ConfirmYesNo(const QString& text, int helpContext = 0);
Answer ConfirmYesNoCancel(const QString& text, int helpContext = 0);
/// Warning with Yes and No, No preselected; true on Yes.
bool WarnYesNo(const QString& caption, const QString& text);
/// Warning with OK only.
void WarnOk(const QString& caption, const QString& text);
/// Warning with Yes, No and Cancel, Cancel preselected.
Answer WarnYesNoCancel(const QString& caption, const QString& text);

/// The text the user reads for an error text, after hiding and rewording the known technical ones;
/// empty when nothing is to be shown.
QString UserErrorText(const QString& errorText);
void ShowError(const QString& errorText);
void ShowError(const std::exception& error);

} // namespace velmora
