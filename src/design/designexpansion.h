#pragma once

#include <QString>

namespace velmora {

class DesignValueStore;
class PlaceholderText;
class ShopSession;

/// What the generation run tells the expansion about the shop it writes; kept in the shop session. Set before
/// a run; the defaults are those before any run.
struct ExpansionFacts
{
    QString shopDisplayName;                            ///< "{SHOP_NAME}"
    QString cartLinkText = QStringLiteral("Warenkorb"); ///< "{LINKTEXT_WARENKORB}"
    /// Current file names of the frame pages: "{INDEX_LEFT}", "{INDEX_HOME}", ...
    QString indexLeft, indexHome, indexHeader, indexFooter;
    QString indexFrameLeft, indexFrameRight, indexFrameTop, indexFrameBottom;
    bool preview = false;
    QString shopUrl;        ///< field shop_url of the shop record
    QString orderAction;    ///< target address of the order form
    QString orderRecipient; ///< "{BESTELLUNG_TO}"
    QString orderSubject;   ///< "{BESTELLUNG_SUBJECT}"
    /// Where pictures are copied while pages are written; empty for the shop's export folder.
    QString exportFolder;
    /// "{RECHTLICHE_LINKS}": the links to the legal pages that every content page shows (HTML).
    QString legalLinks;
};
// The expansion remembers what each picture value resolves to in the session until design values are loaded
// again (a new run, another shop or design) or the session forgets them, e.g. after the export was deleted.

/// Where an expanded text will stand. In an HTML page, shop texts ("{SHOP_NAME}", "{SHOP}", "{BESTELLUNG_TO}"
/// and the like) go into element text or quoted attributes, never into an inline script; in a script file
/// they go into string literals. Each is escaped for that place.
enum class PageContext
{
    Html,
    Script
};

/// Font and colour placeholders of the main stylesheet.
void ExpandFontPlaceholders(ShopSession& session, QString& text);
/// The general page placeholders, then the pictures, then CompactLines.
void ExpandPagePlaceholders(ShopSession& session, QString& text, PageContext context = PageContext::Html);
void ExpandPicturePlaceholders(ShopSession& session, QString& text);
void ExpandCartBox(ShopSession& session, QString& text);
void ExpandAdvertLine(ShopSession& session, QString& text);
/// Deletes the fade-in rules of a stylesheet.
void RemoveEinblendenRules(QString& text);
/// Reads the template, expands its page placeholders and writes the target. Nothing is written when the
/// template does not exist; the result tells whether the target was written. A ".js" target is a script.
bool ExpandTemplateFile(ShopSession& session, const QString& templatePath, const QString& targetPath);

// The same operations on a text that is already being expanded, for callers that run several steps.
void ExpandFontPlaceholders(ShopSession& session, PlaceholderText& text);
void ExpandPagePlaceholders(ShopSession& session, PlaceholderText& text,
                            PageContext context = PageContext::Html);
void ExpandPicturePlaceholders(ShopSession& session, PlaceholderText& text);
void ExpandCartBox(ShopSession& session, PlaceholderText& text);
void ExpandAdvertLine(ShopSession& session, PlaceholderText& text);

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
/// The background attribute of a picture, empty when it is not found; the picture is copied to the export.
QString BackgroundAttribute(ShopSession& session, const QString& value);
QString TabBorderRule(const QString& value, int table, bool free);

} // namespace velmora
