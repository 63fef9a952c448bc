/*
 * Passes zoom steps and true scale requests from a window to its drawing widget.
 */
#include "gui/app/view_commands.h"

#include "gui/app/drawing_widget.h"
#include "gui/app/main_window.h"

void ZoomWindow(MainWindow& window, int steps) {
    window.drawingWidget()->zoomByAtPointer(steps);
}

void ShowTrueScale(MainWindow& window) {
    window.drawingWidget()->showTrueScale();
}
