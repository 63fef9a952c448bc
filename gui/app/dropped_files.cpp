/*
 * Turns a drop into a list of local paths, then opens them in order, reusing the receiving window
 * for the first at most.
 */
#include "gui/app/dropped_files.h"

#include <QMimeData>
#include <QUrl>

#include "gui/app/file_commands.h"

namespace {

bool IsDrawingFile(const QUrl& url) {
    const QString extension = QLatin1Char('.') + QString::fromLatin1(FileDialogDefaultExtension);
    return url.isLocalFile() && url.fileName().endsWith(extension, Qt::CaseInsensitive);
}

}  // namespace

QStringList DroppedDrawingFiles(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) return {};
    QStringList paths;
    for (const QUrl& url : data->urls()) {
        // One unfit URL discards the paths already gathered.
        if (!IsDrawingFile(url)) return {};
        paths.append(url.toLocalFile());
    }
    return paths;
}

void OpenDroppedFiles(Document& document, const QStringList& paths) {
    for (qsizetype i = 0; i < paths.size(); ++i) {
        // Later paths skip this window even when the first one failed to load.
        if (i == 0 && IsFreshDrawing(document)) {
            OpenFileInWindow(document, paths[i]);
        } else {
            OpenFileInNewWindow(paths[i]);
        }
    }
}
