// The zoom of a main window's view, shown at the end of its status bar.
#pragma once

#include <QString>

class DrawingWidget;
class QMainWindow;

// ZoomText: the zoom as the status bar shows it, "Zoom 150%" in the loaded language.
QString ZoomText(double zoom);

// InstallZoomIndicator: the zoom of `drawing`'s view in the status bar of `window`,
// following it.
void InstallZoomIndicator(QMainWindow& window, const DrawingWidget& drawing);

// RefreshZoomIndicator: the indicator's text read again (a language switch).
void RefreshZoomIndicator(QMainWindow& window, const DrawingWidget& drawing);

// ZoomIndicatorOf: what the indicator of `window` shows; empty without one.
QString ZoomIndicatorOf(const QMainWindow& window);
