#pragma once

#include "design/templatelookup.h"

#include <QHash>
#include <QString>

namespace velmora {

class DesignValueStore;
class PlaceholderText;
class ShopSession;

/// What the generation run tells the expansion about the shop it writes. The defaults are those outside a
/// run.
struct ExpansionFacts
{
    QString shopDisplayName; ///< "{SHOP_NAME}"
    /// "{SHOP_TITEL}": the shop's own name as its header shows it (plain text), else the display name.
    QString shopTitle;
    QString cartLinkText = QStringLiteral("Warenkorb"); ///< "{LINKTEXT_WARENKORB}"
    /// Current file names of the frame pages: "{INDEX_LEFT}", "{INDEX_HOME}", ...
    QString indexLeft, indexHome, indexHeader, indexFooter;
    QString indexFrameLeft, indexFrameRight, indexFrameTop, indexFrameBottom;
    bool preview = false;
    QString shopUrl;        ///< field shop_url of the shop record
    QString orderAction;    ///< target address of the order form
    QString orderRecipient; ///< "{BESTELLUNG_TO}"
    QString orderSubject;   ///< "{BESTELLUNG_SUBJECT}"
    /// "{RECHTLICHE_LINKS}": the links to the legal pages that every content page shows (HTML).
    QString legalLinks;
};
/// What a picture value resolves to: the lookup walks several folders on disk, and every page asks for the
/// same few pictures.
struct PictureReference
{
    QString path; ///< empty when the picture was not found
    QString url;
};

/// The expansion's side of one generation run: the run's facts, the pictures it looked up so far and where
/// they go. The run owns it and hands it to every expansion, so nothing of a run is kept in the shop session.
/// A default one expands as outside a run and copies no picture.
struct ExpansionRun
{
    ExpansionFacts facts;
    /// The pictures looked up in this run, by value; the design values do not change during a run.
    QHash<QString, PictureReference> pictures;
    /// Puts a picture into the run's export; unset outside a run.
    PicturePlacer placePicture;
};

/// Where an expanded text will stand. In an HTML page, shop texts ("{SHOP_NAME}", "{SHOP}", "{BESTELLUNG_TO}"
/// and the like) go into element text or quoted attributes, never into an inline script; in a script file
/// they go into string literals. Each is escaped for that place.
enum class PageContext
{
    Html,
    Script
};

/// Font and colour placeholders of the main stylesheet.
void ExpandFontPlaceholders(const ShopSession& session, QString& text);
/// The general page placeholders, then the pictures, then CompactLines.
void ExpandPagePlaceholders(const ShopSession& session, ExpansionRun& run, QString& text,
                            PageContext context = PageContext::Html);
void ExpandPicturePlaceholders(const ShopSession& session, ExpansionRun& run, QString& text);
void ExpandCartBox(const ShopSession& session, QString& text);
void ExpandAdvertLine(const ShopSession& session, QString& text);
/// Deletes the fade-in rules of a stylesheet.
void RemoveEinblendenRules(QString& text);
/// Reads the template, expands its page placeholders and writes the target. Nothing is written when the
/// template does not exist; the result tells whether the target was written. A ".js" target is a script.
bool ExpandTemplateFile(const ShopSession& session, ExpansionRun& run, const QString& templatePath,
                        const QString& targetPath);

// The same operations on a text that is already being expanded, for callers that run several steps.
void ExpandFontPlaceholders(const ShopSession& session, PlaceholderText& text);
void ExpandPagePlaceholders(const ShopSession& session, ExpansionRun& run, PlaceholderText& text,
                            PageContext context = PageContext::Html);
void ExpandPicturePlaceholders(const ShopSession& session, ExpansionRun& run, PlaceholderText& text);
void ExpandCartBox(const ShopSession& session, PlaceholderText& text);
void ExpandAdvertLine(const ShopSession& session, PlaceholderText& text);

/// Trims every line, drops blank lines and script comment lines, joins with LF and no final line break.
void CompactLines(QString& text);

/// Appends a CSS class rule; with `link` for the link states, followed by a hover rule whose placeholders
/// the tree script fills.
void WriteClassRule(bool always, const QString& className, const QString& colour, QString& out, bool link,
                    const QString& extra, int styleFlag, int decorationFlag, int weightFlag, int sizeIndex,
                    int familyIndex);
/// Appends the rule of a tree level from a font format record; design values of `element` fill its gaps.
void WriteTreeClassRule(const DesignValueStore& values, bool always, const QString& format,
                        const QString& element, QString& out);
/// Appends the rule of a menu state ("TopOn" or "TopOver"). Throws VelmoraError for a numeric field that
/// holds no number.
void WriteMenuClassRule(const DesignValueStore& values, bool always, const QString& format,
                        const QString& state, QString& out);
/// "0,s,2s,...,10s" for the step s.
QString IndentList(const QString& step);

/// Joins the style attributes that colour, background and style placeholders leave side by side on one
/// element (` style="a" style="b"`), since a browser reads only the first of them.
QString MergeStyleAttributes(const QString& html);
QString BgColorAttribute(const QString& value);
QString StyleAttribute(const QString& value);
/// The background attribute of a picture, empty when it is not found; the picture goes into the run's export.
QString BackgroundAttribute(const ShopSession& session, ExpansionRun& run, const QString& value);
QString TabBorderRule(const QString& value, int table, bool free);

} // namespace velmora
