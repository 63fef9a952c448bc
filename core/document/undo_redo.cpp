// Undo, Redo and Clear, and the two lists of steps they keep (edit_steps.h).
//
// A placed point is undone from the stroke lists alone; every other step Undo can take
// is a record on the undo list whose mark is the drawing's placedPoints when the step
// was taken, so that the points placed after it are taken back first. What Undo takes
// goes onto the redo list as a record that says how to bring it back; any new point,
// stroke, clear or loaded drawing drops that list.
#include "core/document/document.h"
#include "core/internal_check.h"
#include "core/memory_balance.h"
#include "core/seams.h"

#include <utility>

namespace {

void Beep() {
    if (const auto beep = CurrentCoreSeams().beep) beep();
}

EditRecord* NewRecord(EditStep step) {
    EditRecord* record = NewCounted<EditRecord>();
    if (record != nullptr) record->step = step;
    return record;
}

void Push(EditRecord*& list, EditRecord* record) {
    record->next = list;
    list = record;
}

EditRecord* Pop(EditRecord*& list) {
    EditRecord* record = list;
    list = record->next;
    record->next = nullptr;
    return record;
}

void FreeRecords(EditRecord*& list) {
    while (list != nullptr) {
        EditRecord* record = Pop(list);
        FreeStrokes(record->strokes);
        FreeCounted(record);
    }
}

// Frees the strokes a clear kept. A Cleared record and every record beneath it belong
// to a drawing that is gone.
void DropClearedStrokes(Document& document) {
    EditRecord** cut = &document.undoSteps;
    while (*cut != nullptr && (*cut)->step != EditStep::Cleared)
        cut = &(*cut)->next;
    FreeRecords(*cut);
}

// Keeps what Undo took for Redo. Without room on the heap for its record, Redo gives up
// altogether rather than skip a step.
void KeepForRedo(Document& document, EditRecord* record) {
    if (record == nullptr) {
        DropRedoSteps(document);
        return;
    }
    Push(document.redoSteps, record);
}

// Takes every stroke off into a Cleared record on the undo list (`record`, or a new
// one) and starts the drawing afresh in the current style. A fresh drawing has nothing
// to take off: its one point goes, and the undo list stays as it was.
void TakeStrokesOff(Document& document, EditRecord* record) {
    if (IsFreshDrawing(document)) {
        FreeCounted(record);
        FreeStrokes(document.strokes);
    } else {
        DropClearedStrokes(document);
        if (record == nullptr) record = NewRecord(EditStep::Cleared);
        if (record == nullptr) {
            FreeStrokes(document.strokes);  // no room to keep them: the clear stays
        } else {
            record->strokes = std::exchange(document.strokes, nullptr);
            record->mark = 0;  // the fresh drawing's placed points
            Push(document.undoSteps, record);
        }
    }
    document.strokes = nullptr;
    AdoptStrokes(document, NewStroke(document, nullptr));
}

// The basis of a lattice record and the drawing's change places. The points are those
// the drawing had when the record was made (the points placed since were taken back
// first, and a new point drops what could be redone), so either basis holds them.
void SwapBasis(Document& document, EditRecord& record) {
    const Basis now = BasisOf(document);
    SetBasis(document, record.basis);
    record.basis = now;
}

// The newest record of the undo list, taken back; it goes on to the redo list.
void UndoRecordedStep(Document& document) {
    EditRecord* record = Pop(document.undoSteps);
    switch (record->step) {
        case EditStep::Cleared:
            // The kept strokes replace the fresh drawing exactly as they were; the next
            // move of the pen puts the tracking point under the pointer again.
            FreeStrokes(document.strokes);
            AdoptStrokes(document, std::exchange(record->strokes, nullptr));
            break;
        case EditStep::LatticeChanged:
            SwapBasis(document, *record);
            break;
        case EditStep::PointPlaced:
        case EditStep::StrokeEnded:
            InternalCheck(false);  // kept on the redo list only
            break;
    }
    Push(document.redoSteps, record);
}

// Takes back the newest placed point: the tracking point goes, and the point before it
// (in the stroke before, when the tracking point was a stroke's only point) follows the
// pointer in its place.
void UndoPlacedPoint(Document& document) {
    Stroke* previousStroke = nullptr;
    Stroke* last = document.strokes;
    while (last->next != nullptr) {
        previousStroke = last;
        last = last->next;
    }
    InternalCheck(last->points != nullptr);
    StrokePoint* previousPoint = nullptr;
    StrokePoint* tracking = last->points;
    while (tracking->next != nullptr) {
        previousPoint = tracking;
        tracking = tracking->next;
    }
    const double x = tracking->x;
    const double y = tracking->y;

    if (previousPoint != nullptr) {
        previousPoint->next = nullptr;
        last->lastPoint = previousPoint;
    } else {
        last->points = nullptr;
        last->lastPoint = nullptr;
    }
    FreeCounted(tracking);

    const bool strokeGoes = last->points == nullptr;
    const StrokeStyle goneStyle = last->style;
    if (strokeGoes) {
        // The stroke held only its tracking point: it goes, and the one before reopens.
        InternalCheck(previousStroke != nullptr);
        previousStroke->next = nullptr;
        document.lastStroke = previousStroke;
        FreeCounted(last);
    }
    --document.placedPoints;

    Stroke* reopened = document.lastStroke;
    InternalCheck(reopened != nullptr && reopened->lastPoint != nullptr);
    StrokePoint* newTracking = reopened->lastPoint;
    EditRecord* record = NewRecord(strokeGoes ? EditStep::StrokeEnded : EditStep::PointPlaced);
    if (record != nullptr) {
        record->position = {newTracking->x, newTracking->y};
        record->style = goneStyle;
    }
    KeepForRedo(document, record);
    newTracking->x = x;
    newTracking->y = y;
    if (!strokeGoes) {
        NoteLastStrokeChange(document);
    } else {
        const FinishedChange before = document.finishedChange;
        NoteChange(document);
        // Reopening the stroke just ended takes the finished strokes back to before it.
        if (before.step == FinishedStep::StrokeEnded && before.stroke == reopened) {
            document.finishedChange = {FinishedStep::StrokeReopened, before.from, reopened,
                                       before.placedFrom};
        }
    }
}

// A placed point or the end of a stroke comes back at its position, as a click or a
// right click there would place it; the tracking point stays under the pointer.
void PlaceAgain(Document& document, const EditRecord& record) {
    Stroke* last = LastStroke(document);
    InternalCheck(last != nullptr && last->lastPoint != nullptr);
    StrokePoint* tracking = last->lastPoint;
    const StrokePoint pen = *tracking;
    tracking->x = record.position.x;
    tracking->y = record.position.y;
    if (record.step == EditStep::PointPlaced) {
        AppendPoint(*last, NewStrokePoint(document, &pen));
        ++document.placedPoints;
        NoteLastStrokeChange(document);
        return;
    }
    Stroke* next = NewStroke(document, &pen);
    next->style = record.style;  // as it was when Undo took it, whatever is chosen now
    EndStrokeWith(document, next);
}

}  // namespace

