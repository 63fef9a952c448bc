/*
 * The commands set document.fileName first, and ReadDrawingFile or WriteDrawingFile then works on
 * whatever it names. A command that fails in an existing window therefore puts the earlier name
 * back. Reading runs from a bounded read through the decoder to one applying step, with failures
 * passed back as string ids. A successful read or write ends by retitling the window and emitting
 * drawingMatchesFile, from which the main window works out whether there are unsaved changes.
 */
#include "gui/app/file_commands.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QWidget>

#include "core/command_ids.h"
#include "core/document/drawing_codec.h"
#include "core/internal_check.h"
#include "gui/app/dialog_folders.h"
#include "gui/app/main_window.h"
#include "gui/app/unsaved_changes.h"
#include "gui/app/window_status.h"
#include "gui/localisation/language_module.h"
#include "gui/platform/file_dialog.h"
#include "gui/platform/file_writing.h"
#include "gui/platform/qt_text.h"

namespace {

// The main window stores itself here as a QWidget*, so the cast back must name that same type, not
// MainWindow*.
QWidget* OwnerOf(const Document& document) {
    return static_cast<QWidget*>(document.fileDialog.owner);
}

// Call this only after a read or write has succeeded: the window takes the placedRevision of this
// moment as the one the file holds.
void NoteMatchesFile(const Document& document) {
    if (MainWindow* window = MainWindowOf(document)) emit window->drawingMatchesFile();
}

// Shows the document's dialog with its current flags; on OK the chosen path becomes the
// document's file name.
bool AskForFileName(Document& document, bool save) {
    const QString current = ToQString(document.fileName);
    const FileDialogRequest request = {OwnerOf(document), save, document.fileDialog.flags, current,
                                       DialogStartFolder(current)};
    QString chosen;
    // Cancelling, or an empty name, leaves both fileName and the remembered folder as they were.
    if (!AskFileName(request, chosen) || chosen.isEmpty()) return false;
    RememberDialogFolder(chosen);
    document.fileName = ToSysString(chosen);
    return true;
}

// Reads at most MaximumDrawingFileBytes + 1 bytes, so an endless source (a device, a
// file still growing) cannot hold the program. False when the file cannot be opened.
bool ReadWholeFile(const QString& path, QByteArray& bytes, int& error) {
    const QFileInfo info(path);
    if (!info.exists() || info.isDir()) {
        error = DrawingOpenError;
        return false;
    }
    // Pipes and devices may block on open or never end; no drawing lives there.
    if (!info.isFile()) {
        error = NotDrawingError;
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = DrawingOpenError;
        return false;
    }
    // The one extra byte tells a full file from one too long: 67108864 bytes pass, while a longer
    // file yields 67108865 and is refused below.
    bytes = file.read(MaximumDrawingFileBytes + 1);
    // QFile::read cannot report a failure in its result, so without this test a file cut short by
    // a disk error would go on to the decoder.
    if (file.error() != QFileDevice::NoError) {
        error = DrawingOpenError;
        return false;
    }
    if (bytes.size() > MaximumDrawingFileBytes) {
        error = NotDrawingError;
        return false;
    }
    return true;
}

}  // namespace

int ReadDrawingInto(const QString& path, Document& document) {
    QByteArray bytes;
    int error = 0;
    if (!ReadWholeFile(path, bytes, error)) return error;
    // Decoding fills this separate value, so a file refused halfway has replaced nothing in the
    // document.
    DecodedDrawing decoded{};
    if (DecodeDrawing(reinterpret_cast<const uint8_t*>(bytes.constData()),
                      static_cast<std::size_t>(bytes.size()), document,
                      decoded) != DecodeResult::Decoded) {
        return NotDrawingError;
    }
    ApplyDecodedDrawing(document, std::move(decoded));
    return 0;
}

bool ReadDrawingFile(Document& document) {
    if (const int error = ReadDrawingInto(ToQString(document.fileName), document)) {
        ShowErrorBox(error, ToQString(document.fileName));
        return false;
    }

    // The file brought its own settings, so the buttons must follow. Each setting is the offset of
    // its button from the base id, and checking one unchecks the others of its exclusive group.
    // setChecked does not trigger the action, so no command runs here.
    const StrokeStyle& style = document.style;
    CheckToolbarButton(document.toolsToolbar, CmdToolBase + style.colourIndex);
    CheckToolbarButton(document.toolsToolbar, CmdToolBase + static_cast<int>(style.curveKind));
    CheckToolbarButton(document.toolsToolbar, CmdToolBase + style.widthIndex);
    CheckToolbarButton(document.groupsToolbar, CmdGroupBase + document.groupIndex);
    ShowFamily(document);
    UpdateWindowTitle(document);
    if (QWidget* window = OwnerOf(document)) window->update();
    InvalidateDrawing(document);
    // This comes after the drawing is replaced; noted earlier, the revision could be that of the
    // old drawing.
    NoteMatchesFile(document);
    return true;
}

