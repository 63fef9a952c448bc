// The system's open and save dialogs for drawing files.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

class QWidget;

// What an open or save dialog is asked. `flags` is the document's fileDialog flags:
// 0 to open (no must-exist check), FileDialogOverwritePrompt to save under a new name.
struct FileDialogRequest {
    QWidget* owner;
    bool save;
    int32_t flags;
    QString startPath;    // the document's current file, selected when there is one
    QString startFolder;  // the folder the dialog shows first
    // File types as "PNG image (*.png)", the first chosen at the start; each gives its
    // extension to a name typed without one. Empty: drawing files.
    QStringList nameFilters = {};
    // The dialog's title. Empty: the system's own, "Open" or "Save As".
    QString title = {};
};

// AskFileName: the dialog owned by `request.owner`, filtered to drawing files. A name
// typed without extension gets ".vsk" when saving; opening takes the name exactly as
// typed, so a drawing saved without extension opens. Returns true and the chosen full
// path on OK, false on cancel.
bool AskFileName(const FileDialogRequest& request, QString& chosen);
