/*
 * Loads the shop setup dialog's data from the shop database, the session's design values and the
 * field settings file into a ShopSetup, checks it, and writes it back. SaveShopSetup runs every
 * database write in one transaction and writes the files last. It keeps backups of the files and
 * the old design values, so a failure puts the database, the files and the session back as they
 * were. VAT rates and shipping methods are rewritten by mark and sweep: old rows get spezial=-1,
 * each kept row is updated by id or inserted, and rows still marked are deleted. The standard VAT
 * rate id is kept in the shop settings, not in the database.
 */
#include "commands/shopsetup.h"

#include "core/error.h"
#include "core/files.h"
#include "core/htmlescape.h"
#include "core/messages.h"
#include "core/shopsettings.h"
#include "db/shopdatabase.h"
#include "design/designfiles.h"
#include "design/designvaluestore.h"
#include "design/shopsession.h"
#include "generator/basketscript.h"
#include "generator/formfields.h"
#include "generator/orderscript.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

namespace velmora {

namespace {

// Rows with this Bezeichnung are left out of the dialog's VAT list and out of its rewrite.
const QString Keine = QStringLiteral("Keine");

bool IsBooleanColumn(const QString& column)
{
    // Columns read as bool: every column ending in "_Sichtbar", plus Nachnahme_Entfall.
    return column.endsWith(QLatin1String("_Sichtbar")) || column == u"Nachnahme_Entfall";
}

bool IsAmountColumn(const QString& column)
{
    // Columns read as double amounts.
    return column == u"Nachnahmegebühr" || column == u"Nachnahme_Entfall_Ab";
}

QString LfBreaks(QString text)
{
    // CRLF is replaced first; otherwise it would become two line breaks. For example, "a\r\nb\rc"
    // becomes "a\nb\nc".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QString Prefix(bool delivery)
{
    // Selects the delivery address field keys or the billing address field keys.
    return delivery ? QStringLiteral("LIEFERADRESS_") : QStringLiteral("ADRESS_");
}

QList<ShippingMethod> LoadShipping(const QSqlDatabase& db, bool inland)
{
    QList<ShippingMethod> methods;
    QSqlQuery query = RunStatement(db,
                                   QStringLiteral("select id, Versandart, Versandkosten, Umsatzsteuer_Id, "
                                                  "Versand_Entfall, Versand_Entfall_Ab from versand "
                                                  "where inland=? order by id"),
                                   {inland});
    while (query.next())
        methods.append({query.value(0).toInt(), query.value(1).toString(), query.value(2).toDouble(),
                        query.value(3).toInt(), query.value(4).toBool(), query.value(5).toDouble()});
    return methods;
}

ResultWindow LoadResultWindow(const QSqlDatabase& db, int kennung)
{
    QSqlQuery query = RunStatement(db,
                                   QStringLiteral("select Bezeichnung, Untertitel, Abbildung, Ausrichtung, "
                                                  "Beschreibung from link where kennung=?"),
                                   {kennung});
    // Callers use kennung 70 for the success window and 80 for the failure window; with no row,
    // the window is empty.
    if (!query.next())
        return {};
    return {query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
            query.value(3).toString(), query.value(4).toString()};
}

/// Marks the old rows, rewrites every working row by id (a row gone meanwhile is appended) and deletes what
/// stayed marked. `mark` and `sweep` hold the table's own filter.
template <typename Row, typename Write>
void RewriteRows(const QSqlDatabase& db, const QString& mark, const QString& sweep, const QList<Row>& rows,
                 Write&& write)
{
    // Order matters: write sets Spezial=0 on each row it updates or inserts, so only rows missing
    // from `rows` are still marked when the sweep runs.
    RunStatement(db, mark);
    for (const Row& row : rows)
        write(row);
    RunStatement(db, sweep);
}

bool UpdateOrInsert(const QSqlDatabase& db, int id, const QString& update, const QString& insert,
                    QVariantList values)
{
    // Rows added in the dialog have id 0 or less and go straight to the insert.
    if (id > 0) {
        QVariantList withId = values;
        // The id goes last, to match the trailing "where id=?" of the update.
        withId.append(id);
        if (RunStatement(db, update, withId).numRowsAffected() > 0)
            return true;
    }
    // Reached for new rows and for ids whose row no longer exists; false means inserted, true
    // means updated.
    RunStatement(db, insert, values);
    return false;
}

void WriteFieldSwitches(const ShopSetup& setup, const QString& path)
{
    // Starts from the existing file, so keys that the setup does not carry are kept.
    FieldSettings fields = QFileInfo(path).isFile() ? FieldSettings::load(path) : FieldSettings();
    for (auto it = setup.fieldSwitches.constBegin(); it != setup.fieldSwitches.constEnd(); ++it)
        fields.setSwitch(it.key(), it.value());
    fields.setSwitch(QStringLiteral("AGREEMENT_VISIBLE"), setup.agreementVisible);
    // Stored with EncodeLineBreaks; LoadShopSetup reads it back through DecodeLineBreaks.
    fields.setValue(QStringLiteral("AGREEMENT_TEXT"), EncodeLineBreaks(setup.agreementText));
    fields.setSwitch(QLatin1String(OrderScriptSwitch), setup.orderScript);
    fields.save(path);
}

/// A file's content before the save, so a failed save can put it back.
struct FileBackup
{
    QString path;
    std::optional<QString> text; // nullopt: the file did not exist

    static FileBackup of(const QString& path)
    {
        FileBackup backup{path, std::nullopt};
        if (QFileInfo(path).isFile())
            backup.text = ReadTextFile(path);
        return backup;
    }
    // Errors while restoring are swallowed, so that they do not hide the save's error.
    void restore() const
    {
        try {
            if (text)
                WriteTextFile(path, *text);
            else
                QFile::remove(path);
        } catch (const std::exception&) {
            // the save's own error is the one the user must read
        }
    }
};

} // namespace

const QStringList& SetupShopColumns()
{
    // Also the whitelist of columns that SaveShopSetup names in its update statement.
    static const QStringList columns{QStringLiteral("Browsertitel"),
                                     QStringLiteral("Lieferzeit"),
                                     QStringLiteral("Waehrung"),
                                     QStringLiteral("Umsatzsteuer_Sichtbar"),
                                     QStringLiteral("Ohne_MWSt_Sichtbar"),
                                     QStringLiteral("VText_Inland"),
                                     QStringLiteral("VText_Ausland"),
                                     QStringLiteral("VText_Ausland_Sichtbar"),
                                     QStringLiteral("Lastschrift_Sichtbar"),
                                     QStringLiteral("Lastschrift"),
                                     QStringLiteral("Nachnahme_Sichtbar"),
                                     QStringLiteral("Nachnahme"),
                                     QStringLiteral("Nachnahmegebühr"),
                                     QStringLiteral("Nachnahmegebühr_Ust_Id"),
                                     QStringLiteral("Nachnahme_Entfall"),
                                     QStringLiteral("Nachnahme_Entfall_Ab"),
                                     QStringLiteral("Rechnung_Sichtbar"),
                                     QStringLiteral("Rechnung"),
                                     QStringLiteral("Vorkasse_Sichtbar"),
                                     QStringLiteral("Vorkasse"),
                                     QStringLiteral("Treuhand_Sichtbar"),
                                     QStringLiteral("Treuhand"),
                                     QStringLiteral("Kreditkarte_Sichtbar"),
                                     QStringLiteral("Kreditkarte"),
                                     QStringLiteral("ArtikelNrHint_Sichtbar"),
                                     QStringLiteral("BestellNrHint_Sichtbar"),
                                     QStringLiteral("ArtikelNr_Sichtbar"),
                                     QStringLiteral("BestellNr_Sichtbar"),
                                     QStringLiteral("Bestellung_oben"),
                                     QStringLiteral("Bestellung_unten"),
                                     QStringLiteral("Email_Bestellung"),
                                     QStringLiteral("Bestellung_Action"),
                                     QStringLiteral("Metatags")};
    return columns;
}

const QStringList& SetupDesignKeys()
{
    static const QStringList keys{QStringLiteral("Shoptitel"),       QStringLiteral("ShopUntertitel"),
                                  QStringLiteral("ShopUntertitel2"), QStringLiteral("Logo"),
                                  QStringLiteral("SideBottom"),      QStringLiteral("CopyrightBottom")};
    return keys;
}

QStringList SetupFieldSwitchKeys(bool delivery, bool must)
{
    QStringList keys;
    // Must switches cover every form field; visible switches cover only the fields that have one.
    // For a field F, a delivery visible key is "LIEFERADRESS_F_VISIBLE".
    const QStringList& fields = must ? FormFieldKeys() : FormFieldKeysWithVisibleSwitch();
    for (const QString& field : fields)
        keys.append(Prefix(delivery) + field + (must ? QStringLiteral("_MUST") : QStringLiteral("_VISIBLE")));
    return keys;
}

ShopSetup LoadShopSetup(ShopSession& session)
{
    const QSqlDatabase db = session.database();
    ShopSetup setup;

    // select * lets the values be read by column name; a shop table without a row is an error.
    QSqlQuery shop = RunStatement(db, QStringLiteral("select * from shop"));
    if (!shop.next())
        throw VelmoraError(QStringLiteral("Der Datensatz des Shops fehlt."));
    for (const QString& column : SetupShopColumns()) {
        const QVariant value = shop.value(column);
        if (IsBooleanColumn(column))
            setup.shop.insert(column, value.toBool());
        else if (IsAmountColumn(column))
            setup.shop.insert(column, value.toDouble());
        else if (column == u"Nachnahmegebühr_Ust_Id")
            setup.shop.insert(column, value.toInt());
        else
            setup.shop.insert(column, value.toString());
    }

    // The dialog's list, without "Keine" rows; the name is bound as a parameter.
    QSqlQuery ust = RunStatement(
        db, QStringLiteral("select id, Bezeichnung, Wert from ust where Bezeichnung<>? order by id"),
        {Keine});
    while (ust.next())
        setup.vatRates.append({ust.value(0).toInt(), ust.value(1).toString(), ust.value(2).toDouble()});
    // Every stored row, "Keine" included.
    QSqlQuery stored = RunStatement(db, QStringLiteral("select id, Bezeichnung, Wert from ust order by id"));
    while (stored.next())
        setup.storedRates.append(
            {stored.value(0).toInt(), stored.value(1).toString(), stored.value(2).toDouble()});
    setup.inland = LoadShipping(db, true);
    setup.ausland = LoadShipping(db, false);

    QSqlQuery cards = RunStatement(
        db, QStringLiteral("select Kreditkartenname, Kreditkarte_Sichtbar from kreditkarte order by id"));
    while (cards.next())
        setup.cards.append({cards.value(0).toString(), cards.value(1).toBool()});
    setup.success = LoadResultWindow(db, 70);
    setup.failure = LoadResultWindow(db, 80);

    for (const QString& key : SetupDesignKeys())
        setup.designTexts.insert(key, LfBreaks(session.values().get(key)));

    const FieldSettings fields = FieldSettings::load(FieldsFilePath(session.shop().folder));
    for (bool delivery : {false, true}) {
        for (const QString& key : SetupFieldSwitchKeys(delivery, false))
            setup.fieldSwitches.insert(key, fields.number(key, 1) != 0);
        for (const QString& key : SetupFieldSwitchKeys(delivery, true))
            setup.fieldSwitches.insert(key, fields.number(key, 0) != 0);
    }
    setup.agreementVisible = fields.number(QStringLiteral("AGREEMENT_VISIBLE"), 0) != 0;
    setup.agreementText = LfBreaks(DecodeLineBreaks(fields.value(QStringLiteral("AGREEMENT_TEXT"))));
    setup.orderScript = UsesOrderScript(fields);
    return setup;
}

double ParseAmount(const QString& text, const QString& what)
{
    const QString trimmed = text.trimmed();
    // Empty input counts as 0, not as an error.
    if (trimmed.isEmpty())
        return 0;
    bool ok = false;
    // German format first, so "1.234,56" gives 1234.56; text the German locale rejects is tried in
    // C format.
    double value = QLocale(QLocale::German, QLocale::Germany).toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok)
        throw VelmoraError(
            QStringLiteral("\"%1\" ist bei %2 keine gültige Zahl.\r\rBeispiel: 1.234,56").arg(trimmed, what));
    // The message uses `what` as the name of the field being parsed.
    if (value < 0)
        throw VelmoraError(QStringLiteral("%1 darf nicht negativ sein.").arg(what));
    return value;
}

QString AmountText(double amount)
{
    // Two decimals in German format, for example 1234.5 gives "1.234,50".
    return QLocale(QLocale::German, QLocale::Germany).toString(amount, 'f', 2);
}

QString CheckVatRate(const VatRate& rate)
{
    // An empty string means the rate is fine; otherwise the message to show. The length check
    // counts UTF-16 units.
    if (rate.bezeichnung.trimmed().isEmpty())
        return QStringLiteral("Geben Sie eine Bezeichnung an!");
    if (rate.bezeichnung.size() > 50)
        return QStringLiteral("Die Bezeichnung darf höchstens 50 Zeichen lang sein.");
    if (rate.wert < 0 || rate.wert > 100)
        return QStringLiteral("Die Umsatzsteuer muss zwischen 0 und 100 % liegen.");
    return {};
}

QString CheckShippingMethod(const ShippingMethod& method)
{
    if (method.versandart.trimmed().isEmpty())
        return QStringLiteral("Geben Sie eine Bezeichnung an!");
    if (method.versandart.size() > 100)
        return QStringLiteral("Die Bezeichnung darf höchstens 100 Zeichen lang sein.");
    // The threshold for free shipping must not be negative either.
    if (method.versandkosten < 0 || method.versandEntfallAb < 0)
        return QStringLiteral("Beträge dürfen nicht negativ sein.");
    return {};
}

QString CheckShopSetup(const ShopSetup& setup)
{
    static const QRegularExpression mail(QStringLiteral(R"(^[^@\s<>"',;]+@[^@\s<>"',;]+\.[^@\s<>"',;.]+$)"));
    const QString email = setup.text(QStringLiteral("Email_Bestellung")).trimmed();
    if (!email.isEmpty() && !mail.match(email).hasMatch())
        return QStringLiteral("Die Ziel-EMail \"%1\" ist keine gültige E-Mail-Adresse.").arg(email);
    const QString action = setup.text(QStringLiteral("Bestellung_Action")).trimmed();
    // With the shop's own script the entered address is not used, so it cannot stop the save.
    if (action.isEmpty() || setup.orderScript)
        return {};
    if (!IsHttpUrl(action))
        return QStringLiteral("Die Script-URL \"%1\" ist keine gültige Internetadresse.\r\r"
                              "Sie muss mit https:// (oder http://) beginnen.")
            .arg(action);
    // Only the order address and the two payment flags are filled in, which is all this check is
    // given.
    CartData cart;
    cart.orderAction = action;
    cart.zahlungsweisen[static_cast<size_t>(Zahlungsweise::Lastschrift)] =
        setup.flag(QStringLiteral("Lastschrift_Sichtbar"));
    cart.zahlungsweisen[static_cast<size_t>(Zahlungsweise::Kreditkarte)] =
        setup.flag(QStringLiteral("Kreditkarte_Sichtbar"));
    try {
        CheckOrderActionSecure(cart);
    } catch (const VelmoraError& error) {
        // The check's own message is returned instead of being shown.
        return error.message();
    }
    return {};
}

bool DeleteVatRate(ShopSession& session, QList<VatRate>& rates, int index)
{
    if (index < 0 || index >= rates.size())
        return false;
    const VatRate rate = rates.at(index);
    // %1 is filled now; %2 is left open for the hint of the check that refuses.
    const QString refused = QStringLiteral("Umsatzsteuersatz löschen\r\rUmsatzsteuersatz '%1' kann nicht "
                                           "gelöscht werden!\r\rHinweis:\r%2")
                                .arg(rate.bezeichnung);
    // A rate added in this session is in no stored row yet.
    if (rate.id > 0) {
        try {
            const QSqlDatabase db = session.database();
            const std::pair<const char*, const char*> checks[] = {
                {"select 1 from produkt where umsatzsteuer_id=? limit 1", "Produktverknüpfung vorhanden."},
                {"select 1 from versand where umsatzsteuer_id=? limit 1", "Versandartverknüpfung vorhanden."},
                {"select 1 from shop where Nachnahmegebühr_Ust_Id=? limit 1",
                 "Nachnahmeverknüpfung vorhanden."}};
            // The first table that references the rate refuses the delete.
            for (const auto& [sql, hint] : checks) {
                // A valid value means a referencing row exists.
                if (QueryValue(db, QString::fromUtf8(sql), {rate.id}).isValid()) {
                    ShowMessageOk(refused.arg(QString::fromUtf8(hint)), MessageKind::Error);
                    return false;
                }
            }
        } catch (const std::exception& error) {
            // A failed lookup refuses the delete rather than risking it.
            ShowError(error);
            return false;
        }
    }
    if (!WarnYesNo(
            QStringLiteral("Bestätigung"),
            QStringLiteral("Umsatzsteuersatz löschen\r\rUmsatzsteuersatz '%1' soll gelöscht werden!\r\r"
                           "Sind Sie sicher?")
                .arg(rate.bezeichnung)))
        return false;
    // Only the list changes; the database row goes when SaveShopSetup sweeps it.
    rates.removeAt(index);
    return true;
}

bool DeleteShippingMethod(QList<ShippingMethod>& methods, int index, bool inland)
{
    if (index < 0 || index >= methods.size())
        return false;
    const QString kind = inland ? QStringLiteral("Inland") : QStringLiteral("Ausland");
    if (!WarnYesNo(QStringLiteral("Bestätigung"),
                   QStringLiteral("Versandart %1 löschen\r\rVersandart '%2' soll gelöscht werden!\r\r"
                                  "Sind Sie sicher?")
                       .arg(kind, methods.at(index).versandart)))
        return false;
    // Only the list changes; the row is deleted by SaveShopSetup's sweep.
    methods.removeAt(index);
    return true;
}

bool SaveShopSetup(ShopSession& session, const ShopSetup& setup)
{
    // A failed check writes nothing.
    if (const QString problem = CheckShopSetup(setup); !problem.isEmpty()) {
        ShowMessageOk(problem, MessageKind::Error);
        return false;
    }
    const QString fieldsPath = FieldsFilePath(session.shop().folder);
    // Filled only when a file's turn comes, so the rollback touches only files that were about to
    // be written.
    std::optional<FileBackup> fieldsBackup;
    std::optional<FileBackup> globalsBackup;
    QHash<QString, QString> oldDesignValues;
    try {
        const QSqlDatabase db = session.database();
        Transaction transaction(db);

        // VAT rates; rows named "Keine" are never shown, so they are never touched either.
        RewriteRows(
            db, QStringLiteral("update ust set spezial=-1 where id>0 and Bezeichnung<>'Keine'"),
            QStringLiteral("delete from ust where spezial=-1"), setup.vatRates, [&](const VatRate& rate) {
                UpdateOrInsert(db, rate.id,
                               QStringLiteral("update ust set Bezeichnung=?, Wert=?, Spezial=0 where id=?"),
                               QStringLiteral("insert into ust (Bezeichnung, Wert, Spezial) values (?,?,0)"),
                               {rate.bezeichnung, rate.wert});
            });
        for (bool inland : {true, false}) {
            // The literal is appended to the mark statement, so only one kind of shipping is
            // marked at a time.
            const QString filter = inland ? QStringLiteral("true") : QStringLiteral("false");
            RewriteRows(
                db, QStringLiteral("update versand set spezial=-1 where id>0 and inland=") + filter,
                QStringLiteral("delete from versand where spezial=-1"), inland ? setup.inland : setup.ausland,
                [&](const ShippingMethod& m) {
                    UpdateOrInsert(
                        db, m.id,
                        QStringLiteral("update versand set Versandart=?, Versandkosten=?, Inland=?, "
                                       "Umsatzsteuer_Id=?, Versand_Entfall=?, Versand_Entfall_Ab=?, "
                                       "Spezial=0 where id=?"),
                        QStringLiteral("insert into versand (Versandart, Versandkosten, Inland, "
                                       "Umsatzsteuer_Id, Versand_Entfall, Versand_Entfall_Ab, Spezial) "
                                       "values (?,?,?,?,?,?,0)"),
                        {m.versandart, m.versandkosten, inland, m.umsatzsteuerId, m.versandEntfall,
                         m.versandEntfallAb});
                });
        }
        // Cards are only switched on or off by name, never inserted or deleted.
        for (const CreditCard& card : setup.cards)
            RunStatement(
                db, QStringLiteral("update kreditkarte set Kreditkarte_Sichtbar=? where Kreditkartenname=?"),
                {card.sichtbar, card.name});
        // 70 is the success window and 80 the failure window, as in LoadShopSetup.
        for (const auto& [kennung, window] : {std::pair{70, &setup.success}, std::pair{80, &setup.failure}})
            RunStatement(
                db,
                QStringLiteral("update link set Bezeichnung=?, Untertitel=?, Abbildung=?, Ausrichtung=?, "
                               "Beschreibung=? where kennung=?"),
                {window->bezeichnung, window->untertitel, window->abbildung, window->ausrichtung,
                 window->beschreibung, kennung});

        // Column names come from the fixed list above, never from the user.
        QStringList assignments;
        QVariantList values;
        for (const QString& column : SetupShopColumns()) {
            // Columns missing from setup.shop keep their stored value.
            if (!setup.shop.contains(column))
                continue;
            assignments.append(column + QStringLiteral("=?"));
            values.append(setup.shop.value(column));
        }
        // With no assignment, "update shop set " would be an incomplete statement.
        if (!assignments.isEmpty())
            RunStatement(db, QStringLiteral("update shop set ") + assignments.join(QStringLiteral(", ")),
                         values);

        // The files last, so the database can still roll back when one of them cannot be written.
        fieldsBackup = FileBackup::of(fieldsPath);
        WriteFieldSwitches(setup, fieldsPath);
        WriteShopSetting(session.shop().folder, shopsettingskeys::OrderScript, setup.orderScript);

        for (const QString& key : SetupDesignKeys()) {
            if (!setup.designTexts.contains(key))
                continue;
            const QString stored = EncodeLineBreaks(setup.designTexts.value(key));
            // Both sides are compared in encoded form, so only a real change is written and
            // remembered.
            if (stored != EncodeLineBreaks(session.values().get(key))) {
                // The old value is kept so a later failure can restore the session.
                oldDesignValues.insert(key, session.values().get(key));
                session.values().set(key, stored);
            }
        }
        if (!oldDesignValues.isEmpty()) {
            // Found without regard to case; when the file does not exist, no backup is taken.
            const QString globals = FindFileNoCase(session.shop().folder, QStringLiteral("globals.dat"));
            if (!globals.isEmpty())
                globalsBackup = FileBackup::of(globals);
            // SaveShopGlobals shows its own error.
            if (!SaveShopGlobals(session))
                throw VelmoraError(QString());
        }
        transaction.commit();
    } catch (const std::exception& error) {
        // The session's design values are restored as well, not only the files.
        for (auto it = oldDesignValues.constBegin(); it != oldDesignValues.constEnd(); ++it)
            session.values().set(it.key(), EncodeLineBreaks(it.value()));
        if (globalsBackup)
            globalsBackup->restore();
        if (fieldsBackup)
            fieldsBackup->restore();
        const auto* velmoraError = dynamic_cast<const VelmoraError*>(&error);
        // A VelmoraError with an empty message was already shown; any other error is shown here.
        if (!velmoraError || !velmoraError->message().isEmpty())
            ShowError(error);
        return false;
    }
    return true;
}

bool SaveFieldSwitchesAsDefault(const ShopSetup& setup, const QString& defaultFile)
{
    if (!ConfirmYesNo(QStringLiteral("Aktuelle Einstellungen der Eingabefelder sollen "
                                     "als\rStandardkonfiguration gespeichert werden.\r\r"
                                     "Hinweis:\rDies betrifft neu erstellte Shops, welche nicht\rabgeleitet "
                                     "bzw. importiert werden.\r\r"
                                     "Sind Sie sicher?")))
        return false;
    try {
        // The same merge as for a shop's own file: the default file's other keys are kept.
        WriteFieldSwitches(setup, defaultFile);
    } catch (const std::exception& error) {
        ShowError(error);
        return false;
    }
    return true;
}

LeaveChoice AskToSaveSetup(ShopSession& session, const ShopSetup& setup, bool changed, bool withCancel)
{
    if (!changed)
        return LeaveChoice::Unchanged;
    const QString question = QStringLiteral("Aktuelle Änderungen übernehmen?");
    // Without `withCancel` only Yes/No is offered, and No discards the changes.
    const Answer answer =
        withCancel ? ConfirmYesNoCancel(question) : (ConfirmYesNo(question) ? Answer::Yes : Answer::No);
    switch (answer) {
    case Answer::Yes:
        // A failed save keeps the dialog open, so the user's input is not lost.
        return SaveShopSetup(session, setup) ? LeaveChoice::Saved : LeaveChoice::Stay;
    case Answer::No:
        return LeaveChoice::Discarded;
    case Answer::Cancel:
        break;
    }
    return LeaveChoice::Stay;
}

namespace {

const QString StandardVatKey = QStringLiteral("Umsatzsteuer/Standard");

bool ChargesVat(const QSqlDatabase& db)
{
    // True when any rate charges more than 0 %.
    return RunStatement(db, QStringLiteral("select id from ust where id > 0 and Wert > 0")).next();
}

} // namespace

int StandardVatRateId(const QSqlDatabase& db, const QString& shopFolder)
{
    // The chosen id is used only while its row still exists. Otherwise the lowest id with a
    // positive rate is used, and 0 when there is none, because min over no rows is null and null
    // reads as 0.
    const int chosen = ReadShopSetting(shopFolder, StandardVatKey, 0).toInt();
    if (chosen > 0 && RunStatement(db, QStringLiteral("select id from ust where id = ?"), {chosen}).next())
        return chosen;
    return QueryValue(db, QStringLiteral("select min(id) from ust where id > 0 and Wert > 0")).toInt();
}

void SetStandardVatRateId(const QString& shopFolder, int vatRateId)
{
    // An id of 0 or less writes an empty value instead of the id.
    WriteShopSetting(shopFolder, StandardVatKey, vatRateId > 0 ? QVariant(vatRateId) : QVariant());
}

QString PriceVatNote(const QSqlDatabase& db)
{
    // The note depends only on whether any stored rate is above 0 %.
    return ChargesVat(db)
               ? QStringLiteral("Alle Preise inkl. MwSt. (Bruttopreise).")
               : QStringLiteral("Ohne Umsatzsteuer: Kleinunternehmer nach § 19 UStG, es wird keine "
                                "MwSt. berechnet.");
}

} // namespace velmora
