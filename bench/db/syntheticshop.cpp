/*
 * Builds a benchmark shop inside the temporary folder the object owns. The constructor opens a
 * workspace there, creates an empty shop through a fresh registry and fills its database inside
 * one transaction. For every product it writes a produkt row, two preis rows, one eigenschaft row
 * tied to the first price and a zuordnung row to category 1, and it collects the new product ids
 * as strings. The destructor closes the shop databases.
 */
#include "syntheticshop.h"

#include "core/shopregistry.h"
#include "db/shopdatabase.h"
#include "db/shoplifecycle.h"

#include <QSqlQuery>
#include <QVariant>

namespace velmora::bench {

SyntheticShop::SyntheticShop(int products)
{
    OpenShopWorkspace(m_dir.path());
    ShopRegistry registry;
    m_shop = CreateShop(registry, QStringLiteral("Messung"), QString());
    const QSqlDatabase db = OpenShopDatabase(m_shop.dbFolder());
    // Every insert belongs to this transaction and becomes permanent only at the commit after the
    // loop.
    Transaction transaction(db);
    for (int i = 1; i <= products; ++i) {
        const QSqlQuery product = RunStatement(
            db,
            QStringLiteral(
                "insert into produkt (ArtikelNr, Produktbezeichnung, Kurzbeschreibung) values (?,?,?)"),
            {QStringLiteral("M-%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("Messprodukt %1").arg(i),
             QStringLiteral("Ein Produkt für die Messung.")});
        const QVariant id = product.lastInsertId();
        m_ids << id.toString();
        for (int tier = 1; tier <= 2; ++tier) {
            const QSqlQuery price = RunStatement(
                db, QStringLiteral("insert into preis (Produkt_Id, BestellNr, Betrag) values (?,?,?)"),
                {id, QStringLiteral("M-%1-%2").arg(i).arg(tier), 9.9 * tier});
            // Only the first price tier gets a property, and that property points at the price row
            // just inserted.
            if (tier == 1)
                RunStatement(
                    db,
                    QStringLiteral("insert into eigenschaft (Produkt_Id, Preis_Id, Bezeichnung, Optionen) "
                                   "values (?,?,?,?)"),
                    {id, price.lastInsertId(), QStringLiteral("Farbe"), QStringLiteral("Rot\r\nBlau|1.00")});
        }
        RunStatement(db, QStringLiteral("insert into zuordnung (Kategorie_Id, Produkt_Id) values (1, ?)"),
                     {id});
    }
    transaction.commit();
}

SyntheticShop::~SyntheticShop()
{
    // The destructor body runs before the members are destroyed, so the databases are closed
    // before QTemporaryDir removes the folder.
    CloseShopDatabases();
}

} // namespace velmora::bench
