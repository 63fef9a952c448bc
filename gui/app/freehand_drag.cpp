#include "gui/app/freehand_drag.h"

#include <QApplication>
#include <QWidget>

#include "core/document/pen_input.h"
#include "gui/app/drawing_widget.h"

namespace {
constexpr double HalfPixel = 0.5;
}  // namespace

FreehandDrag::FreehandDrag(DrawingWidget& drawingWidget, Document& drawing)
    : widget(drawingWidget), document(drawing) {}

void FreehandDrag::Press(QPoint pixel) {
    Run(DragEvent::Press, pixel);
}

void FreehandDrag::Move(QPoint pixel) {
    Run(DragEvent::Move, pixel);
}

void FreehandDrag::Release(QPoint pixel, bool over) {
    // Off the widget the pen stayed where it left it: the path ends there.
    Run(DragEvent::Release, over || state == DragState::Idle ? pixel : lastPixel);
}

void FreehandDrag::Interrupt() {
    state = PlanDrag(state, DragEvent::Interrupted, document.drawingMode, false).next;
    heldSamples.clear();
}

void FreehandDrag::Run(DragEvent event, QPoint pixel) {
    // A change made meanwhile by anything else (Undo, a key) ends the path: its last
    // point may be gone.
    if (state != DragState::Idle && document.revision != lastRevision) Interrupt();
    const DragPlan plan = PlanDrag(state, event, document.drawingMode, BeyondDragDistance(pixel));
    switch (plan.action) {
        case DragAction::Nothing:
            break;
        case DragAction::MovePen:
            HandlePenEvent(widget, pixel.x(), pixel.y(), PenMove);
            break;
        case DragAction::PlacePoint:
            HandlePenEvent(widget, pixel.x(), pixel.y(), PenVertex);
            break;
        case DragAction::PlacePathStart:
            HandlePenEvent(widget, pixel.x(), pixel.y(), PenVertex);
            StartFreehandPath(path,
                              {static_cast<double>(pixel.x()), static_cast<double>(pixel.y())});
            pressPixel = pixel;
            lastPixel = pixel;
            heldSamples.clear();
            break;
        case DragAction::HoldSample:
            heldSamples.append(pixel);
            HandlePenEvent(widget, pixel.x(), pixel.y(), PenMove);
            break;
        case DragAction::FollowPath:
            Follow(pixel);
            HandlePenEvent(widget, pixel.x(), pixel.y(), PenMove);
            break;
        case DragAction::EndAtRelease:
            Follow(pixel);
            HandlePenEvent(widget, pixel.x(), pixel.y(), PenEndStroke);
            break;
    }
    state = plan.next;
    lastRevision = document.revision;
}

void FreehandDrag::Follow(QPoint pixel) {
    heldSamples.append(pixel);
    const double tolerance = Tolerance();
    for (const QPoint sample : std::as_const(heldSamples)) {
        PointPair placed[FreehandMostPlaced];
        const int32_t count = FollowFreehandPath(
            path, {static_cast<double>(sample.x()), static_cast<double>(sample.y())}, tolerance,
            placed);
        for (int32_t i = 0; i < count; ++i) {
            HandlePenEvent(widget, qRound(placed[i].x), qRound(placed[i].y), PenVertex);
        }
    }
    heldSamples.clear();
    lastPixel = pixel;
}

bool FreehandDrag::BeyondDragDistance(QPoint pixel) const {
    return (pixel - pressPixel).manhattanLength() >= QApplication::startDragDistance();
}

double FreehandDrag::Tolerance() const {
    return HalfPixel / widget.devicePixelRatioF() + HalfPixel;
}
