/*
 * Each mouse event goes through Run, which asks PlanDrag for an action and the next state, then
 * carries the action out through penEvent and the freehand path. Positions held before the drag is
 * long enough are replayed by Follow once it is.
 */
#include "gui/app/freehand_drag.h"

#include <QApplication>
#include <QWidget>
#include <utility>

#include "core/document/pen_input.h"

namespace {
constexpr double HalfPixel = 0.5;
}  // namespace

// Widget and document are kept by reference, so both must outlive this object.
FreehandDrag::FreehandDrag(const QWidget& drawingWidget, Document& drawing, PenEvents pen)
    : widget(drawingWidget), document(drawing), penEvent(std::move(pen)) {}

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

// Only the next state is taken from the plan; its action is ignored, so no pen event is sent.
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
            penEvent(pixel, PenMove);
            break;
        case DragAction::PlacePoint:
            penEvent(pixel, PenVertex);
            break;
        case DragAction::PlacePathStart:
            penEvent(pixel, PenVertex);
            StartFreehandPath(path,
                              {static_cast<double>(pixel.x()), static_cast<double>(pixel.y())});
            pressPixel = pixel;
            lastPixel = pixel;
            heldSamples.clear();
            break;
        case DragAction::HoldSample:
            // The press may still turn out to be a click, so the position is kept and no point is
            // placed yet.
            heldSamples.append(pixel);
            penEvent(pixel, PenMove);
            break;
        case DragAction::FollowPath:
            Follow(pixel);
            penEvent(pixel, PenMove);
            break;
        case DragAction::EndAtRelease:
            // Follow goes first, so the path's remaining points are placed before the stroke ends.
            Follow(pixel);
            penEvent(pixel, PenEndStroke);
            break;
    }
    state = plan.next;
    // Read after the action, since the pen events above may change the revision themselves; an
    // older value would make the next event interrupt the drag.
    lastRevision = document.revision;
}

void FreehandDrag::Follow(QPoint pixel) {
    heldSamples.append(pixel);
    const double tolerance = Tolerance();
    for (const QPoint sample : std::as_const(heldSamples)) {
        // One sample may place several points, up to this array's size.
        PointPair placed[FreehandMostPlaced];
        const int32_t count = FollowFreehandPath(
            path, {static_cast<double>(sample.x()), static_cast<double>(sample.y())}, tolerance,
            placed);
        for (int32_t i = 0; i < count; ++i) {
            penEvent(QPoint(qRound(placed[i].x), qRound(placed[i].y)), PenVertex);
        }
    }
    heldSamples.clear();
    lastPixel = pixel;
}

// The distance is across plus down: with a start distance of 10, a move of 6 and 4 already counts.
bool FreehandDrag::BeyondDragDistance(QPoint pixel) const {
    return (pixel - pressPixel).manhattanLength() >= QApplication::startDragDistance();
}

// A device pixel ratio of 1 gives 1.0, and a ratio of 2 gives 0.75.
double FreehandDrag::Tolerance() const {
    return HalfPixel / widget.devicePixelRatioF() + HalfPixel;
}
