/*
 * Builds, runs and filters the product search that a SearchChoice describes. On the text tab the
 * typed text becomes LIKE conditions over one column or all nine, each tried in several spellings,
 * with the text only ever bound as values. On the criterion tab one fixed statement is chosen per
 * criterion. A choice is kept in QSettings through load and save and should pass CheckSearchChoice
 * before RunProductSearch builds and runs its statement; SearchHitMatches then narrows the shown
 * rows without a new query.
 */
#include "db/productsearch.h"

#include "core/messages.h"
#include "db/shopdatabase.h"

#include <QSettings>
#include <QSqlQuery>

#include <algorithm>

namespace velmora {

namespace {

// %1 takes the join kind, "inner" or "left outer". The text ends with "where" so that callers
// append their conditions. The six columns are in the order RunProductSearch reads them by index.
const QString Head = QStringLiteral(
    "select a.id,a.ArtikelNr,b.BestellNr,a.Produktbezeichnung,a.Untertitel,a.Hersteller from produkt a %1 "
    "join preis b on (a.id = b.produkt_id) where");
// Sorts by article number and then by price row id, so the price rows of one product stay together
// in a fixed order.
const QString Order = QStringLiteral(" order by a.ArtikelNr, b.id");

/// The column each text field searches; "Alle Felder" searches all of them.
const char* const FieldColumns[] = {"b.BestellNr",      "a.ArtikelNr",        "a.Produktbezeichnung",
                                    "a.Untertitel",     "a.Kurzbeschreibung", "a.Detailbeschreibung",
                                    "a.Besonderheiten", "a.Anhang",           "a.Hersteller"};

// Upper-cases the first character and lowers the rest only when restLower is set: "mÜller" gives
// "Müller" with restLower and "MÜller" without. An empty text comes back unchanged.
QString Capitalised(const QString& text, bool restLower)
{
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + (restLower ? text.mid(1).toLower() : text.mid(1));
}

/// The spellings tried for a text: LIKE folds only ASCII letters, so umlauts are matched in the usual
/// spellings of a word as well.
QStringList Spellings(const QString& text)
{
    // Splitting on single spaces turns double spaces into empty words; these stay empty, so the
    // join keeps the spacing, and trimmed() then drops spaces at either end.
    QStringList words = text.split(QLatin1Char(' '));
    for (QString& word : words)
        word = Capitalised(word, true);
    // For "rote tasse" the six candidates are "rote tasse", "ROTE TASSE", "rote tasse", "Rote
    // tasse", "Rote tasse" and "Rote Tasse", so four spellings remain after duplicates go.
    QStringList spellings{text,
                          text.toUpper(),
                          text.toLower(),
                          Capitalised(text, false),
                          Capitalised(text, true),
                          words.join(QLatin1Char(' ')).trimmed()};
    // Keeps the first occurrence of each spelling in order, so every spelling adds exactly one
    // placeholder and one bound value.
    spellings.removeDuplicates();
    return spellings;
}

/// The text is found as typed: the wildcard characters of LIKE stand for themselves.
QString LikePattern(const QString& text)
{
    // The backslash is escaped first; otherwise the backslashes added for % and _ would be doubled
    // again. For "50%_x" the pattern is "%50\%\_x%".
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('%'), QLatin1String("\\%"));
    escaped.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

QString TextCondition(const QString& column, const QString& text, QVariantList& values)
{
    QStringList terms;
    for (const QString& spelling : Spellings(text)) {
        // Each placeholder is positional, so the value has to be appended in the same order as its
        // term. The escape character matches the one LikePattern uses.
        terms << QStringLiteral("(%1 like ? escape '\\')").arg(column);
        values << LikePattern(spelling);
    }
    // The parentheses keep the "or" terms from binding with the "and" conditions around them.
    return QLatin1Char('(') + terms.join(QLatin1String(" or ")) + QLatin1Char(')');
}

} // namespace

// The captions follow the order of the Field enum, so "Alle Felder" sits at index 9, which is
// AlleFelder; "Langbeschreibung" is searched in a.Detailbeschreibung.
QStringList SearchChoice::FieldCaptions()
{
    return {QStringLiteral("BestellNr."),         QStringLiteral("ArtikelNr."),
            QStringLiteral("Produktbezeichnung"), QStringLiteral("Untertitel"),
            QStringLiteral("Kurzbeschreibung"),   QStringLiteral("Langbeschreibung"),
            QStringLiteral("Besonderheiten"),     QStringLiteral("Anhang"),
            QStringLiteral("Hersteller"),         QStringLiteral("Alle Felder")};
}

// The captions follow the order of the Criterion enum, which is also the order of the switch cases
// in ProductSearchStatement.
QStringList SearchChoice::CriterionCaptions()
{
    return {QStringLiteral("sichtbare Produkte"),     QStringLiteral("unsichtbare Produkte"),
            QStringLiteral("verknüpfte Produkte"),    QStringLiteral("unverknüpfte Produkte"),
            QStringLiteral("Produkte mit Preis"),     QStringLiteral("Produkte ohne Preis"),
            QStringLiteral("Produkte mit Abbildung"), QStringLiteral("Produkte ohne Abbildung")};
}

QString SearchChoice::fieldText() const
{
    // value() gives an empty string for a field outside the list.
    return tab == 0 ? FieldCaptions().value(field) : QStringLiteral("alle");
}

void SearchChoice::load(QSettings& settings)
{
    text = settings.value(QStringLiteral("Suchtext")).toString();
    // Clamping moves stored values that are out of range to the nearest valid end: field stays
    // within 0..9, tab within 0..1, criterion within 0..7.
    field = std::clamp(settings.value(QStringLiteral("Suchfeld"), 0).toInt(), 0, int(AlleFelder));
    visible = settings.value(QStringLiteral("Sichtbar"), true).toBool();
    invisible = settings.value(QStringLiteral("Unsichtbar"), true).toBool();
    tab = std::clamp(settings.value(QStringLiteral("Seite"), 0).toInt(), 0, 1);
    criterion = std::clamp(settings.value(QStringLiteral("Suche"), 0).toInt(), 0, int(OhneAbbildung));
}

// Writes under the same keys that load reads.
void SearchChoice::save(QSettings& settings) const
{
    settings.setValue(QStringLiteral("Suchtext"), text);
    settings.setValue(QStringLiteral("Suchfeld"), field);
    settings.setValue(QStringLiteral("Sichtbar"), visible);
    settings.setValue(QStringLiteral("Unsichtbar"), invisible);
    settings.setValue(QStringLiteral("Seite"), tab);
    settings.setValue(QStringLiteral("Suche"), criterion);
}

// A criterion search always passes. A text made only of spaces counts as empty. focus is set only
// when the caller passes a pointer.
bool CheckSearchChoice(const SearchChoice& choice, QString* focus)
{
    if (choice.tab != 0)
        return true;
    if (choice.text.trimmed().isEmpty()) {
        ShowMessageOk(QStringLiteral("Geben Sie einen Suchtext an!"), MessageKind::Information);
        if (focus)
            *focus = QStringLiteral("SuchtextEdit");
        return false;
    }
    if (!choice.visible && !choice.invisible) {
        ShowMessageOk(QStringLiteral("Wählen Sie mindestestens eine der folgenden Optionen:\n\nSichtbare "
                                     "Produkte\nUnsichtbare Produkte"),
                      MessageKind::Information);
        if (focus)
            *focus = QStringLiteral("SichtbarCheckBox");
        return false;
    }
    return true;
}

SearchStatement ProductSearchStatement(const SearchChoice& choice)
{
    SearchStatement statement;
    if (choice.tab != 0) {
        // The left outer join keeps products without a price row; they come out once, with an
        // empty BestellNr.
        const QString select =
            Head.arg(QStringLiteral("left outer")) + QStringLiteral(" (a.ausgeschnitten=false) and ");
        const QString columns =
            QStringLiteral("a.id,a.ArtikelNr,b.BestellNr,a.Produktbezeichnung,a.Untertitel,a.Hersteller");
        switch (choice.criterion) {
        case SearchChoice::Verknuepft:
            // The inner join over zuordnung keeps only products that have an assignment, and
            // distinct removes the repeats that several assignments of one product would give.
            statement.sql =
                QStringLiteral("select distinct %1 from zuordnung c inner join produkt a on "
                               "(a.id=c.produkt_id) left outer join preis b on (a.id=b.produkt_id) "
                               "where (a.ausgeschnitten=false)")
                    .arg(columns);
            break;
        case SearchChoice::Unverknuepft:
            statement.sql =
                QStringLiteral("select %1 from produkt a left outer join preis b on (a.id=b.produkt_id) "
                               "where (a.ausgeschnitten=false) and not exists (select 1 from zuordnung "
                               "c where c.produkt_id=a.id)")
                    .arg(columns);
            break;
        case SearchChoice::Unsichtbar:
            statement.sql = select + QStringLiteral("(a.sichtbar=false)");
            break;
        case SearchChoice::MitPreis:
            // A product matches once for each of its price rows.
            statement.sql = select + QStringLiteral("(b.produkt_id is not null)");
            break;
        case SearchChoice::OhnePreis:
            statement.sql = select + QStringLiteral("(b.produkt_id is null)");
            break;
        case SearchChoice::MitAbbildung:
            // ifnull makes a null column count as an empty one, so a picture counts only when at
            // least one of the two columns holds text.
            statement.sql =
                select +
                QStringLiteral("(ifnull(a.Abbildung,'') != '' or ifnull(a.Abbildung_Detail,'') != '')");
            break;
        case SearchChoice::OhneAbbildung:
            statement.sql =
                select +
                QStringLiteral("(ifnull(a.Abbildung,'') = '' and ifnull(a.Abbildung_Detail,'') = '')");
            break;
        default:
            // Covers Sichtbar as well as any criterion value that no case names.
            statement.sql = select + QStringLiteral("(a.sichtbar=true)");
            break;
        }
        // Every branch uses the aliases a and b, so the same order clause fits each of them.
        statement.sql += Order;
        return statement;
    }
    // With both boxes set no visibility condition is added, and both products with and without
    // visibility are found.
    QString visibility;
    if (choice.visible && !choice.invisible)
        visibility = QStringLiteral(" a.sichtbar=true and");
    else if (!choice.visible && choice.invisible)
        visibility = QStringLiteral(" a.sichtbar=false and");
    // only the order number needs a price row; every other field finds products without one as well
    const QString join =
        choice.field == SearchChoice::BestellNr ? QStringLiteral("inner") : QStringLiteral("left outer");
    QString condition;
    // Each column adds its own set of spellings and values, in column order. A text with four
    // spellings thus binds 36 values.
    if (choice.field == SearchChoice::AlleFelder) {
        QStringList terms;
        for (const char* column : FieldColumns)
            terms << TextCondition(QLatin1String(column), choice.text, statement.values);
        condition = QLatin1Char('(') + terms.join(QLatin1String(" or ")) + QLatin1Char(')');
    } else {
        // The clamp keeps the index inside FieldColumns should a field outside 0..8 arrive.
        condition = TextCondition(QLatin1String(FieldColumns[std::clamp(choice.field, 0, 8)]), choice.text,
                                  statement.values);
    }
    // Head already ends with "where"; the visibility part begins with a space and ends with "and",
    // so it can also be left out without breaking the statement.
    statement.sql =
        Head.arg(join) + visibility + QStringLiteral(" (a.ausgeschnitten=false) and ") + condition + Order;
    return statement;
}

// Reads the columns by index in the order Head selects them. For a product without a price row
// BestellNr is null, and toString() turns it into an empty string.
QList<SearchHit> RunProductSearch(const QSqlDatabase& db, const SearchChoice& choice)
{
    const SearchStatement statement = ProductSearchStatement(choice);
    QSqlQuery query = RunStatement(db, statement.sql, statement.values);
    QList<SearchHit> hits;
    while (query.next()) {
        hits << SearchHit{query.value(0).toInt(),    query.value(1).toString(), query.value(2).toString(),
                          query.value(3).toString(), query.value(4).toString(), query.value(5).toString()};
    }
    return hits;
}

// Each word may be found in a different column. With the filter "tasse rot", a row with
// Produktbezeichnung "Tasse" and Untertitel "Rot" stays. Split drops empty parts, and all_of over
// no words is true.
bool SearchHitMatches(const SearchHit& hit, const QString& filter)
{
    const QStringList shown{hit.ArtikelNr, hit.BestellNr, hit.Produktbezeichnung, hit.Untertitel,
                            hit.Hersteller};
    const QStringList words = filter.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return std::all_of(words.begin(), words.end(), [&](const QString& word) {
        return std::any_of(shown.begin(), shown.end(),
                           [&](const QString& column) { return column.contains(word, Qt::CaseInsensitive); });
    });
}

} // namespace velmora
