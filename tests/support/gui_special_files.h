// Things at a path that are not regular files, for the tests of writes that must leave
// them as they are.
#pragma once

#include <QString>

enum class SpecialFile { Fifo, Folder, Socket, Device };

// Makes one at `path`. A device is a node of the null device's numbers of its own where
// this process may make one (root), else a symbolic link to /dev/null, which no other
// user can replace. False when it could not be made.
bool MakeSpecialFile(SpecialFile kind, const QString& path);

// What is at `path`, a final link not followed: "fifo", "folder", "socket", "device",
// "link", "file" or "none".
const char* KindAt(const QString& path);
// The target of the symbolic link at `path`, as written in it; empty for no link.
QString LinkTextAt(const QString& path);
