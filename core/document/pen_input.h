// Pen input: mouse events at pixel positions become the strokes of a document.
#pragma once

#include <cstdint>

#include "core/document/document.h"

// Event codes; drawing files use the same numbers as point markers.
constexpr int32_t PenMove = 512;
constexpr int32_t PenVertex = 513;
constexpr int32_t PenEndStroke = 516;

// LogicalToDrawing: a logical point through `inverseBasis` into drawing space.
PointPair LogicalToDrawing(const Document& document, LogicalPoint logical);

// ApplyPenEvent: moves the tracking point to `position`; a vertex event then appends a
// new tracking point there, an end-stroke event a new stroke in the current style.
void ApplyPenEvent(PointPair position, Document& document, int32_t event);

// How a stroke ends without a right click.
enum class StrokeEnding : int32_t {
    // Where the pen is, as a right click there does (Enter).
    AtPen,
    // At its last placed point, without the piece that follows the pen (Esc, and a
    // double click, whose first click placed that point). A stroke left with a single
    // point goes, as an empty one does.
    AtLastPlacedPoint,
};

// EndStroke: ends the stroke under way; the next one starts where the pen is, in the
// current style. AtLastPlacedPoint does nothing to a stroke with no placed point.
void EndStroke(Document& document, StrokeEnding ending);
