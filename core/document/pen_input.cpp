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
    // Drawing anew after a clear gives up the strokes it kept: Undo now takes back the
    // new points, and then stops on the blank drawing as it always did.
    if (event == PenVertex || event == PenEndStroke) DropClearedStrokes(document);
    if (event == PenVertex) {
        AppendPoint(*last, NewStrokePoint(document, tracking));
        NoteLastStrokeChange(document);
    } else if (event == PenEndStroke) {
        last->next = NewStroke(document, tracking);
        document.lastStroke = last->next;
        const uint64_t from = document.finishedRevision;
        const uint64_t placedFrom = document.placedRevision;
        NoteChange(document);
        document.finishedChange = {FinishedStep::StrokeEnded, from, last, placedFrom};
    } else {
        NoteTrackingMove(document);
    }
}
