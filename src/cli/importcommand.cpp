/*
 * Implements the import and export subcommands for CSV product files. Both parse their options
 * first and refuse bad ones with a message before touching the shop, then use OpenCommandShop to
 * open the session and check --category and --fields. The import reads a preview of the file,
 * refuses a header line when --yes leaves nobody to look at it, and runs ImportProducts through
 * ImportPrompter, which sends information messages to stdout and everything else to the terminal
 * prompter. The export writes the file and prints its summary.
 */
#include "cli/cli.h"
#include "cli/terminalprompter.h"

#include "core/messages.h"
#include "core/textfields.h"
#include "core/workspace.h"
#include "db/categorytree.h"
#include "design/shopsession.h"
#include "import/productexport.h"
#include "import/productimport.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace velmora::cli {

namespace {

/// The statistics are the command's result and go to stdout; everything else goes to the terminal prompter.
class ImportPrompter final : public Prompter
{
public:
    // Keeps a reference, so the inner prompter must outlive this one; RunImport passes the
    // thread's current prompter, which Run keeps for the whole command.
    explicit ImportPrompter(Prompter& inner) : m_inner(inner) {}

    void showMessage(MessageKind kind, const QString& caption, const QString& text) override
    {
        // Information messages become the command's output after WithLfBreaks; warnings and errors
        // still go through the inner prompter, where Run can see that an error was shown.
        if (kind == MessageKind::Information)
            PrintLine(WithLfBreaks(text));
        else
            m_inner.showMessage(kind, caption, text);
    }
    // Questions pass through unchanged, so --yes still answers them.
    bool askYesNo(const QString& caption, const QString& text, bool warning) override
    {
        return m_inner.askYesNo(caption, text, warning);
    }
    Answer askYesNoCancel(const QString& caption, const QString& text, Answer preselected) override
    {
        return m_inner.askYesNoCancel(caption, text, preselected);
    }
    std::optional<QString> askText(const QString& caption, const QString& label, const QString& initial,
                                   int maxLength, const QString& emptyMessage) override
    {
        return m_inner.askText(caption, label, initial, maxLength, emptyMessage);
    }

private:
    Prompter& m_inner;
};

// Shown as an error through the current prompter, so Run's error check also sees it.
void Refuse(const QString& text)
{
    ShowMessageOk(text, MessageKind::Error);
}

/// One character, or "tab"; nullopt (after a message) for anything else.
std::optional<QChar> CharacterOption(const QString& value, QChar fallback, const QString& what)
{
    // An absent option keeps the settings' default. "tab" in any case, or the two characters
    // backslash and t, give a tab, which is hard to type in a shell; "--separator ;" gives ';' and
    // "--separator ;;" is refused.
    if (value.isEmpty())
        return fallback;
    if (value.compare(QLatin1String("tab"), Qt::CaseInsensitive) == 0 || value == QLatin1String("\\t"))
        return QChar(u'\t');
    if (value.size() == 1)
        return value.at(0);
    Refuse(QStringLiteral("%1 muss ein einzelnes Zeichen oder \"tab\" sein, nicht '%2'.").arg(what, value));
    return std::nullopt;
}

/// The field list named on the command line: one product field per file column, "-" or nothing for a
/// column that is not imported.
std::optional<QList<ImportField>> FieldsOption(const QString& value)
{
    // Each comma-separated part is one column, in order: "a,-,,b" gives four columns, the middle
    // two unchecked placeholders named "-" that the import skips.
    QList<ImportField> fields;
    for (const QString& part : value.split(u',')) {
        const QString name = part.trimmed();
        if (name.isEmpty() || name == u"-") {
            fields.append({QStringLiteral("-"), QStringLiteral("?"), false});
            continue;
        }
        const QString known = KnownImportFieldName(name);
        if (known.isEmpty()) {
            Refuse(QStringLiteral("Unbekanntes Datenfeld '%1'!\n\nBekannt sind: %2")
                       .arg(name, ImportFieldNames().join(QStringLiteral(", "))));
            return std::nullopt;
        }
        // The name as KnownImportFieldName returns it serves as both name and caption.
        fields.append({known, known, true});
    }
    return fields;
}

/// The category's id as a number after checking that the shop's tree has it; nullopt after a message.
std::optional<int> CategoryOption(const CategoryTree& tree, const QString& value)
{
    // No --category gives 0, which goes on as the category id.
    if (value.isEmpty())
        return 0;
    bool numeric = false;
    const int id = value.toInt(&numeric);
    // 0 is refused as a given value because it already stands for the absent option; "007" parses
    // to 7 but is looked up as the string "007", so it must be written as the tree stores it.
    if (!numeric || id == 0 || !tree.findById(value)) {
        Refuse(QStringLiteral("Kategorie %1 nicht gefunden!").arg(value));
        return std::nullopt;
    }
    return id;
}

/// What the import and the export work on: the named shop, the checked category and the fields of --fields.
struct CommandShop
{
    std::unique_ptr<ShopSession> session;
    // 0 when --category was absent.
    int categoryId = 0;
    QList<ImportField> fields; ///< empty when --fields was not given
};

/// Opens the shop and checks the category and field options; nullopt after a message.
std::optional<CommandShop> OpenCommandShop(Context& context, const QString& shop, const QString& category,
                                           const QString& fieldNames)
{
    // The shop is opened first because the category check needs its loaded tree; on any failure
    // the session is dropped with the returned nullopt.
    CommandShop opened;
    opened.session = OpenShopSession(context, shop);
    if (!opened.session)
        return std::nullopt;
    const std::optional<int> categoryId = CategoryOption(opened.session->tree(), category);
    if (!categoryId)
        return std::nullopt;
    opened.categoryId = *categoryId;
    if (!fieldNames.isEmpty()) {
        std::optional<QList<ImportField>> named = FieldsOption(fieldNames);
        if (!named)
            return std::nullopt;
        opened.fields = std::move(*named);
    }
    return opened;
}

/// True when every imported column of the first row holds its field's name or caption (without regard to
/// case): a header line, not a product.
bool StartsWithFieldNames(const ImportPreview& preview)
{
    // Counts the checked columns, so a preview without any imported column is never taken for a
    // header.
    int named = 0;
    for (int column = 0; column < preview.columns.size(); ++column) {
        // Each column refers to its field by index into preview.fields; unchecked placeholder
        // columns play no part.
        const ImportField& field = preview.fields.at(preview.columns.at(column).field);
        if (!field.checked)
            continue;
        const QString value = preview.cell(0, column).trimmed();
        // Both sides are compared trimmed and case-insensitively: with a field "price" captioned
        // "Preis", a first cell " PREIS " matches.
        if (value.compare(field.name, Qt::CaseInsensitive) != 0 &&
            value.compare(field.caption.trimmed(), Qt::CaseInsensitive) != 0)
            return false;
        ++named;
    }
    return named > 0;
}

int RunImport(Context& context, QStringList arguments)
{
    const QString shop = TakeOption(arguments, QStringLiteral("--shop"));
    const QString file = TakeOption(arguments, QStringLiteral("--file"));
    const QString category = TakeOption(arguments, QStringLiteral("--category"));
    const QString separator = TakeOption(arguments, QStringLiteral("--separator"));
    const QString quote = TakeOption(arguments, QStringLiteral("--quote"));
    const QString startLine = TakeOption(arguments, QStringLiteral("--start-line"));
    const QString fieldNames = TakeOption(arguments, QStringLiteral("--fields"));
    ImportSettings settings;
    settings.overwrite = TakeFlag(arguments, QStringLiteral("--overwrite"));
    settings.clearMissing = TakeFlag(arguments, QStringLiteral("--clear-missing"));
    settings.copyPictures = TakeFlag(arguments, QStringLiteral("--copy-pictures"));
    if (shop.isEmpty() || file.isEmpty() || !arguments.isEmpty())
        return Usage;
    // A wrong combination answers Usage, so Run also prints this command's usage line.
    if (settings.clearMissing && !settings.overwrite) {
        Refuse(QStringLiteral("--clear-missing wirkt nur zusammen mit --overwrite."));
        return Usage;
    }

    const std::optional<QChar> separatorChar =
        CharacterOption(separator, settings.separator, QStringLiteral("Das Trennzeichen"));
    const std::optional<QChar> quoteChar =
        CharacterOption(quote, settings.quote, QStringLiteral("Das Textkennzeichen"));
    if (!separatorChar || !quoteChar)
        return Failure;
    settings.separator = *separatorChar;
    settings.quote = *quoteChar;
    if (!startLine.isEmpty()) {
        bool numeric = false;
        // A non-numeric --start-line becomes 0 rather than a refusal; CheckImportSettings below
        // decides whether that value is accepted.
        settings.startLine = startLine.toInt(&numeric);
        if (!numeric)
            settings.startLine = 0;
    }
    // All settings are checked before the shop is opened, so a bad combination never touches the
    // shop.
    if (const std::optional<QString> refusal = CheckImportSettings(settings)) {
        Refuse(*refusal);
        return Failure;
    }

    std::optional<CommandShop> opened = OpenCommandShop(context, shop, category, fieldNames);
    if (!opened)
        return Failure;
    const std::unique_ptr<ShopSession>& session = opened->session;
    const int categoryId = opened->categoryId;
    QList<ImportField>& fields = opened->fields;
    // Without --fields the list comes from the default field file in the lists folder; an empty
    // result means that file is missing or empty.
    if (fields.isEmpty()) {
        fields = LoadImportFields(ListsFolder());
        if (fields.isEmpty()) {
            Refuse(QStringLiteral("Keine Datenfelder festgelegt: %1 fehlt oder ist leer.")
                       .arg(QDir::toNativeSeparators(ListsFolder() + u'/' +
                                                     QLatin1String(DefaultImportFieldsFile))));
            return Failure;
        }
    }

    const QString path = CallersPath(file);
    const ImportPreview preview = ReadImportPreview(path, fields, settings);
    // The message quotes the start line in effect, 0 when --start-line was absent or not a number.
    if (preview.rows.isEmpty()) {
        Refuse(QStringLiteral("Die Datei %1 enthält ab Zeile %2 keine Datensätze!")
                   .arg(QDir::toNativeSeparators(path))
                   .arg(settings.startLine));
        return Failure;
    }
    // Nobody looks at the preview when the questions are answered beforehand; a header line would
    // become a product.
    if (context.assumeYes && startLine.isEmpty() && StartsWithFieldNames(preview)) {
        Refuse(
            QStringLiteral("Die erste Zeile der Datei %1 enthält die Feldnamen und würde als Produkt "
                           "importiert.\n\nGeben Sie mit --start-line 2 an, dass die Datensätze in Zeile 2 "
                           "beginnen, oder mit --start-line 1, dass die erste Zeile doch importiert "
                           "werden soll.")
                .arg(QDir::toNativeSeparators(path)));
        return Failure;
    }
    const ImportTarget target{*session, ProgramFolder(), categoryId};
    ImportPrompter prompter(CurrentPrompter());
    TerminalProgress progress;
    // Only a Completed outcome counts as success; every other outcome gives Failure.
    const ImportResult result = ImportProducts(preview, settings, target, prompter, progress, true);
    return result.outcome == ImportOutcome::Completed ? Success : Failure;
}

int RunExport(Context& context, QStringList arguments)
{
    const QString shop = TakeOption(arguments, QStringLiteral("--shop"));
    const QString file = TakeOption(arguments, QStringLiteral("--file"));
    const QString category = TakeOption(arguments, QStringLiteral("--category"));
    const QString separator = TakeOption(arguments, QStringLiteral("--separator"));
    const QString encoding = TakeOption(arguments, QStringLiteral("--encoding"));
    const QString fieldNames = TakeOption(arguments, QStringLiteral("--fields"));
    if (shop.isEmpty() || file.isEmpty() || !arguments.isEmpty())
        return Usage;
    ExportSettings settings;
    const std::optional<QChar> separatorChar =
        CharacterOption(separator, settings.separator, QStringLiteral("Das Trennzeichen"));
    if (!separatorChar)
        return Failure;
    settings.separator = *separatorChar;
    // A quote or a line break as separator would make fields and records impossible to tell apart
    // in the written CSV.
    if (settings.separator == u'"' || settings.separator == u'\r' || settings.separator == u'\n') {
        Refuse(QStringLiteral("Das Trennzeichen darf kein Anführungszeichen und kein Zeilenumbruch sein."));
        return Failure;
    }
    if (!encoding.isEmpty()) {
        const std::optional<ExportEncoding> chosen = ExportEncodingFromName(encoding);
        if (!chosen) {
            Refuse(QStringLiteral("Unbekannte Kodierung '%1'! Bekannt sind: utf-8, utf-8-bom, windows-1252.")
                       .arg(encoding));
            // An unknown encoding counts as a wrong call (Usage), while a bad separator gives
            // Failure.
            return Usage;
        }
        settings.encoding = *chosen;
    }

    const std::optional<CommandShop> opened = OpenCommandShop(context, shop, category, fieldNames);
    if (!opened)
        return Failure;
    settings.categoryId = opened->categoryId;
    // Without --fields the export uses DefaultExportFields, not the import's field file.
    const QList<ImportField> fields =
        opened->fields.isEmpty() ? DefaultExportFields(ListsFolder()) : opened->fields;
    const QString path = CallersPath(file);
    const ExportResult result = ExportProducts(*opened->session, path, fields, settings);
    // The export summary goes to stdout as the command's output.
    PrintLine(WithLfBreaks(ExportResultText(result, path)));
    return Success;
}

} // namespace

Command ExportCommand()
{
    return {QStringLiteral("export"),
            QStringLiteral("export --shop NAME --file CSV [--fields NAME,NAME,...] [--separator C] "
                           "[--encoding utf-8|utf-8-bom|windows-1252] [--category ID]"),
            &RunExport};
}

Command ImportCommand()
{
    return {QStringLiteral("import"),
            QStringLiteral("import --shop NAME --file CSV [--category ID] [--separator C] [--quote C] "
                           "[--start-line N] [--fields NAME,NAME,...] [--overwrite] [--clear-missing] "
                           "[--copy-pictures] [--yes]"),
            &RunImport};
}

} // namespace velmora::cli
