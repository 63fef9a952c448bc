/*
 * Asks the user for one file path: AskFileName hands the request to a replacement set in the
 * current seams, or else runs a modal QFileDialog built from it.
 */
#include "gui/platform/file_dialog.h"

#include <QFileDialog>
#include <QStringList>

#include "core/document/document.h"
#include "gui/platform/platform_seams.h"

namespace {

// "png" of "PNG image (*.png)".
QString SuffixOfFilter(const QString& filter) {
    // Takes what follows "(*." and cuts it at the next ")": "png)" becomes "png". A filter without
    // "(*." gives an empty suffix.
    return filter.section(QStringLiteral("(*."), 1).section(QLatin1Char(')'), 0, 0);
}

bool RunFileDialog(const FileDialogRequest& request, QString& chosen) {
    QFileDialog dialog(request.owner);
    if (!request.title.isEmpty()) dialog.setWindowTitle(request.title);
    if (request.nameFilters.isEmpty()) {
        dialog.setNameFilter(QString::fromLatin1(FileDialogFilter));
        if (request.save) dialog.setDefaultSuffix(QString::fromLatin1(FileDialogDefaultExtension));
    } else {
        dialog.setNameFilters(request.nameFilters);
        // filterSelected reports only later choices, so the suffix of the filter shown first is
        // set here.
        dialog.setDefaultSuffix(SuffixOfFilter(request.nameFilters.first()));
        QObject::connect(
            &dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog](const QString& filter) { dialog.setDefaultSuffix(SuffixOfFilter(filter)); });
    }
    // Opening asks for no must-exist check: a name that does not exist is reported by
    // the reader, as any other file that cannot be opened.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The option is a negative one: without the overwrite flag it is switched on, and an existing
    // name is accepted unasked.
    dialog.setOption(QFileDialog::DontConfirmOverwrite,
                     (request.flags & FileDialogOverwritePrompt) == 0);
    dialog.setDirectory(request.startFolder);
    if (!request.startPath.isEmpty()) dialog.selectFile(request.startPath);
    // On cancel `chosen` keeps whatever the caller had in it.
    if (dialog.exec() != QDialog::Accepted) return false;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return false;
    chosen = files.first();
    return true;
}

}  // namespace

bool AskFileName(const FileDialogRequest& request, QString& chosen) {
    if (const auto ask = CurrentSeams().askFileName) return ask(request, chosen);
    return RunFileDialog(request, chosen);
}
