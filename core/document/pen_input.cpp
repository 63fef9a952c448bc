#include "core/document/pen_input.h"

#include "core/internal_check.h"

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
