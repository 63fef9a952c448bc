/*
 * Keeps a document's strokes as linked lists of points, together with what is cached about them:
 * the tail pointers, the count of placed points and the revision counters. A change to a list has
 * to keep these in step, since LastStroke and LastPoint return the tails without a search. Three
 * nested note functions count changes, from a mere tracking move up to a change of the finished
 * strokes, and callers pick the narrowest that fits. Creation and release go through NewCounted
 * and FreeCounted, with each stroke owning its points.
 */
#include "core/document/document.h"

#include "core/internal_check.h"
#include "core/memory_balance.h"
#include "core/seams.h"

const char* const FileDialogFilter = "Vesk files (*.vsk)";
const char* const FileDialogDefaultExtension = "vsk";
const FileDialogDescription FileDialogTemplate = {nullptr, 0};

void InvalidateDrawing(const Document& document) {
    // With no repaint function installed the request is dropped, and the calling operation still
    // completes.
    if (const auto invalidate = CurrentCoreSeams().invalidateDrawing) {
        invalidate(document.drawingWindow);
    }
}

// ---------------------------------------------------------------------------------------
// Lists
// ---------------------------------------------------------------------------------------

Stroke* LastStroke(const Document& document) {
    return document.lastStroke;
}

StrokePoint* LastPoint(const Stroke& stroke) {
    return stroke.lastPoint;
}

// Moves only the stroke's own tail. Counting the placed point and noting the change are left to
// the caller, and `point` must have a null next to be a proper tail.
void AppendPoint(Stroke& stroke, StrokePoint* point) {
    InternalCheck(stroke.lastPoint != nullptr && point != nullptr);
    stroke.lastPoint->next = point;
    stroke.lastPoint = point;
}

void AdoptStrokes(Document& document, Stroke* strokes) {
    InternalCheck(strokes != nullptr);
    document.strokes = strokes;
    int64_t points = 0;
    Stroke* last = strokes;
    for (Stroke* stroke = strokes; stroke != nullptr; stroke = stroke->next) {
        points += CountPoints(*stroke);
        last = stroke;
    }
    document.lastStroke = last;
    // The first point of the drawing cannot be undone, so it is left out: strokes of 3 and 2
    // points give 4 placed points.
    document.placedPoints = points - 1;
    NoteChange(document);
}

void EndStrokeWith(Document& document, Stroke* next) {
    Stroke* ended = document.lastStroke;
    InternalCheck(ended != nullptr && next != nullptr && ended->next == nullptr);
    ended->next = next;
    document.lastStroke = next;
    ++document.placedPoints;
    // Both revisions are read before NoteChange raises them, and finishedChange is written after
    // it, because NoteChange resets that record to Other. If finishedRevision was 7, it is now 8
    // and the record says from 7.
    const uint64_t from = document.finishedRevision;
    const uint64_t placedFrom = document.placedRevision;
    NoteChange(document);
    document.finishedChange = {FinishedStep::StrokeEnded, from, ended, placedFrom};
}

// Raises all three counters through the chain of calls, and forgets the last followable step, so a
// kept picture of the finished strokes has to be drawn anew.
void NoteChange(Document& document) {
    NoteLastStrokeChange(document);
    ++document.finishedRevision;
    document.finishedChange = {FinishedStep::Other, 0, nullptr, 0};
}

void NoteLastStrokeChange(Document& document) {
    NoteTrackingMove(document);
    ++document.placedRevision;
}

void NoteTrackingMove(Document& document) {
    ++document.revision;
}

int32_t CountPoints(const Stroke& stroke) {
    int32_t count = 0;
    for (const StrokePoint* p = stroke.points; p != nullptr; p = p->next)
        ++count;
    return count;
}

int32_t CountStrokes(const Document& document) {
    int32_t count = 0;
    for (const Stroke* s = document.strokes; s != nullptr; s = s->next)
        ++count;
    return count;
}

bool IsFreshDrawing(const Document& document) {
    // Looks at no more than two strokes and two points, so the test costs the same on a heavy
    // drawing, unlike comparing counts.
    const Stroke* first = document.strokes;
    return first != nullptr && first->next == nullptr && first->points != nullptr &&
           first->points->next == nullptr;
}

Basis BasisOf(const DrawingSettings& settings) {
    const int32_t* b = settings.basis;
    return {b[0], b[1], b[2], b[3]};
}

