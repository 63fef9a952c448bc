#include "gui/platform/file_writing.h"

#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

namespace {
// As many links as the system itself follows before it gives up (ELOOP).
constexpr int MaximumLinks = 40;

bool IsDiskFull(int error) {
    return error == ENOSPC || error == EDQUOT;
}

FileWriteResult FailedWith(int error) {
    return {IsDiskFull(error) ? FileWriteOutcome::DiskFull : FileWriteOutcome::Failed, error};
}

// Unbuffered, because a buffered QFileDevice drops the rest of a short write (disk
// full, file-size limit) and still reports success.
bool WritePiece(QSaveFile& file, QByteArrayView piece, int& error) {
    qint64 done = 0;
    while (done < piece.size()) {
        errno = 0;
        const qint64 written = file.write(piece.data() + done, piece.size() - done);
        if (written <= 0) {
            error = errno;
            return false;
        }
        done += written;
    }
    return true;
}
}  // namespace

QString WriteTarget(const QString& path) {
    QFileInfo info(path);
    for (int links = 0; info.isSymLink(); ++links) {
        if (links == MaximumLinks) return {};
        info.setFile(info.symLinkTarget());
    }
    return info.absoluteFilePath();
}

FileWriteResult WriteWholeFile(const QString& path, std::span<const QByteArrayView> pieces) {
    const QString target = WriteTarget(path);
    if (target.isEmpty()) return {FileWriteOutcome::Failed, ELOOP};
    const QFileInfo info(target);
    if (info.exists() && !info.isFile()) return {FileWriteOutcome::NotAFile, 0};
    QSaveFile file(target);
    // Never write into the old file in place: a failure would leave it half written.
    file.setDirectWriteFallback(false);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return FailedWith(errno);
    int error = 0;
    for (const QByteArrayView piece : pieces) {
        if (!WritePiece(file, piece, error)) {
            // Without commit the temporary file goes and the old file stays untouched.
            file.cancelWriting();
            return FailedWith(error);
        }
    }
    errno = 0;
    if (!file.commit()) return FailedWith(errno);
    return {FileWriteOutcome::Written, 0};
}

FileWriteResult WriteWholeFile(const QString& path, QByteArrayView bytes) {
    return WriteWholeFile(path, std::span<const QByteArrayView>(&bytes, 1));
}
