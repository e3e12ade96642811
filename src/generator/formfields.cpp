/*
 * Turns the shop's field settings (fields.dat, a list of name=value lines) into the order form's
 * address controls, their script check lines and the form's fixed texts. FieldSettings reads,
 * edits and writes those lines. FieldChecks and AddressFieldsMarkup walk the same control table
 * with the same shown and required rules, so the check script and the markup name the same
 * controls. ApplyFieldSwitches fills a template's placeholders from the settings, cutting the
 * blocks of hidden fields before it strips the block markers. EnsureFieldsFile seeds a shop's
 * fields.dat from a default file the first time it is needed.
 */
#include "generator/formfields.h"

#include "core/error.h"
#include "core/files.h"
#include "core/htmlescape.h"
#include "core/shopsettings.h"
#include "core/textfields.h"
#include "core/workspace.h"
#include "design/designvaluestore.h"
#include "design/templatetext.h"
#include "generator/orderscript.h"

#include <QFile>
#include <QFileInfo>

namespace velmora {

namespace {

const QString Crlf = QStringLiteral("\r\n");

/// One control of the order form and what the check and the markup need to know of it.
struct FormControl
{
    // Prefix turns this into "ADRESS_" + it or "LIEFERADRESS_" + it. Two controls may share one
    // switch (NAME, PLZORT), so a single switch shows or requires both of them.
    const char* switchKey;
    // The settings stem of the check's kind, message and minimum length. It already carries
    // "ADRESS_" and is used as is for the delivery address too.
    const char* checkKey;
    const char* control; // the delivery control is "liefer" + this
    const char* label;
    const char* type;         // input type; empty for a text area
    const char* autocomplete; // without the billing/shipping section
};

// The controls in their order on the page; the check lines and the markup both follow this order.
const FormControl Controls[] = {
    {"NAME", "ADRESS_NAME", "vorname", "Vorname", "text", "given-name"},
    {"NAME", "ADRESS_NACHNAME", "nachname", "Nachname", "text", "family-name"},
    {"FIRMENNAME", "ADRESS_FIRMENNAME", "firmenname", "Firma", "text", "organization"},
    {"STRASSE", "ADRESS_STRASSE", "strasse", "Straße und Hausnummer", "text", "street-address"},
    {"PLZORT", "ADRESS_PLZ", "plz", "PLZ", "text", "postal-code"},
    {"PLZORT", "ADRESS_ORT", "ort", "Ort", "text", "address-level2"},
    {"LAND", "ADRESS_LAND", "land", "Land", "text", "country-name"},
    {"TELEFON", "ADRESS_TELEFON", "telefon", "Telefon", "tel", "tel"},
    {"FAX", "ADRESS_FAX", "fax", "Fax", "tel", "fax tel"},
    {"EMAIL", "ADRESS_EMAIL", "email", "E-Mail", "email", "email"},
    {"BEMERKUNG", "ADRESS_BEMERKUNG", "bemerkung", "Bemerkung", "", ""},
};

/// Messages of the fixed checks of the page script.
const char* const FixedCheckTexts[] = {
    "INTEGER_CHECKTEXT",       "LIEFERADRESS_CHECKTEXT", "GELDINSTITUT_CHECKTEXT",
    "KONTONUMMER_CHECKTEXT",   "BANKLEITZAHL_CHECKTEXT", "KONTOINHABER_CHECKTEXT",
    "DISCOVER_CHECKTEXT",      "EUROCARD_CHECKTEXT",     "MASTERCARD_CHECKTEXT",
    "EXPRESSCARD_CHECKTEXT",   "VISACARD_CHECKTEXT",     "CARDDATE_CHECKTEXT",
    "CARDMONTH_CHECKTEXT",     "CARDYEAR_CHECKTEXT",     "CARDDATEEXPIRED_CHECKTEXT",
    "KARTENINHABER_CHECKTEXT", "KARTENNUMMER_CHECKTEXT"};

// Example: (true, "PLZORT") gives "LIEFERADRESS_PLZORT", the stem of that field's "_VISIBLE",
// "_MUST" and block markers.
QString Prefix(bool delivery, const QString& switchKey)
{
    return (delivery ? QStringLiteral("LIEFERADRESS_") : QStringLiteral("ADRESS_")) + switchKey;
}

QString Marker(const QString& name)
{
    return u'{' + name + u'}';
}

/// Missing "_VISIBLE" switches count as shown: name and company have none in the set-up.
bool IsShown(const FieldSettings& fields, const QString& prefix)
{
    return fields.number(prefix + QStringLiteral("_VISIBLE"), 1) == 1;
}

bool IsRequired(const FieldSettings& fields, const QString& prefix)
{
    return fields.number(prefix + QStringLiteral("_MUST"), 0) == 1;
}

// `extra` goes right after the quoted message, so "+hs" makes a delivery check append the script
// expression hs to its message. Example: ("form.plz", 5, "PLZ?", "", 1) gives "if
// (!checkField(form.plz, 5, 'PLZ?', 1)) return false;".
QString CheckLine(const QString& control, int minLength, const QString& message, const QString& extra,
                  int kind)
{
    return QStringLiteral("if (!checkField(%1, %2, '%3'%4, %5)) return false;")
        .arg(control, QString::number(minLength), EscapeJsString(message), extra, QString::number(kind));
}

// One line per entry of FieldChecks, joined by CRLF; empty when no field is checked.
QString CheckLines(const FieldSettings& fields, bool delivery)
{
    QStringList lines;
    const QString extra = delivery ? QStringLiteral("+hs") : QString();
    for (const FieldCheck& check : FieldChecks(fields, delivery))
        lines << CheckLine(QStringLiteral("form.") + check.control, check.minLength, check.message, extra,
                           check.kind);
    return lines.join(Crlf).trimmed();
}

// Script pages take the markup inside a string literal, so it is escaped for JavaScript; HTML
// pages take it unchanged.
QString ScriptOrHtml(const QString& html, PageContext context)
{
    return context == PageContext::Script ? EscapeJsString(html) : html;
}

} // namespace

// Only shown fields are considered. A required field keeps its kind. An optional field is checked
// only for kind 2, and any other optional field gets no check.
std::vector<FieldCheck> FieldChecks(const FieldSettings& fields, bool delivery)
{
    std::vector<FieldCheck> checks;
    for (const FormControl& c : Controls) {
        const QString prefix = Prefix(delivery, QLatin1String(c.switchKey));
        if (!IsShown(fields, prefix))
            continue;
        const QString checkKey = QLatin1String(c.checkKey);
        const int kind = fields.number(checkKey + QStringLiteral("_CHECKTYP"));
        const QString message = fields.value(checkKey + QStringLiteral("_CHECKTEXT"));
        const int minLength = fields.number(checkKey + QStringLiteral("_MINLENGTH"));
        // An empty message means no check at all, even for a required field.
        if (message.isEmpty())
            continue;
        const QString control = (delivery ? QStringLiteral("liefer") : QString()) + QLatin1String(c.control);
        if (IsRequired(fields, prefix)) {
            QString text = message;
            // Kind 2 keeps "%d" as written; for other kinds a minimum of 3 turns "mindestens %d
            // Zeichen" into "mindestens 3 Zeichen".
            if (kind != 2)
                text.replace(QLatin1String("%d"), QString::number(minLength));
            checks.push_back({control, kind, minLength, text});
        } else if (kind == 2) {
            // A format check of a field that may stay empty: the design's kind 3 checks it only when filled.
            checks.push_back({control, 3, minLength, message});
        }
    }
    return checks;
}

// The lines are kept as split and parsed on each lookup; save writes them back in the same order,
// changed only where setValue touched them.
FieldSettings FieldSettings::fromText(const QString& text)
{
    FieldSettings settings;
    settings.m_lines = SplitLines(text);
    return settings;
}

// Throws naming the path when the file cannot be opened; DecodeText turns the bytes into text.
FieldSettings FieldSettings::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw VelmoraError(
            QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2").arg(path, file.errorString()));
    return fromText(DecodeText(file.readAll()));
}

// A linear scan for the first line whose text before its first '=' equals the name, ignoring case.
// A line without '=' or starting with '=' never matches, and later duplicates are shadowed.
qsizetype FieldSettings::indexOf(const QString& name) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const qsizetype eq = m_lines.at(i).indexOf(u'=');
        if (eq > 0 && QStringView(m_lines.at(i)).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString FieldSettings::value(const QString& name, const QString& fallback) const
{
    const qsizetype i = indexOf(name);
    // Everything after the first '=' is the value, untrimmed, so "A=b=c" gives "b=c".
    return i < 0 ? fallback : m_lines.at(i).mid(m_lines.at(i).indexOf(u'=') + 1);
}

int FieldSettings::number(const QString& name, int fallback) const
{
    bool ok = false;
    // Spaces around the number are ignored. A missing name or a value that is no whole number
    // gives the fallback, so the "_VISIBLE" and "_MUST" defaults cover both cases.
    const int n = value(name).trimmed().toInt(&ok);
    return ok ? n : fallback;
}

bool FieldSettings::contains(const QString& name) const
{
    return indexOf(name) >= 0;
}

void FieldSettings::setValue(const QString& name, const QString& value)
{
    const qsizetype i = indexOf(name);
    // A new name is appended at the end. An existing line keeps its name with its own case, and
    // only the part after '=' is replaced.
    if (i < 0)
        m_lines << name + u'=' + value;
    else
        m_lines[i] = m_lines.at(i).left(m_lines.at(i).indexOf(u'=') + 1) + value;
}

QString FieldSettings::toText() const
{
    // Each line ends in a newline; no lines give an empty text.
    return m_lines.isEmpty() ? QString() : m_lines.join(u'\n') + u'\n';
}

void FieldSettings::save(const QString& path) const
{
    WriteTextFile(path, toText());
}

const QStringList& FormFieldKeys()
{
    static const QStringList keys{
        QStringLiteral("NAME"),   QStringLiteral("FIRMENNAME"), QStringLiteral("STRASSE"),
        QStringLiteral("PLZORT"), QStringLiteral("LAND"),       QStringLiteral("TELEFON"),
        QStringLiteral("FAX"),    QStringLiteral("EMAIL"),      QStringLiteral("BEMERKUNG")};
    return keys;
}

const QStringList& FormFieldKeysWithVisibleSwitch()
{
    // Drops the first two keys, NAME and FIRMENNAME.
    static const QStringList keys = FormFieldKeys().mid(2);
    return keys;
}

QString FieldsFilePath(const QString& shopFolder)
{
    return shopFolder + QStringLiteral("/fields.dat");
}

QString DefaultFieldsFile()
{
    // The workspace's empty-shop template is preferred, and the program's resources are the
    // fallback.
    const QString workspaceDefault = FieldsFilePath(EmptyShopTemplateFolder());
    if (QFileInfo(workspaceDefault).isFile())
        return workspaceDefault;
    // A workspace seeded before fields.dat was shipped has none in its template.
    return FieldsFilePath(ResourcesFolder() + QStringLiteral("/workspace/global/db/empty"));
}

bool EnsureFieldsFile(const QString& shopFolder, const QString& defaultFile)
{
    // An existing fields.dat is left untouched and counts as success; the answer is false only
    // when neither it nor the default file exists.
    const QString target = FieldsFilePath(shopFolder);
    if (QFileInfo(target).isFile())
        return true;
    if (!QFileInfo(defaultFile).isFile())
        return false;
    FieldSettings fields = FieldSettings::load(defaultFile);
    // The default's switch is meant for new shops; this shop's owner may have switched its script on. A
    // shop saved before the switch was kept beside fields.dat shows it by the script in its export.
    const QVariant orderScript = ReadShopSetting(shopFolder, shopsettingskeys::OrderScript);
    // The shop's stored setting decides first. Without one, a PHP order script in the last export
    // switches the script on; otherwise the default's switch stays.
    if (orderScript.isValid())
        fields.setSwitch(QLatin1String(OrderScriptSwitch), orderScript.toBool());
    else if (QFileInfo(shopFolder + QStringLiteral("/export/php/bestellung.php")).isFile())
        fields.setSwitch(QLatin1String(OrderScriptSwitch), true);
    fields.save(target);
    return true;
}

// Order matters: the blocks of hidden fields are cut while their markers still stand, then the
// markers of every field go, and only then the check lines and the field markup go in.
void ApplyFieldSwitches(const ShopSession& session, ExpansionRun& run, QString& text,
                        const FieldSettings& fields, PageContext context)
{
    // Blocks and marks, order address first.
    for (const bool delivery : {false, true}) {
        for (const QString& key : FormFieldKeys()) {
            const QString p = Prefix(delivery, key);
            const QString mustMark = Marker(p + QStringLiteral("_MUST_GRAFIK"));
            const QString requiredMark = Marker(p + QStringLiteral("_REQUIRED"));
            if (IsShown(fields, p)) {
                const bool required = IsRequired(fields, p);
                ReplaceText(text, mustMark, required ? QStringLiteral("{G_KREUZ}") : QString(), false, false);
                ReplaceText(text, requiredMark, required ? QStringLiteral(" required") : QString(), true,
                            false);
            } else {
                // A field may have up to three blocks, "_START"/"_ENDE", "_START2"/"_ENDE2" and
                // "_START3"/"_ENDE3", e.g. "{LIEFERADRESS_FAX_START2}".
                for (const char* n : {"", "2", "3"})
                    RemoveBlock(text, Marker(p + QStringLiteral("_START") + QLatin1String(n)),
                                Marker(p + QStringLiteral("_ENDE") + QLatin1String(n)));
                // A mark a template put outside the blocks must not stay behind as a placeholder.
                ReplaceText(text, mustMark, QString(), false, false);
                ReplaceText(text, requiredMark, QString(), true, false);
            }
            // Runs for shown and hidden fields alike, so a shown field keeps its content and only
            // loses the markers.
            for (const char* n : {"", "2", "3"}) {
                ReplaceText(text, Marker(p + QStringLiteral("_START") + QLatin1String(n)), QString(), false,
                            false);
                ReplaceText(text, Marker(p + QStringLiteral("_ENDE") + QLatin1String(n)), QString(), false,
                            false);
            }
        }
    }

    // Each message goes in JavaScript-escaped, because the page script quotes it.
    for (const char* name : FixedCheckTexts) {
        const QString n = QLatin1String(name);
        ReplaceText(text, Marker(n), EscapeJsString(fields.value(n)), n == u"KARTENNUMMER_CHECKTEXT", false);
    }

    // Both check placeholders are filled on every page that has them; a placeholder becomes empty
    // when no field of its address is checked.
    ReplaceText(text, QStringLiteral("{ADRESS_CHECK}"), CheckLines(fields, false), false, false);
    ReplaceText(text, QStringLiteral("{LIEFERADRESS_CHECK}"), CheckLines(fields, true), false, false);

    for (const bool delivery : {false, true}) {
        const QString marker =
            delivery ? QStringLiteral("{LIEFERADRESS_FIELDS}") : QStringLiteral("{ADRESS_FIELDS}");
        // The markup is built only when the template asks for it.
        if (text.contains(marker)) {
            QString markup = AddressFieldsMarkup(fields, delivery);
            if (context == PageContext::Script) {
                // Resolved here, as the picture markup holds quotes that the script string must not see raw.
                ExpandPicturePlaceholders(session, run, markup);
                // Escaping after the expansion means the escape also covers the quotes the
                // expansion put in.
                markup = EscapeJsString(markup);
            }
            ReplaceText(text, marker, markup, false, false);
        }
    }

    // Consent
    const QString agreementCheckText = fields.value(QStringLiteral("AGREEMENT_CHECKTEXT"));
    // The consent text has its encoded line breaks decoded and becomes HTML, escaped further for
    // script pages.
    ReplaceText(
        text, QStringLiteral("{AGREEMENT_TEXT}"),
        ScriptOrHtml(TextToHtml(DecodeLineBreaks(fields.value(QStringLiteral("AGREEMENT_TEXT")))), context),
        false, false);
    ReplaceText(text, QStringLiteral("{AGREEMENT_CHECKTEXT}"), EscapeJsString(agreementCheckText), false,
                false);
    QString sendCheck;
    // AGREEMENT_VISIBLE defaults to 0, so without the setting the consent block goes and
    // {SEND_CHECK} stays empty. When it is shown, the checkbox form.agreement is checked with kind
    // 4 and no minimum length.
    if (fields.number(QStringLiteral("AGREEMENT_VISIBLE"), 0) == 1)
        sendCheck = CheckLine(QStringLiteral("form.agreement"), 0, agreementCheckText, QString(), 4);
    else
        RemoveBlock(text, QStringLiteral("{AGREEMENT_START}"), QStringLiteral("{AGREEMENT_ENDE}"));
    // Removed whether or not the block was cut, so a shown block keeps only its content.
    ReplaceText(text, QStringLiteral("{AGREEMENT_START}"), QString(), false, false);
    ReplaceText(text, QStringLiteral("{AGREEMENT_ENDE}"), QString(), false, false);
    ReplaceText(text, QStringLiteral("{SEND_CHECK}"), sendCheck.trimmed(), false, false);
}

// One div per shown control, holding a label and its input. Hidden fields give no row, so a form
// with no shown field gives an empty text.
QString AddressFieldsMarkup(const FieldSettings& fields, bool delivery)
{
    QStringList rows;
    for (const FormControl& c : Controls) {
        const QString prefix = Prefix(delivery, QLatin1String(c.switchKey));
        if (!IsShown(fields, prefix))
            continue;
        const bool required = IsRequired(fields, prefix);
        const QString name = (delivery ? QStringLiteral("liefer") : QString()) + QLatin1String(c.control);
        // A required field's label carries the {G_KREUZ} mark, the same one the "_MUST_GRAFIK"
        // placeholder gets.
        const QString label =
            QString::fromUtf8(c.label) + (required ? QStringLiteral("{G_KREUZ}") : QString());
        const QString requiredAttribute = required ? QStringLiteral(" required") : QString();
        QString control;
        // A control with an empty type becomes a four-row text area; only the comment field has
        // one.
        if (*c.type == '\0') {
            control = QStringLiteral("<textarea id=\"%1\" name=\"%1\" rows=\"4\"%2></textarea>")
                          .arg(name, requiredAttribute);
        } else {
            // Example: the delivery phone gives name "liefertelefon", type "tel" and autocomplete
            // "shipping tel". The order address's fax gives "billing fax tel".
            const QString autocomplete =
                (delivery ? QStringLiteral("shipping ") : QStringLiteral("billing ")) +
                QLatin1String(c.autocomplete);
            control = QStringLiteral("<input type=\"%1\" id=\"%2\" name=\"%2\" autocomplete=\"%3\"%4>")
                          .arg(QLatin1String(c.type), name, autocomplete, requiredAttribute);
        }
        rows << QStringLiteral("<div class=\"formfeld\"><label for=\"%1\">%2</label>%3</div>")
                    .arg(name, label, control);
    }
    return rows.join(u'\n');
}

} // namespace velmora
