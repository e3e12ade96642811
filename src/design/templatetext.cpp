/*
 * Fast searches over UTF-16 text and the rewriting built on them, used to fill placeholders and
 * turn HTML into plain text. IndexOfExact, IndexOfChar, IndexOfLineBreak and IndexOfTag find
 * things, with SSE2 testing eight positions per step and a plain loop finishing the rest. First,
 * All and FirstEach fill placeholders from those results, copying the text once where they can.
 * HtmlToText removes blocks and tags and decodes entities; it hides CR LF and "&nbsp;" as "{cl}"
 * and "{sp}" until after StripTags and trimming, then restores them. No state is shared; each
 * function works only on the text it is given.
 */
#include "design/templatetext.h"

#include "core/textfields.h"

#include <QStringList>

#include <algorithm>
#include <utility>

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmora {

namespace {

/// How often a character stands on a page, roughly: the search anchors on a rare character of the needle.
int Commonness(char16_t c)
{
    // Lower means rarer: 0 for anything unlisted that is not a lower-case letter (upper case,
    // digits, braces), 1 for other lower-case letters, 2 for frequent letters, 3 for markup
    // punctuation and LF.
    switch (c) {
    case u' ':
    case u'"':
    case u'=':
    case u'<':
    case u'>':
    case u'/':
    case u'\n':
        return 3;
    case u'e':
    case u't':
    case u'a':
    case u'i':
    case u'n':
    case u'o':
    case u'r':
    case u's':
    case u'l':
    case u'c':
    case u'd':
    case u'h':
    case u'u':
    case u'm':
    case u'p':
        return 2;
    default:
        return (c >= u'a' && c <= u'z') ? 1 : 0;
    }
}

} // namespace

qsizetype IndexOfExact(QStringView text, QStringView needle, qsizetype from)
{
    const qsizetype n = text.size();
    const qsizetype m = needle.size();
    // Out-of-range starts give -1; an empty needle matches at `from`; a needle longer than the
    // rest of the text cannot match.
    if (from < 0 || from > n)
        return -1;
    if (m == 0)
        return from;
    if (m > n - from)
        return -1;
    const char16_t* const s = text.utf16();
    const char16_t* const w = needle.utf16();
    // Only where two characters of the needle stand at their distance, its rarest one and its last (or
    // first), is the whole compared; SSE2 tests eight places at once.
    qsizetype rare = 0;
    // Strict "<" keeps the earliest of equally rare characters. For "{NAME}", '{' (0) at index 0
    // wins and `other` becomes the closing '}'.
    for (qsizetype i = 1; i < m; ++i)
        if (Commonness(w[i]) < Commonness(w[rare]))
            rare = i;
    // When the rarest character is the last, the first is tested instead; for a one-character
    // needle both tests read the same character.
    const qsizetype other = rare == m - 1 ? 0 : m - 1;
    // memcmp counts bytes, so m UTF-16 units are 2*m bytes.
    const auto whole = [&](qsizetype at) { return std::memcmp(s + at, w, static_cast<size_t>(m) * 2) == 0; };
    qsizetype at = from;
#if defined(__SSE2__)
    const __m128i wantRare = _mm_set1_epi16(static_cast<short>(w[rare]));
    const __m128i wantOther = _mm_set1_epi16(static_cast<short>(w[other]));
    // Tests starts at..at+7; the farthest load ends at at+m-1+7, below n by this condition, so no
    // load leaves the text.
    for (; at + m - 1 + 8 <= n; at += 8) {
        const __m128i rares = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at + rare));
        const __m128i others = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at + other));
        // A 16-bit compare sets two bytes per lane, so movemask yields two bits per matching
        // start: bit/2 is the lane, and clearing 3u<<bit drops both bits.
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpeq_epi16(rares, wantRare), _mm_cmpeq_epi16(others, wantOther))));
        while (mask) {
            const int bit = __builtin_ctz(mask);
            if (whole(at + bit / 2))
                return at + bit / 2;
            mask &= ~(3u << bit);
        }
    }
#endif
    // Tries the starts the SSE2 loop left, or every start when SSE2 is absent.
    for (; at + m <= n; ++at)
        if (s[at + rare] == w[rare] && s[at + other] == w[other] && whole(at))
            return at;
    return -1;
}

