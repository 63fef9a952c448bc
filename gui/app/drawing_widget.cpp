#include "gui/app/drawing_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/document/pen_input.h"
#include "core/render/scene.h"
#include "gui/app/window_resources.h"
#include "gui/platform/painter_surface.h"
#include "gui/platform/widget_mapping.h"

DrawingWidget::DrawingWidget(QWidget* parent, Document& drawing)
    : QWidget(parent), document(drawing) {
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
    PaintDrawingWindow(document);
}

void DrawingWidget::mouseMoveEvent(QMouseEvent* event) {
    forward(event, PenMove);
}

void DrawingWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        forward(event, PenVertex);
    } else if (event->button() == Qt::RightButton) {
        forward(event, PenEndStroke);
    } else {
        QWidget::mousePressEvent(event);
    }
}

void DrawingWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);  // as a second press
        return;
    }
    EndStroke(document, StrokeEnding::AtLastPlacedPoint);
    InvalidateDrawing(document);
}

void DrawingWidget::forward(QMouseEvent* event, int32_t penEvent) {
    const QPoint pixel = event->position().toPoint();
    // Qt keeps sending moves outside the widget while a button is held; the pen only
    // follows the mouse over the drawing, so the tracking point stays where it left.
    if (!rect().contains(pixel)) return;
    HandlePenEvent(document, pixel.x(), pixel.y(), penEvent);
}

void PaintDrawingWindow(const Document& document) {
    auto* widget = static_cast<QWidget*>(document.drawingWindow);
    QPainter painter(widget);
    if (auto* drawing = qobject_cast<DrawingWidget*>(widget); drawing != nullptr) {
        drawing->picture().Paint(painter, *widget, document);
        return;
    }
    PainterSurface surface(painter, widget->logicalDpiX(), widget->logicalDpiY());
    RenderPass pass{};
    RenderScene(surface, ClientRectOf(*widget), document, pass);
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

void HandlePenEvent(Document& document, int clientX, int clientY, int32_t event) {
    const auto* widget = static_cast<const QWidget*>(document.drawingWindow);
    const LogicalPoint logical =
        WidgetPointToLogical(*widget, TrueScaleView, QPoint(clientX, clientY));
    ApplyPenEvent(LogicalToDrawing(document, logical), document, event);
    if (event == PenMove) {
        if (auto* drawing =
                qobject_cast<DrawingWidget*>(static_cast<QWidget*>(document.drawingWindow));
            drawing != nullptr) {
            drawing->penMoved();
        }
    }
    InvalidateDrawing(document);
}
