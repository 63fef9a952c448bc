// Writing a whole file so that a failure loses nothing and nothing but a file is ever
// replaced. A symbolic link is followed to what it names, and that target is written
// through a temporary file in its own folder, renamed over it only once complete
// (QSaveFile without a direct-write fallback): the link stays a link, an old file stays
// as it was until the new one is whole. A path that names something other than a
// regular file or a new name (a device, a FIFO, a socket, a folder) is refused before
// anything is made. Save, Save As, the recovery copies and every export write here.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <span>

enum class FileWriteOutcome {
    Written,
    NotAFile,  // the path names a device, a FIFO, a socket or a folder; left as it is
    DiskFull,  // no room on the disk or in the user's quota; any old file is untouched
    Failed,    // any other reason; any old file is untouched
};

struct FileWriteResult {
    FileWriteOutcome outcome;
    int error;  // the system's reason (errno) for DiskFull and Failed, or 0 if it gave none
};

// The file a write to `path` lands in: `path` with every symbolic link it ends in
// followed. Empty when the links run in a circle or too deep.
QString WriteTarget(const QString& path);

// Writes the pieces, one after another, as the whole new content of the file `path`
// names.
FileWriteResult WriteWholeFile(const QString& path, std::span<const QByteArrayView> pieces);
FileWriteResult WriteWholeFile(const QString& path, QByteArrayView bytes);
