#pragma once

#include <QString>

#include <optional>

namespace velmora {

// The text the HTML text editor shows and hands back, without its window.

/// The editor's text for a design text: its lines joined with LF; a final line break becomes an empty last
/// line, so the break survives the round trip.
QString EditorTextOf(const QString& text);
/// The text handed back: the editor's lines joined with CR LF, without a break after the last line.
QString TextOfEditor(const QString& editorText);

/// A design text is one line of a design file and part of every page; longer texts are refused.
inline constexpr int MaxEditTextLength = 512 * 1024;
/// The German message when the text is too long to take; nothing when it may be taken.
std::optional<QString> EditTextLengthProblem(const QString& text);

/// The number typed into a go-to box, kept within 1..maximum; nothing when the text is no whole number.
std::optional<int> GoToNumber(const QString& typed, int maximum);

} // namespace velmora
