// `vesk --export OUT DRAWING.vsk`: one drawing written as a picture file, straight from
// the document through the output layer: no window is made, and no display is needed.
// Every message box of the run is written to standard error instead.
#pragma once

#include <QSize>
#include <QString>

#include "gui/app/command_line.h"

// The exit code of an export that could not read its drawing or write its picture.
constexpr int ExportFailedExitCode = 1;

// The resolution an exported view is taken at, dots per inch.
constexpr double CommandLineViewDpi = 96.0;

// The view an export takes without --size, in pixels: about a new window's drawing area
// (which follows the fonts and the style), fixed, so the same command gives the same
// picture everywhere. The usage text of --size says so.
constexpr QSize DefaultExportView(800, 480);

// RunExport: loads the language, reads the drawing and writes the picture `request` asks for.
// Returns 0, ExportFailedExitCode after the message of the box the window would show, or
// UsageErrorExitCode for a PNG width the picture does not allow.
int RunExport(const QString& programName, const CommandLineRequest& request);
