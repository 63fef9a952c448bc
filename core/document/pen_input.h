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
