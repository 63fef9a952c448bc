// The drawing widget as a rendering target: its client rectangle and the conversion of
// its pixels to logical units. Painting and pen input both go through here, with the
// widget's own logical resolution, so the tracking point stays under the cursor.
#pragma once

#include <QPoint>

#include "core/document/device_mapping.h"
#include "core/document/geometry.h"

class QWidget;

// ClientRectOf: (0, 0, width, height) of the widget.
DeviceRect ClientRectOf(const QWidget& widget);

// WidgetPointToLogical: a pixel of the widget in logical units of the mapping that the
// renderer sets up for the same widget seen through `view`.
LogicalPoint WidgetPointToLogical(const QWidget& widget, const ViewTransform& view, QPoint pixel);