namespace {

/// The first `a` or `b` from `from` on; -1 when there is neither. SSE2 looks at eight characters at once.
qsizetype IndexOfEither(QStringView text, qsizetype from, char16_t a, char16_t b)
{
    const char16_t* const s = text.utf16();
    const qsizetype n = text.size();
    qsizetype at = std::max<qsizetype>(from, 0);
#if defined(__SSE2__)
    const __m128i wantA = _mm_set1_epi16(static_cast<short>(a));
    const __m128i wantB = _mm_set1_epi16(static_cast<short>(b));
    for (; at + 8 <= n; at += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at));
        const int mask =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(block, wantA), _mm_cmpeq_epi16(block, wantB)));
        // The lowest set bit is the earliest hit; halving turns its byte index into a character
        // index.
        if (mask)
            return at + __builtin_ctz(static_cast<unsigned>(mask)) / 2;
    }
#endif
    for (; at < n; ++at)
        if (s[at] == a || s[at] == b)
            return at;
    return -1;
}

} // namespace

qsizetype IndexOfChar(QStringView text, qsizetype from, char16_t c)
{
    return IndexOfEither(text, from, c, c);
}

qsizetype IndexOfLineBreak(QStringView text, qsizetype from)
{
    return IndexOfEither(text, from, u'\r', u'\n');
}

// Past the text's end there is no match. Non-letters must be equal; a letter may also be its ASCII
// upper-case form (want-32), so "<BR>" matches "<br>".
bool MatchesIgnoringCase(QStringView text, qsizetype at, QLatin1StringView lower)
{
    if (at < 0 || at + lower.size() > text.size())
        return false;
    for (qsizetype i = 0; i < lower.size(); ++i) {
        const char16_t c = text[at + i].unicode();
        const char16_t want = lower[i].unicode();
        if (c == want)
            continue;
        const bool letter = want >= u'a' && want <= u'z';
        if (!letter || !(c == want - 32 || (want == u's' && c == 0x017F) || (want == u'k' && c == 0x212A)))
            return false;
    }
    return true;
}

// The first character is found exactly and each hit checked in full, going on from the next
// character. An empty pattern matches at `from`, held within 0..size.
qsizetype IndexOfTag(QStringView text, QLatin1StringView lower, qsizetype from)
{
    if (lower.isEmpty())
        return std::clamp<qsizetype>(from, 0, text.size());
    const auto first = static_cast<char16_t>(lower[0].unicode());
    Q_ASSERT(!(first >= u'a' && first <= u'z')); // the first character is looked for as it is
    for (qsizetype at = IndexOfChar(text, from, first); at >= 0; at = IndexOfChar(text, at + 1, first))
        if (MatchesIgnoringCase(text, at, lower))
            return at;
    return -1;
}

namespace {

/// Replaces every match that `find(from)` reports (-1 for none left), each `length` long, by `value`, in one
/// copy of the text; `at` is the first match, already found.
template <typename Find>
void ReplaceEach(QString& text, qsizetype at, qsizetype length, QStringView value, qsizetype reserve,
                 Find find)
{
    // `reserve` only sizes the copy. Each search starts behind the last match, so inserted values
    // are never searched and overlapping matches are skipped: "aaa" with "aa" replaces only at 0.
    QString out;
    out.reserve(reserve);
    qsizetype copied = 0;
    for (; at >= 0; at = find(copied)) {
        out += QStringView(text).sliced(copied, at - copied);
        out += value;
        copied = at + length;
    }
    out += QStringView(text).sliced(copied);
    text = std::move(out);
}

/// QString::replace(lower, value, Qt::CaseInsensitive) for an ASCII needle in lower case that begins with a
/// character other than a letter ("&amp;", "<br>"): found from that character.
void ReplaceIgnoringCase(QString& text, QLatin1StringView lower, QStringView value)
{
    // The copy is sized like the text, as the entities and tags replaced here are at least as long
    // as their values.
    const qsizetype at = IndexOfTag(text, lower);
    if (at >= 0)
        ReplaceEach(text, at, lower.size(), value, text.size(),
                    [&](qsizetype from) { return IndexOfTag(text, lower, from); });
}

} // namespace

void First(QString& text, const QString& placeholder, const QString& value)
{
    // An empty placeholder would match everywhere, so nothing is done.
    if (placeholder.isEmpty())
        return;
    const qsizetype at = IndexOfExact(text, placeholder);
    if (at >= 0)
        text.replace(at, placeholder.size(), value);
}

