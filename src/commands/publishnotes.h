#pragma once

#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace velmora {

class ShopSession;
struct PublishReport;

/// The check before publishing: what a trader should see before the shop goes online, one German line
/// each, most pressing first (gaps in the legal pages, missing imprint details, products without a price or
/// VAT rate, pictures missing or skipped by the run, an order button that does not say the order costs
/// money, a withdrawal whose receipt the trader must send). Empty when nothing was found. Reads the shop's
/// data only.
QStringList CheckBeforePublishing(const ShopSession& session);

/// The question that follows the list of the check before publishing.
QString PublishAnywayQuestion(const QStringList& findings);

/// The shop's web address when it is one, else empty.
QString PublishedAddress(const QSqlDatabase& db);

/// What a publication did, for the message after it: files sent, left unchanged, deleted and the time.
QString PublishSummaryText(const PublishReport& report, qint64 milliseconds, const QString& shopUrl);

} // namespace velmora
