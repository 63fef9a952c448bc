/*
 * Keeps one folder string for the whole process, set after a dialog gives a name and read when the
 * next one starts. Each remembered or suggested folder is tested on disk when asked for, so one
 * deleted meanwhile is passed over.
 */
#include "gui/app/dialog_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString lastFolder;

bool IsFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// The user's own folder for pictures, else for documents, else the home folder.
QString UserFolder() {
    for (const auto location :
         {QStandardPaths::PicturesLocation, QStandardPaths::DocumentsLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (IsFolder(folder)) return folder;
    }
    return QDir::homePath();
}

}  // namespace

QString DialogStartFolder(const QString& fileName) {
    if (!fileName.isEmpty()) {
        const QString own = QFileInfo(fileName).absolutePath();
        if (IsFolder(own)) return own;
    }
    if (IsFolder(lastFolder)) return lastFolder;
    return UserFolder();
}

void RememberDialogFolder(const QString& chosen) {
    // Choosing `/a/b/c.vsk` keeps `/a/b`.
    lastFolder = QFileInfo(chosen).absolutePath();
}

void ForgetDialogFolder() {
    lastFolder.clear();
}
