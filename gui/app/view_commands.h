// The view of a main window: View > Zoom In, Zoom Out and True Scale. The view is the
// drawing widget's; it is never saved, and prints, copies and repeat tiles stay at true
// scale.
#pragma once

class MainWindow;

// ZoomWindow: `steps` zoom levels in (positive) or out, about the pointer when it is over
// the drawing, else about its middle.
void ZoomWindow(MainWindow& window, int steps);

// ShowTrueScale: true scale (0.1 mm a logical unit), the drawing's centre in the middle.
void ShowTrueScale(MainWindow& window);
