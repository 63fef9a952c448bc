/*
 * Reads the widget's size and logical dpi afresh at each call, keeping nothing.
 */
#include "gui/platform/widget_mapping.h"

#include <QWidget>

#include "core/document/device_mapping.h"

// Right and bottom lie one past the last pixel.
DeviceRect ClientRectOf(const QWidget& widget) {
    return {0, 0, widget.width(), widget.height()};
}

LogicalPoint WidgetPointToLogical(const QWidget& widget, const ViewTransform& view, QPoint pixel) {
    return ClientToLogical(widget.width(), widget.height(), widget.logicalDpiX(),
                           widget.logicalDpiY(), view, {pixel.x(), pixel.y()});
}
