#include "gui/app/drawing_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/document/pen_input.h"
#include "gui/app/window_resources.h"
#include "gui/platform/widget_mapping.h"

DrawingWidget::DrawingWidget(QWidget* parent, Document& shown)
    : QWidget(parent), document(shown), drag(*this, shown, [this](QPoint pixel, int32_t penEvent) {
          HandlePenEvent(*this, pixel.x(), pixel.y(), penEvent);
      }) {
    // Every pixel comes from the scene pass, so nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);  // the pen follows the mouse with no button held
    setCursor(DrawingCursor());
    // The picture is never mirrored, whatever the reading order of the language.
    setLayoutDirection(Qt::LeftToRight);
    restTimer.setSingleShot(true);
    restTimer.setInterval(150);
    connect(&restTimer, &QTimer::timeout, this, [this] { update(); });
}

void DrawingWidget::penMoved() {
    scenePicture.PenMoved();
    restTimer.start();
}

void DrawingWidget::paintEvent(QPaintEvent*) {
    PaintDrawingWindow(*this);
}

void DrawingWidget::mouseMoveEvent(QMouseEvent* event) {
    bool over = false;
    const QPoint pixel = PixelOf(event, over);
    if (over) drag.Move(pixel);
}

void DrawingWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        bool over = false;
        const QPoint pixel = PixelOf(event, over);
        if (over) drag.Press(pixel);
    } else if (event->button() == Qt::RightButton) {
        forward(event, PenEndStroke);
    } else {
        QWidget::mousePressEvent(event);
    }
}

void DrawingWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    bool over = false;
    const QPoint pixel = PixelOf(event, over);
    drag.Release(pixel, over);
}

void DrawingWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);  // as a second press
        return;
    }
    drag.Interrupt();
    EndStroke(document, StrokeEnding::AtLastPlacedPoint);
    InvalidateDrawing(document);
}

QPoint DrawingWidget::PixelOf(const QMouseEvent* event, bool& over) const {
    const QPoint pixel = event->position().toPoint();
    over = rect().contains(pixel);
    return pixel;
}

void DrawingWidget::forward(QMouseEvent* event, int32_t penEvent) {
    bool over = false;
    const QPoint pixel = PixelOf(event, over);
    if (over) HandlePenEvent(*this, pixel.x(), pixel.y(), penEvent);
}

void PaintDrawingWindow(DrawingWidget& widget) {
    QPainter painter(&widget);
    widget.picture().Paint(painter, widget, widget.drawing());
}

bool HandleStrokeKey(Document& document, int key) {
    StrokeEnding ending{};
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            ending = StrokeEnding::AtPen;
            break;
        case Qt::Key_Escape:
            ending = StrokeEnding::AtLastPlacedPoint;
            break;
        default:
            return false;
    }
    EndStroke(document, ending);
    InvalidateDrawing(document);
    return true;
}

void HandlePenEvent(DrawingWidget& widget, int clientX, int clientY, int32_t event) {
    Document& document = widget.drawing();
    const LogicalPoint logical =
        WidgetPointToLogical(widget, TrueScaleView, QPoint(clientX, clientY));
    ApplyPenEvent(LogicalToDrawing(document, logical), document, event);
    if (event == PenMove) widget.penMoved();
    InvalidateDrawing(document);
}
