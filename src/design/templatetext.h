#pragma once

#include "core/textfields.h"

#include <QString>

#include <utility>
#include <vector>

namespace velmora {

// Text functions shared by the expansion, the generator and the editors. ReplaceText itself is in
// core/textfields.h.

/// Puts the value in place of the first occurrence of the placeholder (exact case), as pages are filled.
/// ReplaceText(text, placeholder, value, false, false), searched faster.
void First(QString& text, const QString& placeholder, const QString& value);

/// Puts the value in place of every occurrence of the placeholder (exact case), each search going on behind
/// the last occurrence. ReplaceText(text, placeholder, value, true, false), searched faster.
void All(QString& text, const QString& placeholder, const QString& value);

/// The first occurrence of `needle` (exact case) from `from` on; -1 when there is none. Searches the long
/// pages of a run several times faster than QString::indexOf.
qsizetype IndexOfExact(QStringView text, QStringView needle, qsizetype from = 0);

/// The next `c` from `from` on; -1 when there is none. Inline SSE2: pages are walked for single characters
/// many times over, and a library call for every hit costs more than the walk.
qsizetype IndexOfChar(QStringView text, qsizetype from, char16_t c);
/// The next CR or LF from `from` on, searched as IndexOfChar searches; -1 when there is none.
qsizetype IndexOfLineBreak(QStringView text, qsizetype from);
/// True when the text at `at` reads `lower`, an ASCII pattern in lower case, its letters compared without
/// regard to case as QString compares them: the long s and the Kelvin sign fold to "s" and "k".
bool MatchesIgnoringCase(QStringView text, qsizetype at, QLatin1StringView lower);
/// The first place from `from` on where the tag `lower` ("<body", "</head>") stands without regard to case,
/// as QString::indexOf(lower, from, Qt::CaseInsensitive) finds it; -1 when there is none.
qsizetype IndexOfTag(QStringView text, QLatin1StringView lower, qsizetype from = 0);

/// What calling First for each placeholder in turn gives, in one copy of the text instead of one for each:
/// the placeholders ("{NAME}", each once) are found in the text as it is, which is the same where no value
/// holds a brace and no value joins the characters around it into a placeholder. Where that could happen,
/// First is called for each in turn.
void FirstEach(QString& text, const std::vector<std::pair<QString, QString>>& fills);

/// Cuts the block from the first start marker to the first end marker. The text keeps what precedes the
/// start marker, the end marker and what follows; the text between the markers is returned. When a marker is
/// missing (or the end marker comes first) nothing changes and the result is empty.
QString CutBlock(QString& text, const QString& startMarker, const QString& endMarker);
/// Deletes everything from the first start marker through the first end marker, both included.
void RemoveBlock(QString& text, const QString& startMarker, const QString& endMarker);
/// Deletes the first open tag through its matching close tag, counting nested open tags; with `all`
/// repeatedly. A close tag before any open tag ends the search.
void RemoveTagBlocks(QString& text, const QString& openTag, const QString& closeTag, bool ignoreCase,
                     bool all);
/// Replaces every outermost brace group ("{...}", nested braces counted) by the replacement.
void ReplaceBraceGroups(QString& text, const QString& replacement);

/// The text outside of tags, with the common entities turned back into characters.
QString StripTags(const QString& html);
/// Plain text of an HTML fragment; line-like tags become the separator (one blank when empty).
QString HtmlToText(const QString& html, const QString& separator = QString());
/// HtmlToText, falling back to the title or alt attribute and, unless `noFallback`, to the HTML itself.
QString DisplayText(const QString& html, const QString& separator = QString(), bool noFallback = false);
/// Line breaks become "<br>", apostrophes acute accents.
QString TextToHtml(const QString& text);
bool LooksLikeHtml(const QString& text, bool strict);
/// The text itself when it is HTML, else with each CR LF turned into "<br>".
QString TextToHtmlUnlessHtml(const QString& text);
bool IsHtmlDocument(const QString& text);
/// Trims every line; lines are joined with CR LF and a final CR LF is kept.
QString TrimLines(const QString& text);

bool IsWebAddress(const QString& text);
bool IsEmailAddress(const QString& text);
QString YesNo(bool flag);
/// "#" in front of a hexadecimal colour text.
QString ColourWithHash(const QString& text);

} // namespace velmora
