// The command dispatcher: every command id of the menu, the shortcuts and the two
// toolbars becomes an operation on the window that received it.
#pragma once

#include "core/command_ids.h"
#include "core/document/document.h"

class MainWindow;
class QMenu;
class QWidget;

// Options > Keep Drawing When the Group Changes, for every window: a group choice then
// redraws the strokes in the new group instead of clearing them. Off at start.
extern bool keepDrawingOnGroupChange;

// DispatchCommand: runs command `id` for `window` and its `document`; unknown ids do
// nothing.
void DispatchCommand(CommandId id, MainWindow& window, Document& document);

// ChooseBackground: the colour dialog, starting at the background colour; a confirmed
// choice becomes the background, a cancel changes nothing.
void ChooseBackground(MainWindow& window, Document& document);

// PrintDrawing: when the background is not white, asks whether to print it; then the
// print dialog on the process printer; then one page. Cancelling either prints nothing.
void PrintDrawing(QWidget* owner, Document& document);

// UpdateMenuChecks: called as a menu opens. The language menu (first item's id in the
// language range) is refilled; any other menu gets the check marks of the options, the
// notation and Keep Drawing When the Group Changes, and Redo is enabled only when there
// is something to redo.
void UpdateMenuChecks(QMenu* menu, const Document& document);
