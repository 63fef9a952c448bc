// Grabbing the drawing widget once its picture is exact: a whole base is painted beside
// the window, so a grab right after a change may still show the last picture.
#pragma once

#include <QImage>

#include "core/document/document.h"

class DrawingWidget;

// GrabAtRest: the widget's picture (RGB32) from a paint made while its kept picture is
// exactly that of `document` and that does not leave the exact picture of the stroke under
// way to be painted beside the window. The first grab is taken as it comes when it already is (so
// a frame that follows the pen stays one); otherwise the event loop runs, grabbing,
// until one is. A test failure when that never happens.
QImage GrabAtRest(DrawingWidget& widget, const Document& document);
