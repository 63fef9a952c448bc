// The program's frame: the start-up steps in their fixed order, the message loop and the
// steps at the end. main() is RunProgram inside a QApplication.
#pragma once

#include <QStringList>

// InstallFatalReports: the "Internal Error" and "Memory Leak" reports become message
// boxes (the core alone writes them to standard error).
void InstallFatalReports();

// InitialiseToolkit: what every window relies on: the core's repaint and beep reach the
// widgets, the windows' commands and menus reach the dispatcher, and only the window
// count ends the program. Both install their part into the seams table.
void InitialiseToolkit();

// RunMessageLoop: runs until the last main window is gone; returns its exit code.
int RunMessageLoop();

// OpenStartWindows: a main window for each file in `files`, read by the rules of Open;
// a file that cannot be read shows its box and leaves no window. Without any window
// left, one fresh window.
void OpenStartWindows(const QStringList& files);

// IgnoreFileSizeSignal: a write beyond the user's file-size limit fails as any write
// does, and the save says so, instead of the system ending the program with every
// window in it.
void IgnoreFileSizeSignal();

// RunProgram: reads the command line `arguments` (program name first). --version is
// answered at once; --export runs without a window (RunExport); then the language;
// --help and usage errors are answered on the terminal in it (result 0, or 64 for an
// error). Otherwise platform note, button tables, toolkit, recovery copies, window
// classes, the windows of the files given (or one fresh one), the offer of the copies an
// earlier run left, shortcuts, message loop; then the memory balance report, the
// language is released and the result is 0. Ends the process early where loading the
// language does.
int RunProgram(const QStringList& arguments);