void All(QString& text, const QString& placeholder, const QString& value)
{
    if (placeholder.isEmpty())
        return;
    const qsizetype at = IndexOfExact(text, placeholder);
    if (at >= 0)
        ReplaceEach(text, at, placeholder.size(), value,
                    text.size() + std::max<qsizetype>(0, value.size() - placeholder.size()) * 4,
                    [&](qsizetype from) { return IndexOfExact(text, placeholder, from); });
}

namespace {

bool IsPlaceholderNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_';
}

bool IsPlaceholder(const QString& text)
{
    // At least one name character between the braces: "{A}" qualifies, "{}" and "{A-B}" do not.
    if (text.size() < 3 || text.front() != u'{' || text.back() != u'}')
        return false;
    for (qsizetype i = 1; i + 1 < text.size(); ++i)
        if (!IsPlaceholderNameChar(text[i]))
            return false;
    return true;
}

} // namespace

void FirstEach(QString& text, const std::vector<std::pair<QString, QString>>& fills)
{
    struct Span
    {
        qsizetype at;
        qsizetype length;
        const QString* value;
    };
    std::vector<Span> spans;
    spans.reserve(fills.size());
    // Stays true only while one pass over the unchanged text gives what calling First for each in
    // turn would.
    bool together = true;
    for (std::size_t i = 0; i < fills.size() && together; ++i) {
        const QString& placeholder = fills[i].first;
        const QString& value = fills[i].second;
        // A duplicate placeholder would need its second occurrence, found only after the first is
        // replaced, so it forces the fallback.
        together = IsPlaceholder(placeholder) && !value.contains(u'{') && !value.contains(u'}');
        for (std::size_t j = 0; j < i && together; ++j)
            together = fills[j].first != placeholder;
        if (!together)
            break;
        const qsizetype at = IndexOfExact(text, placeholder);
        // A placeholder not in the text changes nothing either way and gets no span.
        if (at < 0)
            continue;
        // A value of name characters alone might join what stands around it into another placeholder.
        if (std::all_of(value.begin(), value.end(), IsPlaceholderNameChar)) {
            const qsizetype end = at + placeholder.size();
            const bool openBefore = at > 0 && (text[at - 1] == u'{' || IsPlaceholderNameChar(text[at - 1]));
            const bool closeAfter =
                end < text.size() && (text[end] == u'}' || IsPlaceholderNameChar(text[end]));
            together = !(openBefore && closeAfter);
        }
        spans.push_back({at, placeholder.size(), &value});
    }
    if (together) {
        // Spans are copied in text order; strict "<" also sends spans that abut (end equals the
        // next start) to the fallback.
        std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.at < b.at; });
        // spans that touch would let their values meet; go the long way then
        for (std::size_t i = 1; i < spans.size() && together; ++i)
            together = spans[i - 1].at + spans[i - 1].length < spans[i].at;
    }
    if (!together) {
        // The fallback applies all fills in their given order, First rescanning the text as
        // changed by the earlier ones.
        for (const auto& fill : fills)
            First(text, fill.first, fill.second);
        return;
    }
    if (spans.empty())
        return;
    QString out;
    // The exact final size, so the copy never grows.
    qsizetype size = text.size();
    for (const Span& span : spans)
        size += span.value->size() - span.length;
    out.reserve(size);
    qsizetype copied = 0;
    for (const Span& span : spans) {
        out += QStringView(text).sliced(copied, span.at - copied);
        out += *span.value;
        copied = span.at + span.length;
    }
    out += QStringView(text).sliced(copied);
    text = std::move(out);
}

QString CutBlock(QString& text, const QString& startMarker, const QString& endMarker)
{
    // Both markers are searched from the start independently; the end must begin no earlier than
    // the start marker's end.
    const qsizetype start = text.indexOf(startMarker);
    const qsizetype end = text.indexOf(endMarker);
    if (start < 0 || end < 0 || end < start + startMarker.size())
        return {};
    const qsizetype innerStart = start + startMarker.size();
    QString inner = text.mid(innerStart, end - innerStart);
    // The removal stops before the end marker: "a[x]b" with "[" and "]" returns "x" and leaves
    // "a]b".
    text.remove(start, end - start);
    return inner;
}

void RemoveBlock(QString& text, const QString& startMarker, const QString& endMarker)
{
    const qsizetype start = text.indexOf(startMarker);
    const qsizetype end = text.indexOf(endMarker);
    if (start < 0 || end < 0 || end < start + startMarker.size())
        return;
    // Unlike CutBlock, the end marker goes too: "a[x]b" becomes "ab".
    text.remove(start, end + endMarker.size() - start);
}

