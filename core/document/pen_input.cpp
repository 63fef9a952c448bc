#include "core/document/pen_input.h"

#include "core/internal_check.h"
#include "core/memory_balance.h"

PointPair LogicalToDrawing(const Document& document, LogicalPoint logical) {
    const double* m = document.inverseBasis;
    const double x = static_cast<double>(logical.x);
    const double y = static_cast<double>(logical.y);
    return {x * m[0] + y * m[2], x * m[1] + y * m[3]};
}

void ApplyPenEvent(PointPair position, Document& document, int32_t event) {
    Stroke* last = LastStroke(document);
    InternalCheck(last != nullptr && last->next == nullptr);
    StrokePoint* tracking = LastPoint(*last);
    InternalCheck(tracking != nullptr && tracking->next == nullptr);
    tracking->x = position.x;
    tracking->y = position.y;
    if (event == PenVertex || event == PenEndStroke) DropStepsForNewPoint(document);
    if (event == PenVertex) {
        AppendPoint(*last, NewStrokePoint(document, tracking));
        ++document.placedPoints;
        NoteLastStrokeChange(document);
    } else if (event == PenEndStroke) {
        EndStrokeWith(document, NewStroke(document, tracking));
    } else {
        NoteTrackingMove(document);
    }
}

namespace {
// The stroke under way ends at the point before its tracking point, which goes on as
// the one point of the next stroke.
void EndAtLastPlacedPoint(Document& document) {
    Stroke* last = LastStroke(document);
    InternalCheck(last != nullptr && last->points != nullptr);
    StrokePoint* tracking = LastPoint(*last);
    if (last->points == tracking) return;  // nothing placed
    DropStepsForNewPoint(document);
    StrokePoint* placed = last->points;
    while (placed->next != tracking)
        placed = placed->next;
    if (placed == last->points) {
        // One placed point makes no stroke: it goes, and the stroke starts afresh.
        last->points = tracking;
        FreeCounted(placed);
        --document.placedPoints;
        NoteLastStrokeChange(document);
        return;
    }
    Stroke* next = NewCounted<Stroke>();
    InternalCheck(next != nullptr);
    placed->next = nullptr;
    last->lastPoint = placed;
    next->style = document.style;
    next->points = tracking;
    next->lastPoint = tracking;
    last->next = next;
    document.lastStroke = next;
    // Not a plain end of a stroke: the ended stroke lacks the piece to the pen that the
    // stroke under way showed, so nothing kept of it matches.
    NoteChange(document);
}
}  // namespace

void EndStroke(Document& document, StrokeEnding ending) {
    if (ending == StrokeEnding::AtLastPlacedPoint) {
        EndAtLastPlacedPoint(document);
        return;
    }
    const StrokePoint* tracking = LastPoint(*LastStroke(document));
    ApplyPenEvent({tracking->x, tracking->y}, document, PenEndStroke);
}
