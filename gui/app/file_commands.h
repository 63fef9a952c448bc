// The file commands Open, Save and Save As, the routines that read and write a drawing
// file and the one that titles a window after its file. The bytes come from the core
// codec; this side asks for names, touches the disk and tells the user.
#pragma once

#include <QStringList>
#include <cstdint>

#include "core/document/document.h"

class MainWindow;

// A file read beyond this many bytes is not a drawing this program could have written
// (over three million points); it is refused rather than read into memory.
constexpr int64_t MaximumDrawingFileBytes = 64 * 1024 * 1024;

// ReadDrawingFile: reads the file named by `fileName`. The whole file is read and checked
// before anything changes; on success the drawing, settings and matrices are replaced,
// the toolbars re-checked, the family shown, the window retitled and repainted. On
// failure an error box naming the file (1540 cannot open, 1542 not a drawing) and the
// drawing stays exactly as it was. Returns whether the drawing was loaded.
bool ReadDrawingFile(Document& document);

// ReadDrawingInto: reads and checks the file at `path`, then replaces the drawing,
// settings and matrices of `document` with it; nothing else. Returns 0, or the id of
// the error box to show (1540, 1542) with the document untouched.
int ReadDrawingInto(const QString& path, Document& document);

// WriteDrawingFile: writes the drawing to `fileName` as WriteWholeFile does (through a
// symbolic link to its target; a failed save leaves the old file as it was); a path
// that is no file shows the box naming it, a full disk error box 1856, any other
// failure 1544, each naming the file. On success the window is retitled and its status
// bar says where the drawing went. Returns whether the file was written.
bool WriteDrawingFile(Document& document);

// UpdateWindowTitle: the file's name without its folder, or string 256 when there is no
// file; at most 127 characters.
void UpdateWindowTitle(Document& document);

// The commands. A failed load or save leaves `fileName` as it was before the dialog,
// so Save never replaces a file that failed to load without asking first.
// OpenDrawing: opens into this window when its drawing is fresh, else OpenInNewWindow.
void OpenDrawing(Document& document);
// OpenInNewWindow: a new window asks for the file; cancelling closes it again. A file
// that fails to load leaves the new window open with its fresh drawing.
void OpenInNewWindow();
// OpenFileInNewWindow: a new window reads the file at `path` (made absolute, so Save
// later writes where it was read). A file that fails to load shows its box and takes
// its window with it. Returns the window, or null.
MainWindow* OpenFileInNewWindow(const QString& path);
// OpenFileInWindow: reads the file at `path` (made absolute) into this window by the
// rules of Open; a file that fails to load shows its box and leaves the drawing and its
// file name as they were. Returns whether the file was loaded.
bool OpenFileInWindow(Document& document, const QString& path);
// OpenDroppedFiles: opens `paths` by the rules of Open. The first goes into the window of
// `document` when its drawing is fresh, every other one into a new window; a file that
// fails shows its box and leaves no window behind.
void OpenDroppedFiles(Document& document, const QStringList& paths);
// SaveDrawing: writes to `fileName` without asking, or asks as SaveDrawingAs when the
// drawing has no file yet.
void SaveDrawing(Document& document);
// SaveDrawingAs: the save dialog, which asks before replacing an existing file.
void SaveDrawingAs(Document& document);
