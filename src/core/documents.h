#pragma once

#include <QString>
#include <QStringList>

namespace velmora {

/// Opens a web address in the user's browser or a file with its associated program; with `arguments`,
/// starts `target` as a program with them (never through a shell). True when it could be started.
bool OpenDocument(const QString& target, const QStringList& arguments = {}, const QString& folder = {});

} // namespace velmora