void RemoveTagBlocks(QString& text, const QString& openTag, const QString& closeTag, bool ignoreCase,
                     bool all)
{
    const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (openTag.isEmpty() || closeTag.isEmpty())
        return;
    qsizetype from = 0;
    while (true) {
        const qsizetype blockStart = text.indexOf(openTag, from, cs);
        const qsizetype firstClose = text.indexOf(closeTag, from, cs);
        // A close tag before the next open tag ends the whole pass, even with later blocks left.
        if (blockStart < 0 || (firstClose >= 0 && firstClose < blockStart))
            return;
        // The first step always finds the open tag at blockStart, so depth starts at 1;
        // "<s><s></s></s>" counts 1, 2, 1, 0 and ends at the outer close.
        int depth = 0;
        qsizetype pos = blockStart;
        qsizetype blockEnd = -1;
        while (true) {
            const qsizetype nextOpen = text.indexOf(openTag, pos, cs);
            const qsizetype nextClose = text.indexOf(closeTag, pos, cs);
            if (nextClose < 0)
                return; // an open block without its end stays
            if (nextOpen >= 0 && nextOpen < nextClose) {
                ++depth;
                pos = nextOpen + openTag.size();
            } else {
                --depth;
                pos = nextClose + closeTag.size();
                if (depth == 0) {
                    blockEnd = pos;
                    break;
                }
            }
        }
        text.remove(blockStart, blockEnd - blockStart);
        if (!all)
            return;
        // The text after the block moved down to blockStart, so the search goes on there.
        from = blockStart;
    }
}

void ReplaceBraceGroups(QString& text, const QString& replacement)
{
    qsizetype from = 0;
    while (true) {
        const qsizetype open = text.indexOf(u'{', from);
        const qsizetype strayClose = text.indexOf(u'}', from);
        // A stray '}' before the next '{' ends the pass, as does an unclosed group below.
        if (open < 0 || (strayClose >= 0 && strayClose < open))
            return;
        int depth = 0;
        qsizetype close = -1;
        for (qsizetype i = open; i < text.size(); ++i) {
            if (text.at(i) == u'{')
                ++depth;
            else if (text.at(i) == u'}' && --depth == 0) {
                close = i;
                break;
            }
        }
        if (close < 0)
            return;
        text.replace(open, close - open + 1, replacement);
        // Searching resumes behind the replacement, so braces it holds are not replaced:
        // "a{b{c}}d" with "X" gives "aXd".
        from = open + replacement.size();
    }
}

QString StripTags(const QString& html)
{
    QString result;
    result.reserve(html.size());
    // Angle brackets are never kept. A stray '>' drives depth negative; the next kept character
    // resets it, so "a>b<c>d" gives "abd".
    int depth = 0;
    for (QChar c : html) {
        if (c == u'<')
            ++depth;
        else if (c == u'>')
            --depth;
        else if (depth <= 0) {
            result += c;
            depth = 0;
        }
    }
    // the entities below all begin with the one character no other folds to
    if (!result.contains(u'&'))
        return result;
    const std::pair<QLatin1StringView, QStringView> entities[] = {{QLatin1StringView("&nbsp;"), u" "},
                                                                  {QLatin1StringView("&amp;"), u"&"},
                                                                  {QLatin1StringView("&lt;"), u"<"},
                                                                  {QLatin1StringView("&gt;"), u">"},
                                                                  {QLatin1StringView("&quot;"), u"\""}};
    // "&nbsp;" is decoded before "&amp;", so "&amp;nbsp;" ends as "&nbsp;".
    for (const auto& entity : entities)
        ReplaceIgnoringCase(result, entity.first, entity.second);
    return result;
}

namespace {

/// Removes characters up to the blank at both ends, like the trimming of the stored formats.
QString TrimControl(const QString& text)
{
    // Every character up to U+0020 counts as blank, control characters included.
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start).unicode() <= u' ')
        ++start;
    while (end > start && text.at(end - 1).unicode() <= u' ')
        --end;
    return text.mid(start, end - start);
}

} // namespace

