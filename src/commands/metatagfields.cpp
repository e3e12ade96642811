/*
 * Converts between a page's block of META lines and the MetaTagFields the editor shows.
 * ParseMetaTags resets the fields, matches each line case-insensitively against the prefixes in
 * MetaLines, cuts the value out between prefix and suffix and stores it, snapping choice fields
 * onto the lists below; lines no row matches go to otherLines. BuildMetaTags writes the fields
 * back through the same prefixes and suffixes, in the same order as MetaLines, and appends
 * otherLines. ClearedMetaTagFields and DefaultMetaTagFields give the starting values, and the
 * parser starts from the cleared ones.
 */
#include "commands/metatagfields.h"

#include "core/textfields.h"
#include "generator/metatags.h"

namespace velmora {

namespace {

// Identifies each kind of meta line. Title has no row in MetaLines, so the parser never yields it.
enum class MetaCode
{
    Title = 1,
    Description = 2,
    Keywords = 3,
    Author = 4,
    Publisher = 5,
    Copyright = 6,
    CreationDate = 7,
    ReplyTo = 8,
    Revisit = 9,
    Language = 10,
    Charset = 11,
    Robots = 12,
    Audience = 13,
    PageType = 14,
    PageTopic = 15,
    Pragma = 16,
    CacheControl = 17
};

// The fixed text before and after a tag's value. The Revisit suffix carries " days", so only the
// number is kept as the value.
struct MetaLine
{
    MetaCode code;
    const char* prefix;
    const char* suffix;
};

// In search order: the first row whose prefix begins a line reads it.
const MetaLine MetaLines[] = {
    {MetaCode::Charset, "<META HTTP-EQUIV=\"content-type\" CONTENT=\"text/html; ", "\">"},
    {MetaCode::Pragma, "<META HTTP-EQUIV=\"pragma\" CONTENT=\"", "\">"},
    {MetaCode::CacheControl, "<META HTTP-EQUIV=\"cache-control\" CONTENT=\"", "\">"},
    {MetaCode::Language, "<META HTTP-EQUIV=\"content-language\" CONTENT=\"", "\">"},
    {MetaCode::Description, "<META NAME=\"description\" CONTENT=\"", "\">"},
    {MetaCode::Keywords, "<META NAME=\"keywords\" CONTENT=\"", "\">"},
    {MetaCode::Author, "<META NAME=\"author\" CONTENT=\"", "\">"},
    {MetaCode::Publisher, "<META NAME=\"publisher\" CONTENT=\"", "\">"},
    {MetaCode::Copyright, "<META NAME=\"copyright\" CONTENT=\"", "\">"},
    {MetaCode::CreationDate, "<META NAME=\"creation-date\" CONTENT=\"", "\">"},
    {MetaCode::Revisit, "<META NAME=\"revisit-after\" CONTENT=\"", " days\">"},
    {MetaCode::Robots, "<META NAME=\"robots\" CONTENT=\"", "\">"},
    {MetaCode::Audience, "<META NAME=\"audience\" CONTENT=\"", "\">"},
    {MetaCode::PageType, "<META NAME=\"page-type\" CONTENT=\"", "\">"},
    {MetaCode::PageTopic, "<META NAME=\"page-topic\" CONTENT=\"", "\">"},
    {MetaCode::ReplyTo, "<META HTTP-EQUIV=\"reply-to\" CONTENT=\"", "\">"},
};

// Linear lookup in MetaLines. Every code BuildMetaTags passes has a row there.
const MetaLine& LineOf(MetaCode code)
{
    for (const MetaLine& line : MetaLines)
        if (line.code == code)
            return line;
    Q_UNREACHABLE();
}

// Returns the list's own spelling of a case-insensitive match, else the first entry: "EN" gives
// "en", "xx" gives "de". The list must not be empty; all lists in this file have entries.
QString ChoiceValue(const QList<MetaChoice>& choices, const QString& value)
{
    for (const MetaChoice& choice : choices)
        if (choice.value.compare(value, Qt::CaseInsensitive) == 0)
            return choice.value;
    return choices.first().value;
}

// Same matching for lists whose stored text is the shown text. An unknown audience becomes "Alle".
QString ChoiceText(const QStringList& choices, const QString& text)
{
    for (const QString& choice : choices)
        if (choice.compare(text, Qt::CaseInsensitive) == 0)
            return choice;
    return choices.first();
}

// A quote would end the CONTENT attribute early, and a line break would split a tag that the
// parser reads line by line. So 'a "b"\r\nc' becomes 'a b  c'.
QString SafeValue(QString value)
{
    value.remove(u'"');
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

} // namespace

// Each value is what follows "text/html; " in the content-type tag, for example
// "charset=iso-8859-1". The text is the label shown.
const QList<MetaChoice>& MetaCharsets()
{
    // utf-8 first: every page is written in it.
    static const QList<MetaChoice> list{
        {QString::fromLatin1(DefaultMetaCharset), QStringLiteral("utf-8")},
        {QStringLiteral("charset=iso-8859-1"), QStringLiteral("western iso-8859-1")},
        {QStringLiteral("charset=iso-8859-2"), QStringLiteral("mitteleuropa iso-8859-2")},
        {QStringLiteral("charset=windows-1250"), QStringLiteral("mitteleuropa windows 1250")},
        {QStringLiteral("charset=iso-8859-5"), QStringLiteral("kyrillisch iso-8859-5")},
        {QStringLiteral("charset=iso-8859-7"), QStringLiteral("griechisch iso-8859-7")},
        {QStringLiteral("charset=iso-8859-9"), QStringLiteral("türkisch iso-8859-9")},
        {QStringLiteral("charset=us-ascii"), QStringLiteral("us-ascii")}};
    return list;
}

// The value is written as the content-language. ClearedMetaTagFields takes the first entry, "de".
const QList<MetaChoice>& MetaLanguages()
{
    static const QList<MetaChoice> list{{QStringLiteral("de"), QStringLiteral("Deutsch")},
                                        {QStringLiteral("en"), QStringLiteral("Englisch")},
                                        {QStringLiteral("fr"), QStringLiteral("Französisch")},
                                        {QStringLiteral("nl"), QStringLiteral("Niederländisch")},
                                        {QStringLiteral("it"), QStringLiteral("Italienisch")},
                                        {QStringLiteral("es"), QStringLiteral("Spanisch")},
                                        {QStringLiteral("no"), QStringLiteral("Norwegisch")},
                                        {QStringLiteral("dk"), QStringLiteral("Dänisch")},
                                        {QStringLiteral("pl"), QStringLiteral("Polnisch")},
                                        {QStringLiteral("ru"), QStringLiteral("Russisch")},
                                        {QStringLiteral("bg"), QStringLiteral("Bulgarisch")},
                                        {QStringLiteral("jp"), QStringLiteral("Japanisch")},
                                        {QStringLiteral("fi"), QStringLiteral("Finnisch")},
                                        {QStringLiteral("ko"), QStringLiteral("Koreanisch")}};
    return list;
}

// The values are written verbatim into the robots tag. The first entry, INDEX,FOLLOW, is the
// cleared default.
const QList<MetaChoice>& MetaRobots()
{
    static const QList<MetaChoice> list{
        {QStringLiteral("INDEX,FOLLOW"), QStringLiteral("Seite indexieren, Links folgen")},
        {QStringLiteral("INDEX,NOFOLLOW"), QStringLiteral("Seite indexieren, Links nicht folgen")},
        {QStringLiteral("NOINDEX,FOLLOW"), QStringLiteral("Seite nicht indexieren, Links folgen")},
        {QStringLiteral("NOINDEX,NOFOLLOW"), QStringLiteral("Seite nicht indexieren, Links nicht folgen")}};
    return list;
}

const QStringList& MetaAudiences()
{
    static const QStringList list{QStringLiteral("Alle"),
                                  QStringLiteral("Anfänger"),
                                  QStringLiteral("Azubis"),
                                  QStringLiteral("Erwachsene"),
                                  QStringLiteral("Experten"),
                                  QStringLiteral("Fans"),
                                  QStringLiteral("Fortgeschrittene"),
                                  QStringLiteral("Frauen"),
                                  QStringLiteral("Jugendliche"),
                                  QStringLiteral("Kinder"),
                                  QStringLiteral("Männer"),
                                  QStringLiteral("Profis"),
                                  QStringLiteral("Schüler"),
                                  QStringLiteral("Studenten")};
    return list;
}

// An unknown page type read by ParseMetaTags becomes the first entry, "Anleitung". The cleared
// default is "Produktinfo", so a missing tag and an unknown tag end up with different values.
const QStringList& MetaPageTypes()
{
    static const QStringList list{QStringLiteral("Anleitung"),
                                  QStringLiteral("Anzeige Kleinanzeige"),
                                  QStringLiteral("Bericht Reportage"),
                                  QStringLiteral("Bild Foto"),
                                  QStringLiteral("Buch"),
                                  QStringLiteral("Email-Archiv"),
                                  QStringLiteral("FAQ"),
                                  QStringLiteral("Forschungsbericht"),
                                  QStringLiteral("HTML-Formular"),
                                  QStringLiteral("Karte Plan"),
                                  QStringLiteral("Katalog Verzeichnis"),
                                  QStringLiteral("Link-Liste"),
                                  QStringLiteral("Private Homepage"),
                                  QStringLiteral("Produktinfo"),
                                  QStringLiteral("Software Download"),
                                  QStringLiteral("Sound"),
                                  QStringLiteral("Statistik"),
                                  QStringLiteral("Video")};
    return list;
}

// An unknown topic read back becomes "Bauen Wohnen", while the cleared default is "Branche
// Produkt".
const QStringList& MetaPageTopics()
{
    static const QStringList list{QStringLiteral("Bauen Wohnen"),
                                  QStringLiteral("Bildung"),
                                  QStringLiteral("Branche Produkt"),
                                  QStringLiteral("Dienstleistung"),
                                  QStringLiteral("Erotik Sexualität"),
                                  QStringLiteral("Forschung Technik"),
                                  QStringLiteral("Gesellschaft"),
                                  QStringLiteral("Kultur"),
                                  QStringLiteral("Medien"),
                                  QStringLiteral("Medizin"),
                                  QStringLiteral("Politik"),
                                  QStringLiteral("Recht"),
                                  QStringLiteral("Reise Tourismus"),
                                  QStringLiteral("Religion"),
                                  QStringLiteral("Spiel"),
                                  QStringLiteral("Sport"),
                                  QStringLiteral("Umwelt"),
                                  QStringLiteral("Verwaltung"),
                                  QStringLiteral("Wirtschaft"),
                                  QStringLiteral("Wissenschaft"),
                                  QStringLiteral("Computer")};
    return list;
}

// Puts the choice fields on valid entries; the other fields stay as MetaTagFields initializes
// them. ParseMetaTags starts from this, so any tag absent from the text leaves its field at these
// values.
MetaTagFields ClearedMetaTagFields()
{
    MetaTagFields fields;
    fields.charset = MetaCharsets().first().value;
    fields.language = MetaLanguages().first().value;
    fields.robots = MetaRobots().first().value;
    fields.audience = MetaAudiences().first();
    fields.pageType = QStringLiteral("Produktinfo");
    fields.pageTopic = QStringLiteral("Branche Produkt");
    return fields;
}

// The automatic placeholders come with their auto flags set. ParseMetaTags sets those flags only
// when a value equals a placeholder exactly, so writing and reading back keeps them. The date
// placeholder is always set; description and keywords only with withAutoTexts.
MetaTagFields DefaultMetaTagFields(bool withAutoTexts)
{
    MetaTagFields fields = ClearedMetaTagFields();
    if (withAutoTexts) {
        fields.description = QString::fromLatin1(AutomaticDescriptions);
        fields.keywords = QString::fromLatin1(AutomaticKeywords);
        fields.autoDescription = fields.autoKeywords = true;
    }
    fields.creationDate = QString::fromLatin1(AutomaticDate);
    fields.autoDate = true;
    fields.revisitDays = QStringLiteral("10");
    return fields;
}

// Other lines are collected only when the incoming fields carry none. When they already have some,
// those are kept as they are and unmatched lines in the text are dropped.
void ParseMetaTags(const QString& text, MetaTagFields& fields)
{
    const bool keepOthers = fields.otherLines.isEmpty();
    QStringList others = fields.otherLines;
    // Replaces every field, so the result depends only on the text and the cleared defaults, apart
    // from otherLines.
    fields = ClearedMetaTagFields();
    for (const QString& line : SplitLines(NormalizeMetaText(text))) {
        const MetaLine* row = nullptr;
        // The first row whose prefix begins the line wins. A line with leading text before "<META"
        // matches no row and counts as another line.
        for (const MetaLine& candidate : MetaLines) {
            if (line.startsWith(QLatin1String(candidate.prefix), Qt::CaseInsensitive)) {
                row = &candidate;
                break;
            }
        }
        if (!row) {
            if (keepOthers)
                others.append(line);
            continue;
        }
        // Removes the prefix and then as many characters from the end as the suffix has, without
        // checking that the line really ends in it. For example, '<META NAME="revisit-after"
        // CONTENT="10 days">' loses the 7 characters of ' days">' and gives "10". A line that is
        // only the prefix gives an empty value, because the length is clamped to 0.
        const qsizetype prefix = qstrlen(row->prefix);
        QString value = line.mid(prefix, std::max<qsizetype>(0, line.size() - prefix - qstrlen(row->suffix)));
        value.remove(u'"');
        switch (row->code) {
        case MetaCode::Description:
            fields.description = value;
            // A description equal to the placeholder counts as automatic. Any other text, even one
            // differing only in case, counts as typed by hand.
            fields.autoDescription = value == QLatin1String(AutomaticDescriptions);
            break;
        case MetaCode::Keywords:
            fields.keywords = value;
            fields.autoKeywords = value == QLatin1String(AutomaticKeywords);
            break;
        case MetaCode::CreationDate:
            fields.creationDate = value;
            fields.autoDate = value == QLatin1String(AutomaticDate);
            break;
        case MetaCode::Author:
            fields.author = value;
            break;
        case MetaCode::Publisher:
            fields.publisher = value;
            break;
        case MetaCode::Copyright:
            fields.copyright = value;
            break;
        case MetaCode::ReplyTo:
            fields.replyTo = value;
            break;
        case MetaCode::Revisit:
            fields.revisitDays = value;
            break;
        case MetaCode::Language:
            // Stores the list's own spelling of the value. So "charset=UTF-8" and a missing tag
            // can both end up as the first charset value.
            fields.language = ChoiceValue(MetaLanguages(), value);
            break;
        case MetaCode::Charset:
            fields.charset = ChoiceValue(MetaCharsets(), value);
            break;
        case MetaCode::Robots:
            fields.robots = ChoiceValue(MetaRobots(), value);
            break;
        case MetaCode::Audience:
            fields.audience = ChoiceText(MetaAudiences(), value);
            break;
        case MetaCode::PageType:
            fields.pageType = ChoiceText(MetaPageTypes(), value);
            break;
        case MetaCode::PageTopic:
            fields.pageTopic = ChoiceText(MetaPageTopics(), value);
            break;
        case MetaCode::Pragma:
            fields.noCache = value.toLower() == u"no-cache";
            break;
        // Cache-control is derived from noCache when writing, so its text is not kept. No line
        // yields Title.
        case MetaCode::CacheControl:
        case MetaCode::Title:
            break;
        }
    }
    // Either the earlier other lines or, when there were none, the unmatched lines of this text.
    fields.otherLines = others;
}

QString BuildMetaTags(const MetaTagFields& fields)
{
    QStringList lines;
    // Every value passes through SafeValue, so a quote or line break typed into a field cannot
    // split or break the tag.
    const auto add = [&lines](MetaCode code, const QString& value) {
        const MetaLine& row = LineOf(code);
        lines.append(QLatin1String(row.prefix) + SafeValue(value) + QLatin1String(row.suffix));
    };
    // Charset, language, robots, audience, page type and page topic are written even when empty.
    // The cleared defaults keep them filled.
    add(MetaCode::Charset, fields.charset);
    if (fields.noCache) {
        add(MetaCode::Pragma, QStringLiteral("no-cache"));
        add(MetaCode::CacheControl, QStringLiteral("no-cache"));
    }
    add(MetaCode::Language, fields.language);
    const std::pair<MetaCode, const QString*> optional[] = {
        {MetaCode::Description, &fields.description}, {MetaCode::Keywords, &fields.keywords},
        {MetaCode::Author, &fields.author},           {MetaCode::Publisher, &fields.publisher},
        {MetaCode::Copyright, &fields.copyright},     {MetaCode::CreationDate, &fields.creationDate},
        {MetaCode::Revisit, &fields.revisitDays}};
    // Blank or whitespace-only fields are left out. Non-blank ones are written untrimmed, because
    // only the check trims.
    for (const auto& [code, value] : optional)
        if (!value->trimmed().isEmpty())
            add(code, *value);
    add(MetaCode::Robots, fields.robots);
    add(MetaCode::Audience, fields.audience);
    add(MetaCode::PageType, fields.pageType);
    add(MetaCode::PageTopic, fields.pageTopic);
    // Reply-to comes last among the known tags, matching its place in MetaLines.
    if (!fields.replyTo.trimmed().isEmpty())
        add(MetaCode::ReplyTo, fields.replyTo);
    // Unknown lines are appended as they were read, without SafeValue.
    lines += fields.otherLines;
    // Lines are joined with CR LF, and whitespace at the start and end of the whole block is
    // dropped.
    return lines.join(QStringLiteral("\r\n")).trimmed();
}

} // namespace velmora
