// `vesk --export OUT DRAWING.vsk`: one drawing written as a picture file with no window
// on the screen. Every message box of the run is written to standard error instead.
#pragma once

#include <QSize>
#include <QString>

#include "gui/app/command_line.h"

// The exit code of an export that could not read its drawing or write its picture.
constexpr int ExportFailedExitCode = 1;

// The resolution an exported view is taken at, dots per inch.
constexpr double CommandLineViewDpi = 96.0;

// NewWindowDrawingSize: the drawing area of a new main window, in pixels; the window is
// laid out but never shown on the screen.
QSize NewWindowDrawingSize();

// RunExport: loads the language, reads the drawing and writes the picture `request` asks for.
// Returns 0, ExportFailedExitCode after the message of the box the window would show, or
// UsageErrorExitCode for a PNG width the picture does not allow.
int RunExport(const QString& programName, const CommandLineRequest& request);