QString HtmlToText(const QString& html, const QString& separator)
{
    // An empty separator stands for one blank.
    const QString sep = separator.isEmpty() ? QStringLiteral(" ") : separator;
    // Most shop texts are plain: without anything the markup steps below look for, only the trimming (which
    // keeps a line break at either end), the NUL removal and the doubled separators are left. Done directly,
    // as the generator turns every product's texts into words.
    bool plain = true;
    for (const QChar c : html)
        if (c == u'<' || c == u'>' || c == u'&' || c == u'{') {
            plain = false;
            break;
        }
    if (plain) {
        qsizetype start = 0;
        qsizetype end = html.size();
        // Trimming stops at a CR LF pair: " \r\nabc \r\n " becomes "\r\nabc \r\n".
        while (start < end && html.at(start).unicode() <= u' ' &&
               !(html.at(start) == u'\r' && start + 1 < end && html.at(start + 1) == u'\n'))
            ++start;
        while (end > start && html.at(end - 1).unicode() <= u' ' &&
               !(html.at(end - 1) == u'\n' && end - 2 >= start && html.at(end - 2) == u'\r'))
            --end;
        QString text = html.mid(start, end - start);
        text.remove(QChar(0));
        // Non-overlapping pairs left to right: with a blank separator, three blanks become two.
        text.replace(sep + sep, sep);
        return text;
    }
    QString text = html;
    // The blocks below each open with "<" and "h", "s" or "f" in any case; most texts hold none, and four
    // searches without regard to case cost more than one look at what follows each "<".
    bool blocks = false;
    for (qsizetype at = text.indexOf(u'<'); at >= 0 && !blocks; at = text.indexOf(u'<', at + 1)) {
        // Case folding makes "<H", "<S" and "<F" count; any one of them runs all four removals.
        const char16_t next = at + 1 < text.size() ? text.at(at + 1).toCaseFolded().unicode() : 0;
        blocks = next == u'h' || next == u's' || next == u'f';
    }
    if (blocks) {
        // Only the first head block goes; script, style and form blocks are removed wherever they
        // stand.
        RemoveTagBlocks(text, QStringLiteral("<head"), QStringLiteral("</head>"), true, false);
        RemoveTagBlocks(text, QStringLiteral("<script"), QStringLiteral("</script>"), true, true);
        RemoveTagBlocks(text, QStringLiteral("<style"), QStringLiteral("</style>"), true, true);
        RemoveTagBlocks(text, QStringLiteral("<form"), QStringLiteral("</form>"), true, true);
    }
    const QString euro(QChar(0x20AC));
    All(text, QStringLiteral("&euro;"), euro);
    All(text, QStringLiteral("&#8364;"), euro);
    All(text, QStringLiteral("&#x20AC;"), euro);
    // CR LF and "&nbsp;" are hidden as "{cl}" and "{sp}" so trimming and StripTags keep them; they
    // are restored after.
    All(text, QStringLiteral("\r\n"), QStringLiteral("{cl}"));
    All(text, QStringLiteral("&nbsp;"), QStringLiteral("{sp}"));
    // The tags and entities are found from their "<" or "&", their letters compared by hand.
    ReplaceIgnoringCase(text, QLatin1StringView("<br>"), sep);
    ReplaceIgnoringCase(text, QLatin1StringView("</th>"), QString(QStringLiteral("</td>") + sep));
    for (const QLatin1StringView tag :
         {QLatin1StringView("</td>"), QLatin1StringView("</p>"), QLatin1StringView("</div>")}) {
        // The tag keeps its spelling; the separator goes behind it.
        qsizetype pos = 0;
        while ((pos = IndexOfTag(text, tag, pos)) >= 0) {
            pos += tag.size();
            text.insert(pos, sep);
            // Moving past the inserted separator keeps the search from finding the same tag again.
            pos += sep.size();
        }
    }
    // Trimming after stripping removes separators and blanks left at either end by removed tags.
    text = TrimControl(StripTags(text));
    text.remove(QChar(0));
    All(text, QStringLiteral("{cl}"), QStringLiteral("\r\n"));
    All(text, QStringLiteral("{sp}"), QStringLiteral(" "));
    // Written "{lt}" and "{gt}" become angle brackets only now, so StripTags never saw them as
    // tags.
    All(text, QStringLiteral("{lt}"), QStringLiteral("<"));
    All(text, QStringLiteral("{gt}"), QStringLiteral(">"));
    All(text, sep + sep, sep);
    return text;
}

namespace {

QString QuotedAttribute(const QString& html, const QString& attribute)
{
    // The first occurrence, exact case; the value runs to the next apostrophe, or to the end when
    // there is none: "<img alt='Tee'>" gives "Tee".
    const qsizetype at = html.indexOf(attribute);
    if (at < 0)
        return {};
    const qsizetype start = at + attribute.size();
    const qsizetype end = html.indexOf(u'\'', start);
    return end < 0 ? html.mid(start) : html.mid(start, end - start);
}

} // namespace

