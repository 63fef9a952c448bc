// The program's frame: the start-up steps in their fixed order, the message loop and the
// steps at the end. main() is RunProgram inside a QApplication.
#pragma once

// InstallFatalReports: the "Internal Error" and "Memory Leak" reports become message
// boxes (the core alone writes them to standard error).
void InstallFatalReports();

// InitialiseToolkit: what every window relies on: the core's repaint and beep reach the
// widgets, the windows' commands and menus reach the dispatcher, and only the window
// count ends the program. Both install their part into the seams table.
void InitialiseToolkit();

// RunMessageLoop: runs until the last main window is gone; returns its exit code.
int RunMessageLoop();

// RunProgram: language, platform note, button tables, toolkit, window classes, first
// window, shortcuts, message loop; then the memory balance report, the language is
// released and the result is 0. Ends the process early where loading the language does.
int RunProgram();
