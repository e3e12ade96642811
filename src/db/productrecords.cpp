/*
 * Checks a product's texts against the shared length limits and reports the first text that is too
 * long.
 */
#include "db/productrecords.h"

#include "core/fieldlimits.h"

#include <tuple>

namespace velmora {

std::optional<QString> ProductTextProblem(const ProductRecord& p)
{
    // The flag marks texts that LengthProblem checks against the long-text limit. The order of
    // entries decides which problem is reported when several texts are too long.
    const std::tuple<const char*, const QString*, bool> texts[] = {
        {"ArtikelNr", &p.ArtikelNr, false},
        {"Produktbezeichnung", &p.Produktbezeichnung, false},
        {"Untertitel", &p.Untertitel, false},
        {"Hersteller", &p.Hersteller, false},
        {"Abbildung", &p.Abbildung, false},
        {"Abbildung_Detail", &p.Abbildung_Detail, false},
        {"Lieferzeit", &p.lieferzeit, false},
        {"Kurzbeschreibung", &p.Kurzbeschreibung, true},
        {"Detailbeschreibung", &p.Detailbeschreibung, true},
        {"Besonderheiten", &p.Besonderheiten, true},
        {"Anhang", &p.Anhang, true}};
    for (const auto& [name, text, isLong] : texts)
        if (auto problem = LengthProblem(QLatin1String(name), *text, isLong))
            return problem;
    return std::nullopt;
}

} // namespace velmora
