#pragma once

#include "design/designexpansion.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace velmora {

class ShopSession;

/// The order form settings of a shop, "fields.dat": lines of name "=" value, names without regard to case.
/// Lines without "=" and names nobody sets are written back as they were read.
class FieldSettings
{
public:
    static FieldSettings fromText(const QString& text);
    /// Throws VelmoraError naming the file when it is missing or cannot be read.
    static FieldSettings load(const QString& path);

    /// The value of the first line with this name; `fallback` when there is none.
    QString value(const QString& name, const QString& fallback = QString()) const;
    /// The value as a whole number; `fallback` when missing or not a number.
    int number(const QString& name, int fallback = 0) const;
    bool contains(const QString& name) const;
    /// Replaces the value of the first line with this name, or appends a line.
    void setValue(const QString& name, const QString& value);
    void setSwitch(const QString& name, bool on)
    {
        setValue(name, on ? QStringLiteral("1") : QStringLiteral("0"));
    }

    QString toText() const;
    /// Writes the file whole and atomically; throws VelmoraError on failure.
    void save(const QString& path) const;

private:
    qsizetype indexOf(const QString& name) const;

    QStringList m_lines;
};

/// The field keys of the order form in their fixed order, and the keys the set-up shows a "shown" switch for.
const QStringList& FormFieldKeys();
const QStringList& FormFieldKeysWithVisibleSwitch();

/// "fields.dat" in the shop folder.
QString FieldsFilePath(const QString& shopFolder);
/// The default fields.dat for new shops: the one of the workspace's empty shop template, else the one shipped
/// with the program.
QString DefaultFieldsFile();
/// Gives a shop without fields.dat a copy of the default, so old shops and shops copied from a template
/// without one still generate. True when the shop has the file afterwards.
bool EnsureFieldsFile(const QString& shopFolder, const QString& defaultFile = DefaultFieldsFile());

/// One check of the order form on an address field, as the page script and the order script run it.
struct FieldCheck
{
    QString control; ///< form field name ("plz", "lieferplz")
    int kind = 0;    ///< checkField kind: 0 text, 1 e-mail, 2 digits, 3 digits or empty
    int minLength = 0;
    QString message;
};
/// The checks of the order address (or of the delivery address) that fields.dat asks for: shown fields
/// with a check message, required ones with their kind, optional digit fields with kind 3.
std::vector<FieldCheck> FieldChecks(const FieldSettings& fields, bool delivery);

/// Shows or removes the address blocks of an order form template, sets the required marks, and fills the
/// check lines, check texts and the consent. `context` says whether the template is a script file or an
/// HTML page; the check lines and check texts are script in both.
void ApplyFieldSwitches(const ShopSession& session, ExpansionRun& run, QString& text,
                        const FieldSettings& fields, PageContext context = PageContext::Script);

/// The address fields of the order form (delivery address with `delivery`) as HTML5 form controls: the
/// controls named as the check lines expect, shown and required as the settings say. Required fields carry
/// "{G_KREUZ}" for the design's mark.
QString AddressFieldsMarkup(const FieldSettings& fields, bool delivery);

} // namespace velmora
