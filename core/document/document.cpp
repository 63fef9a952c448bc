#include "core/document/document.h"

#include "core/internal_check.h"
#include "core/memory_balance.h"

const char* const FileDialogFilter = "Vesk files (*.vsk)";
const char* const FileDialogDefaultExtension = "vsk";
const FileDialogDescription FileDialogTemplate = {nullptr, 0};

namespace {
DocumentSeams documentSeams = {nullptr, nullptr};
}  // namespace

void SetDocumentSeams(const DocumentSeams& seams) {
    documentSeams = seams;
}

void InvalidateDrawing(const Document& document) {
    if (documentSeams.invalidate != nullptr) documentSeams.invalidate(document.drawingWindow);
}

static void Beep() {
    if (documentSeams.beep != nullptr) documentSeams.beep();
}

// ---------------------------------------------------------------------------------------
// Lists
// ---------------------------------------------------------------------------------------

Stroke* LastStroke(const Document& document) {
    Stroke* stroke = document.strokes;
    while (stroke != nullptr && stroke->next != nullptr)
        stroke = stroke->next;
    return stroke;
}

StrokePoint* LastPoint(const Stroke& stroke) {
    StrokePoint* point = stroke.points;
    while (point != nullptr && point->next != nullptr)
        point = point->next;
    return point;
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
    const Stroke* first = document.strokes;
    return first != nullptr && first->next == nullptr && first->points != nullptr &&
           first->points->next == nullptr;
}

// ---------------------------------------------------------------------------------------
// Construction and release
// ---------------------------------------------------------------------------------------

Document* CreateDocument() {
    Document* document = NewCounted<Document>();
    InternalCheck(document != nullptr);
    document->familyShown = 0;
    document->groupIndex = 9;
    document->colourIndex = 0;
    document->curveKind = 8;
    document->widthIndex = 10;
    document->colourBySymmetry = 0;
    document->showGuide = 0;
    document->backgroundColour = White;
    document->strokes = NewStroke(*document, nullptr);
    document->basis[0] = 500;
    document->basis[1] = 0;
    document->basis[2] = 0;
    document->basis[3] = 500;
    document->inverseBasis[0] = 0.002;
    document->inverseBasis[1] = 0.0;
    document->inverseBasis[2] = 0.0;
    document->inverseBasis[3] = 0.002;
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
    stroke->colourIndex = document.colourIndex;
    stroke->curveKind = document.curveKind;
    stroke->widthIndex = document.widthIndex;
    stroke->points = NewStrokePoint(document, source);
    return stroke;
}

void FreeStroke(Stroke* stroke) {
    while (stroke->points != nullptr) {
        StrokePoint* head = stroke->points;
        stroke->points = head->next;
        FreeCounted(head);
    }
    FreeCounted(stroke);
}

void FreeAllStrokes(Document& document) {
    while (document.strokes != nullptr) {
        Stroke* head = document.strokes;
        document.strokes = head->next;
        FreeStroke(head);
    }
}

void DestroyDocument(Document* document) {
    FreeAllStrokes(*document);
    FreeCounted(document);
}

// ---------------------------------------------------------------------------------------
// Style, undo, clear
// ---------------------------------------------------------------------------------------

void SetColour(Document& document, int32_t colourIndex) {
    document.colourIndex = colourIndex;
    InternalCheck(document.strokes != nullptr);
    LastStroke(document)->colourIndex = colourIndex;
}

void SetCurveKind(Document& document, int32_t curveKind) {
    document.curveKind = curveKind;
    InternalCheck(document.strokes != nullptr);
    LastStroke(document)->curveKind = curveKind;
}

void SetWidth(Document& document, int32_t widthIndex) {
    document.widthIndex = widthIndex;
    InternalCheck(document.strokes != nullptr);
    LastStroke(document)->widthIndex = widthIndex;
}

void ClearDrawing(Document& document) {
    FreeAllStrokes(document);
    document.strokes = NewStroke(document, nullptr);
    InvalidateDrawing(document);
}

void Undo(Document& document) {
    InternalCheck(document.strokes != nullptr && document.strokes->points != nullptr);
    if (IsFreshDrawing(document)) {
        Beep();
        return;
    }

    // Find the last stroke, the one before it, and the tracking point with its predecessor.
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
    } else {
        last->points = nullptr;
    }
    FreeCounted(tracking);

    if (last->points == nullptr) {
        // The stroke held only its tracking point: it goes, and the one before reopens.
        InternalCheck(previousStroke != nullptr);
        previousStroke->next = nullptr;
        FreeCounted(last);
    }

    InternalCheck(document.strokes != nullptr);
    Stroke* reopened = LastStroke(document);
    InternalCheck(reopened->points != nullptr);
    StrokePoint* newTracking = LastPoint(*reopened);
    newTracking->x = x;
    newTracking->y = y;
    InvalidateDrawing(document);
}