bool WriteDrawingFile(Document& document) {
    const std::vector<uint8_t> bytes = EncodeDrawing(document);
    const QString path = ToQString(document.fileName);
    // The view only borrows `bytes`, which must live until the call returns.
    const FileWriteResult result =
        WriteWholeFile(path, QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // Each failure returns before NoteMatchesFile, so the drawing still counts as unsaved.
    // MainWindow::mayClose relies on this: after a Save it asks hasUnsavedChanges again and keeps
    // the window open if the write failed.
    switch (result.outcome) {
        case FileWriteOutcome::Written:
            break;
        case FileWriteOutcome::NotAFile:
            ShowErrorBox(NotAFileError, path);
            return false;
        case FileWriteOutcome::DiskFull:
            ShowErrorBox(DiskFullError, path);
            return false;
        case FileWriteOutcome::Failed:
            ShowErrorBox(DrawingCreateError, path);
            return false;
    }
    UpdateWindowTitle(document);
    NoteMatchesFile(document);
    ShowStatusNote(document,
                   LanguageString(SavedNote, StatusTextCapacity).arg(QFileInfo(path).fileName()));
    return true;
}

void UpdateWindowTitle(Document& document) {
    QWidget* window = OwnerOf(document);
    if (window == nullptr) return;
    const QString title = document.fileName.empty()
                              ? LanguageString(ProgramTitleStringId, FileCommandTitleCapacity)
                              : QFileInfo(ToQString(document.fileName)).fileName();
    SetDrawingTitle(*window, CutToCapacity(title, FileCommandTitleCapacity));
}

void OpenDrawing(Document& document) {
    InternalCheck(document.strokes != nullptr && document.strokes->points != nullptr);
    if (!IsFreshDrawing(document)) {
        OpenInNewWindow();
        return;
    }
    // The flags stay in the document between dialogs, so the overwrite prompt set by an earlier
    // Save As is cleared here.
    document.fileDialog.flags = 0;
    const SysString previous = document.fileName;
    if (!AskForFileName(document, false)) return;
    // AskForFileName has already replaced the name. If an untitled drawing kept the name of a file
    // that failed to load, the next Save would write over that file.
    if (!ReadDrawingFile(document)) document.fileName = previous;
}

void OpenInNewWindow() {
    // The window is made before the question because the dialog needs its document and its owner.
    MainWindow* window = CreateMainWindow();
    Document& document = window->document();
    document.fileDialog.flags = 0;
    if (!AskForFileName(document, false)) {
        // The destructor frees the Document too, so `document` must not be used after this.
        delete window;
        return;
    }
    // With the name empty, Save in this window asks for a file.
    if (!ReadDrawingFile(document)) document.fileName.clear();
    window->update();
}

MainWindow* OpenFileInNewWindow(const QString& path) {
    MainWindow* window = CreateMainWindow();
    Document& document = window->document();
    document.fileName = ToSysString(QFileInfo(path).absoluteFilePath());
    if (!ReadDrawingFile(document)) {
        delete window;
        return nullptr;
    }
    window->update();
    return window;
}

bool OpenFileInWindow(Document& document, const QString& path) {
    const SysString previous = document.fileName;
    document.fileName = ToSysString(QFileInfo(path).absoluteFilePath());
    if (ReadDrawingFile(document)) return true;
    document.fileName = previous;
    return false;
}

void OpenDroppedFiles(Document& document, const QStringList& paths) {
    for (qsizetype i = 0; i < paths.size(); ++i) {
        // Only the first path is tested. Dropping a, b and c on a fresh drawing puts a here and b
        // and c in new windows, even if a fails to load; on a drawing that is not fresh all three
        // get new windows.
        if (i == 0 && IsFreshDrawing(document)) {
            OpenFileInWindow(document, paths[i]);
        } else {
            OpenFileInNewWindow(paths[i]);
        }
    }
}

void SaveDrawing(Document& document) {
    if (document.fileName.empty()) {
        SaveDrawingAs(document);
        return;
    }
    WriteDrawingFile(document);
}

void SaveDrawingAs(Document& document) {
    document.fileDialog.flags = FileDialogOverwritePrompt;
    const SysString previous = document.fileName;
    if (!AskForFileName(document, true)) return;
    // The title changes only after a successful write, so with the old name restored, title and
    // name still agree.
    if (!WriteDrawingFile(document)) document.fileName = previous;
}
