#pragma once

#include <QString>

namespace velmora {

/// Fetches `address` into `fileName`, always from the server (no cache). True when anything was read;
/// the file is only replaced then.
bool DownloadToFile(const QString& address, const QString& fileName, QString* error = nullptr);
/// True when a connection to the address's host can be made.
bool EnsureOnline(const QString& address);

} // namespace velmora
