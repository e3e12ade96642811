#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

// The meta tags editor's form: a meta tags text read into fields and choices, and written back in a fixed
// layout, so the shop owner need not type HTML. Lines the form does not know are kept after its own.

struct MetaChoice
{
    QString value; ///< what is written
    QString text;  ///< what the list shows
};

const QList<MetaChoice>& MetaCharsets();
const QList<MetaChoice>& MetaLanguages();
const QList<MetaChoice>& MetaRobots();
const QStringList& MetaAudiences();
const QStringList& MetaPageTypes();
const QStringList& MetaPageTopics();

struct MetaTagFields
{
    QString charset, language, robots;     ///< values
    QString audience, pageType, pageTopic; ///< list texts
    QString description, keywords, author, publisher, copyright, creationDate, revisitDays, replyTo;
    bool autoDescription = false, autoKeywords = false, autoDate = false;
    bool noCache = false;
    QStringList otherLines; ///< lines the form does not know, in their order

    bool operator==(const MetaTagFields&) const = default;
};

/// All fields empty, no "Auto" box, the lists on their first entries (page type and topic on their defaults).
MetaTagFields ClearedMetaTagFields();
/// The form for an empty text; the description and keyword placeholders only `withAutoTexts`.
MetaTagFields DefaultMetaTagFields(bool withAutoTexts);
/// Reads the normalised text into `fields` (cleared first, other lines kept when it already has some).
void ParseMetaTags(const QString& text, MetaTagFields& fields);
/// The text of the form, one tag per line (CR LF), the other lines after it, trimmed. Double quotes and line
/// breaks are left out of values: they would end the tag early.
QString BuildMetaTags(const MetaTagFields& fields);

} // namespace velmora