void Undo(Document& document) {
    InternalCheck(document.strokes != nullptr && document.strokes->points != nullptr);
    if (document.undoSteps != nullptr && document.undoSteps->mark == document.placedPoints) {
        UndoRecordedStep(document);
    } else if (IsFreshDrawing(document)) {
        Beep();
        return;
    } else {
        UndoPlacedPoint(document);
    }
    InvalidateDrawing(document);
}

void Redo(Document& document) {
    if (document.redoSteps == nullptr) {
        Beep();
        return;
    }
    EditRecord* record = Pop(document.redoSteps);
    switch (record->step) {
        case EditStep::PointPlaced:
        case EditStep::StrokeEnded:
            PlaceAgain(document, *record);
            FreeCounted(record);
            break;
        case EditStep::Cleared:
            TakeStrokesOff(document, record);
            break;
        case EditStep::LatticeChanged:
            SwapBasis(document, *record);
            record->mark = document.placedPoints;
            Push(document.undoSteps, record);
            break;
    }
    InvalidateDrawing(document);
}

bool CanRedo(const Document& document) {
    return document.redoSteps != nullptr;
}

void ClearDrawing(Document& document) {
    DropRedoSteps(document);
    TakeStrokesOff(document, nullptr);
    InvalidateDrawing(document);
}

void DropRedoSteps(Document& document) {
    FreeRecords(document.redoSteps);
}

void DropStepsForNewPoint(Document& document) {
    DropRedoSteps(document);
    DropClearedStrokes(document);
}

void DropEditSteps(Document& document) {
    FreeRecords(document.undoSteps);
    FreeRecords(document.redoSteps);
}

void ChangeBasis(Document& document, const Basis& basis) {
    if (basis == BasisOf(document)) return;
    const Basis before = BasisOf(document);
    SetBasis(document, basis);
    RecordBasisChange(document, before);
}

void RecordBasisChange(Document& document, const Basis& before) {
    if (before == BasisOf(document)) return;
    DropRedoSteps(document);
    if (EditRecord* record = NewRecord(EditStep::LatticeChanged); record != nullptr) {
        record->basis = before;
        record->mark = document.placedPoints;
        Push(document.undoSteps, record);
    }  // without room for the record the change stays, as one Undo cannot take back
}

void ForgetLatticeSteps(Document& document) {
    for (EditRecord** list : {&document.undoSteps, &document.redoSteps}) {
        EditRecord** at = list;
        while (*at != nullptr) {
            if ((*at)->step != EditStep::LatticeChanged) {
                at = &(*at)->next;
                continue;
            }
            EditRecord* gone = *at;
            *at = gone->next;
            FreeCounted(gone);
        }
    }
}