void InverseOfBasis(const int32_t basis[4], double inverse[4]) {
    InternalCheck(basis[1] == 0);
    // With m01 zero the determinant is just the diagonal product, and neither factor may be zero.
    // It is taken in double because the int32_t product could overflow. For the standard basis it
    // is 250000, so both diagonal entries of the inverse are 500 / 250000 = 0.002.
    const double determinant = static_cast<double>(basis[0]) * basis[3];
    inverse[0] = basis[3] / determinant;
    inverse[1] = 0.0;
    inverse[2] = -basis[2] / determinant;
    inverse[3] = basis[0] / determinant;
}

void SetBasis(Document& document, const Basis& basis) {
    document.basis[0] = basis.m00;
    document.basis[1] = basis.m01;
    document.basis[2] = basis.m10;
    document.basis[3] = basis.m11;
    // The inverse is renewed before the change is noted and the repaint requested, so that neither
    // can expose a basis paired with the old inverse.
    InverseOfBasis(document.basis, document.inverseBasis);
    NoteChange(document);
    InvalidateDrawing(document);
}

// ---------------------------------------------------------------------------------------
// Construction and release
// ---------------------------------------------------------------------------------------

Document* CreateDocument() {
    Document* document = NewCounted<Document>();
    InternalCheck(document != nullptr);
    document->familyShown = WallpaperButtons;
    document->groupIndex = InitialGroup;
    document->style = InitialStyle;
    document->colourBySymmetry = 0;
    document->showGuide = 0;
    document->backgroundColour = White;
    document->drawingMode = InitialDrawingMode;
    // NewStroke copies the document's style, so the style has to be set before this.
    document->strokes = NewStroke(*document, nullptr);
    document->lastStroke = document->strokes;
    // Written directly instead of through SetBasis, which would count a change and ask for a
    // repaint of a drawing still being built.
    document->basis[0] = StandardBasis.m00;
    document->basis[1] = StandardBasis.m01;
    document->basis[2] = StandardBasis.m10;
    document->basis[3] = StandardBasis.m11;
    InverseOfBasis(document->basis, document->inverseBasis);
    document->fileDialog = FileDialogTemplate;
    return document;
}

StrokePoint* NewStrokePoint(const Document& /*document*/, const StrokePoint* source) {
    StrokePoint* point = NewCounted<StrokePoint>();
    InternalCheck(point != nullptr);
    if (source != nullptr) {
        point->x = source->x;
        point->y = source->y;
    }
    return point;
}

Stroke* NewStroke(const Document& document, const StrokePoint* source) {
    Stroke* stroke = NewCounted<Stroke>();
    InternalCheck(stroke != nullptr);
    stroke->style = document.style;
    stroke->points = NewStrokePoint(document, source);
    stroke->lastPoint = stroke->points;
    return stroke;
}

// Does not follow stroke->next: a caller walking a list must read it beforehand, as FreeStrokes
// does.
void FreeStroke(Stroke* stroke) {
    while (stroke->points != nullptr) {
        StrokePoint* head = stroke->points;
        stroke->points = head->next;
        FreeCounted(head);
    }
    FreeCounted(stroke);
}

// Advancing the caller's own pointer leaves it null at the end. A document's lastStroke is not
// touched and would dangle until the caller resets it.
void FreeStrokes(Stroke*& strokes) {
    while (strokes != nullptr) {
        Stroke* head = strokes;
        strokes = head->next;
        FreeStroke(head);
    }
}

void DestroyDocument(Document* document) {
    FreeStrokes(document->strokes);
    // The undo and redo records hang from the document, so they must go before it is freed.
    DropEditSteps(*document);
    document->lastStroke = nullptr;
    FreeCounted(document);
}

// ---------------------------------------------------------------------------------------
// Style
// ---------------------------------------------------------------------------------------

namespace {
// The stroke under way always wears the document's style.
void RestyleLastStroke(Document& document) {
    InternalCheck(document.lastStroke != nullptr);
    document.lastStroke->style = document.style;
    // Leaves finishedRevision alone, so a kept picture of the finished strokes still matches after
    // a restyle. No repaint is requested here.
    NoteLastStrokeChange(document);
}
}  // namespace

void SetColour(Document& document, int32_t colourIndex) {
    document.style.colourIndex = colourIndex;
    RestyleLastStroke(document);
}

void SetCurveKind(Document& document, CurveKind curveKind) {
    document.style.curveKind = curveKind;
    RestyleLastStroke(document);
}

void SetWidth(Document& document, int32_t widthIndex) {
    document.style.widthIndex = widthIndex;
    RestyleLastStroke(document);
}

// Changes no stroke and no saved setting, so no revision is raised.
void SetDrawingMode(Document& document, DrawingMode mode) {
    document.drawingMode = mode;
}
