/*
 * Turns a drop's URLs into local paths, all or nothing.
 */
#include "gui/app/dropped_files.h"

#include <QMimeData>
#include <QUrl>

#include "core/document/document.h"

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
        // One foreign URL discards the paths already gathered: two drawings and a text file give
        // an empty list.
        if (!IsDrawingFile(url)) return {};
        paths.append(url.toLocalFile());
    }
    return paths;
}