QString DisplayText(const QString& html, const QString& separator, bool noFallback)
{
    QString text = HtmlToText(html, separator);
    // Only an empty or all-blank result falls back; title is tried before alt. With noFallback and
    // neither found, the result is empty, not the blank text.
    if (text.trimmed().isEmpty()) {
        text = QuotedAttribute(html, QStringLiteral("title='"));
        if (text.isEmpty())
            text = QuotedAttribute(html, QStringLiteral("alt='"));
        if (text.isEmpty() && !noFallback)
            text = html;
    }
    return text;
}

QString TextToHtml(const QString& text)
{
    QString html = text;
    // CR LF goes first so a pair yields one "<br>" and not two.
    html.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    html.replace(u'\r', QStringLiteral("<br>"));
    html.replace(u'\n', QStringLiteral("<br>"));
    html.replace(u'\'', QChar(0x00B4));
    return html;
}

bool LooksLikeHtml(const QString& text, bool strict)
{
    // Looked at before the whole text is lowered: most shop texts are no markup, and no letter lowers to
    // an angle bracket.
    const QStringView trimmed = QStringView(text).trimmed();
    // Without a leading '<' or trailing '>' after trimming, the text is never HTML, whatever it
    // holds.
    if (trimmed.isEmpty() || !(trimmed.startsWith(u'<') || trimmed.endsWith(u'>')))
        return false;
    const QString t = trimmed.toString().toLower();
    // Non-strict, the bracket test alone decides: "<b>Sale</b>" is HTML here but not in strict
    // mode, which needs a listed tag.
    if (!strict)
        return true;
    static const char* const tags[] = {"<table",    "<html",       "<body",   "<input", "<img",   "<option",
                                       "<textarea", "<javascript", "<script", "<style", "<frame", "<class",
                                       "<iframe",   "<object",     "<applet", "<param", "<embed"};
    for (const char* tag : tags)
        if (t.contains(QLatin1String(tag)))
            return true;
    return false;
}

QString TextToHtmlUnlessHtml(const QString& text)
{
    if (LooksLikeHtml(text, true))
        return text;
    QString html = text;
    // Only CR LF pairs are changed; a lone CR or LF stays.
    html.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    return html;
}

bool IsHtmlDocument(const QString& text)
{
    // All four tags must appear, in any order, without regard to case.
    return text.contains(QLatin1String("<html"), Qt::CaseInsensitive) &&
           text.contains(QLatin1String("</html"), Qt::CaseInsensitive) &&
           text.contains(QLatin1String("<body"), Qt::CaseInsensitive) &&
           text.contains(QLatin1String("</body"), Qt::CaseInsensitive);
}

QString TrimLines(const QString& text)
{
    const bool endsWithBreak = text.endsWith(QStringLiteral("\r\n"));
    // A final CR LF is taken off first so it gives no empty last line and is added back once after
    // joining.
    QStringList lines = WithLfBreaks(endsWithBreak ? text.chopped(2) : text).split(u'\n');
    for (QString& line : lines)
        line = TrimControl(line);
    QString result = lines.join(QStringLiteral("\r\n"));
    if (endsWithBreak)
        result += QStringLiteral("\r\n");
    return result;
}

bool IsWebAddress(const QString& text)
{
    const QString t = text.trimmed();
    // After trimming, "javascript:" needs more than four further characters.
    if (t.startsWith(QLatin1String("javascript:"), Qt::CaseInsensitive) && t.size() > 15)
        return true;
    return t.startsWith(QLatin1String("http"), Qt::CaseInsensitive) && text.size() >= 12 &&
           t.contains(u':') && t.contains(QLatin1String("//")) && !t.contains(u'\\');
}

bool IsEmailAddress(const QString& text)
{
    const QString t = text.trimmed();
    // Only the presence of '@' and '.' is tested, in any order.
    return !t.isEmpty() && t.contains(u'@') && t.contains(u'.');
}

QString YesNo(bool flag)
{
    return flag ? QStringLiteral("yes") : QStringLiteral("no");
}

QString ColourWithHash(const QString& text)
{
    const QString t = text.trimmed();
    // The trimmed text is returned as is when empty or already hashed; its characters are not
    // checked to be hexadecimal.
    if (t.isEmpty() || t.startsWith(u'#'))
        return t;
    return u'#' + t;
}

} // namespace velmora
