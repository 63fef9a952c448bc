/*
 * Makes the special files through POSIX calls and reads back what stands at a path without
 * following a final link, so a test can compare the kind before and after a write.
 */
#include "support/gui_special_files.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#include <QDir>
#include <QFile>

#include <cstring>

namespace {
bool MakeSocket(const QByteArray& path) {
    sockaddr_un address{};
    // The name must be shorter than `sun_path`, so that a zero byte from the `{}` above still ends
    // it: with 108 bytes, as on Linux, 107 is the longest accepted.
    if (path.size() >= static_cast<qsizetype>(sizeof(address.sun_path))) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    const int socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (socketFd < 0) return false;
    // The name stays in the folder after the socket is closed.
    const bool bound =
        bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    close(socketFd);
    return bound;
}
}  // namespace

bool MakeSpecialFile(SpecialFile kind, const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
        case SpecialFile::Fifo:
            return mkfifo(name.constData(), 0600) == 0;
        case SpecialFile::Folder:
            return QDir().mkdir(path);
        case SpecialFile::Socket:
            return MakeSocket(name);
        case SpecialFile::Device:
            constexpr unsigned NullMajor = 1;
            constexpr unsigned NullMinor = 3;
            if (mknod(name.constData(), S_IFCHR | 0666, makedev(NullMajor, NullMinor)) == 0)
                return true;
            // Only a process that is not root falls back to the link; for root a failed mknod is a
            // failure.
            return getuid() != 0 && QFile::link(QStringLiteral("/dev/null"), path);
    }
    return false;
}

const char* KindAt(const QString& path) {
    struct stat status {};
    // Any lstat failure reads as "none", not just a missing name.
    if (lstat(QFile::encodeName(path).constData(), &status) != 0) return "none";
    // lstat describes the link itself, so a Device made by the fallback reads "link" here, not
    // "device".
    if (S_ISLNK(status.st_mode)) return "link";
    if (S_ISFIFO(status.st_mode)) return "fifo";
    if (S_ISDIR(status.st_mode)) return "folder";
    if (S_ISSOCK(status.st_mode)) return "socket";
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return "device";
    return "file";
}

QString LinkTextAt(const QString& path) {
    char text[4096];
    const ssize_t size = readlink(QFile::encodeName(path).constData(), text, sizeof(text));
    // readlink gives -1 for anything but a link and writes no ending zero, so the length must come
    // from `size`.
    if (size <= 0) return {};
    return QFile::decodeName(QByteArray(text, static_cast<qsizetype>(size)));
}
