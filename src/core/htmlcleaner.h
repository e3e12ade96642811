#pragma once

#include <QString>

namespace velmora {

/// The trader's markup (descriptions, detail texts, link page bodies) reduced to what a shop page may carry:
/// formatting, lists, tables, links and pictures stay; scripts, event handlers, frames, forms, objects,
/// styles that load from elsewhere and addresses other than `IsSafeLinkAddress` go. The text is parsed as a
/// browser parses it, so no spelling of a tag or an entity slips past; what is kept is written back with
/// every attribute quoted and escaped. Placeholders in braces stay as they are.
QString CleanShopHtml(const QString& html);

/// True for an address a shop link may lead to: http://, https://, mailto:, tel: or a relative address (a
/// page of the export). Blanks and control characters that a browser ignores are ignored here too.
bool IsSafeLinkAddress(const QString& address);

/// True for a picture address a shop page may load: http://, https:// or a relative address.
bool IsSafePictureAddress(const QString& address);

} // namespace velmora
