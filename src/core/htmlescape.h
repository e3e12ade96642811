#pragma once

#include <QByteArray>
#include <QString>

namespace velmora {

// Shop text written into generated pages goes through exactly one of these, chosen by where it lands. Each
// leaves umlauts, "€" and every other printable character as they are: pages are UTF-8.

/// Text between tags: "&", "<" and ">" become entities.
QString EscapeHtmlText(const QString& text);

/// The value of a double-quoted attribute; single quotes are escaped too, so the value is also safe when a
/// template quotes the attribute with them.
QString EscapeHtmlAttribute(const QString& text);

/// An HTML fragment (a design text such as "Ihr Warenkorb") between tags: its entities stay, angle brackets
/// are escaped, so a tag in it shows as text.
QString EscapeHtmlFragment(const QString& html);

/// An HTML fragment (a design text such as "Zur&uuml;ck") as a double-quoted attribute value: its entities
/// stay, while quotes and angle brackets are escaped so that it cannot end the attribute or open a tag.
QString EscapeHtmlFragmentForAttribute(const QString& html);

/// The inside of a JavaScript string literal, single- or double-quoted, in a .js file or an HTML <script>.
/// Quotes, backslash and line terminators are escaped; "<" becomes "\x3C" so that "</script>" or "<!--"
/// cannot end or change the script element.
QString EscapeJsString(const QString& text);

/// One component of a URL (a path segment or query value), percent-encoded as UTF-8; only letters, digits
/// and "-._~" stay as they are.
QString EscapeUrl(const QString& text);

/// True for a well-formed absolute http:// or https:// address with a host.
bool IsHttpUrl(const QString& text);

/// The address of an export file on the web: the shop's address joined with the file ("a5.html",
/// "images/tee.jpg", "php/bestellung.php"), percent-encoded; the file itself when the shop has no http(s)
/// address.
QString ShopAddressOf(const QString& shopUrl, const QString& file);

} // namespace velmora
