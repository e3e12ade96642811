#pragma once

#include <QString>
#include <QStringList>

namespace velmora {

/// What bringing a workspace's shipped templates and designs up to date did.
struct ShippedFilesUpdate
{
    QStringList updated; ///< files the trader never changed, replaced by this version's (relative paths)
    QStringList kept;    ///< files the trader changed, left alone and not named before (relative paths)
};

/// The folders of the seed whose files the program ships and improves: templates and designs.
const QStringList& ShippedFolders();

/// Replaces every file of the shipped folders that the workspace holds exactly as some version shipped it
/// (its SHA-256 is in `knownChecksums`, lines "hash  relative/path") by the seed's file. A file the trader
/// changed stays as it is and is reported once: the workspace remembers it in ".geaendert-gemeldet". A
/// file the workspace lacks stays missing, as the trader may have deleted it.
ShippedFilesUpdate UpdateShippedFiles(const QString& seed, const QString& workspace,
                                      const QString& knownChecksums);

/// The German notice naming the changed files that keep their old state; empty when there are none.
QString ShippedFilesNotice(const ShippedFilesUpdate& update);

/// SHA-256 of a file in hex, empty when it cannot be read.
QString FileChecksum(const QString& path);

} // namespace velmora
