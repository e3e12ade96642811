#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QSettings;
class QSqlDatabase;

namespace velmora {

/// What the product search looks for: a text in one field (tab 0) or a fixed criterion (tab 1).
struct SearchChoice
{
    enum Field
    {
        BestellNr,
        ArtikelNr,
        Produktbezeichnung,
        Untertitel,
        Kurzbeschreibung,
        Langbeschreibung,
        Besonderheiten,
        Anhang,
        Hersteller,
        AlleFelder
    };
    enum Criterion
    {
        Sichtbar,
        Unsichtbar,
        Verknuepft,
        Unverknuepft,
        MitPreis,
        OhnePreis,
        MitAbbildung,
        OhneAbbildung
    };

    int tab = 0;
    QString text;
    int field = BestellNr;
    bool visible = true;
    bool invisible = true;
    int criterion = Sichtbar;

    /// The radio captions of the two tabs, in index order.
    static QStringList FieldCaptions();
    static QStringList CriterionCaptions();
    /// The chosen field's caption, or "alle" after a criterion search.
    QString fieldText() const;

    void load(QSettings& settings);
    void save(QSettings& settings) const;
};

/// The statement of a search and its bound values; no text of the user is part of the statement itself.
struct SearchStatement
{
    QString sql;
    QVariantList values;
};

/// One row of the result: a product with one of its price rows (an empty order number when it has none).
struct SearchHit
{
    int id = 0;
    QString ArtikelNr;
    QString BestellNr;
    QString Produktbezeichnung;
    QString Untertitel;
    QString Hersteller;
};

/// Whether a result row stays in the result list under the user's filter: every word of the filter occurs,
/// without regard to case, in one of the shown columns. An empty filter keeps every row.
bool SearchHitMatches(const SearchHit& hit, const QString& filter);

/// Checks the choice before a search: an empty search text or no visibility for a text search is shown
/// with its message through the Prompter and refused. The second value names the control to focus.
bool CheckSearchChoice(const SearchChoice& choice, QString* focus = nullptr);
SearchStatement ProductSearchStatement(const SearchChoice& choice);
/// Runs the search; throws VelmoraError on a database error.
QList<SearchHit> RunProductSearch(const QSqlDatabase& db, const SearchChoice& choice);

} // namespace velmora
