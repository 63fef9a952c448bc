// The steps Undo and Redo take that the stroke lists do not hold themselves. A placed
// point is undone from the lists alone (the newest point goes); what it would take to
// bring it back, and every step that is not a placed point (a clear), is kept in a
// record of its own, in one of two lists per drawing, newest first.
#pragma once

#include <cstdint>

#include "core/document/geometry.h"
#include "core/document/stroke_style.h"

struct Stroke;

enum class EditStep : int32_t {
    // Redo list only: a placed point that Undo took back. Its position is `position`;
    // the stroke under way gets it back before its tracking point.
    PointPlaced,
    // Redo list only: the end of a stroke that Undo took back. The stroke under way gets
    // its last point back at `position`, and a stroke in `style` follows it.
    StrokeEnded,
    // Undo list: the strokes a clear (or a group choice) took off, in `strokes`; the
    // drawing they left is fresh. Redo list: that clear, to be made again (`strokes`
    // null).
    Cleared,
    // Either list: a change of the lattice; `basis` is the one Undo (or Redo) puts back,
    // and the one it replaces takes its place in the record.
    LatticeChanged,
};

struct EditRecord {
    EditStep step;
    // Undo list: the drawing's placedPoints when the step was taken. Undo takes the
    // record only once the drawing is back at that count; until then the points placed
    // after it go first.
    int64_t mark;
    PointPair position;
    StrokeStyle style;
    Basis basis;
    Stroke* strokes;
    EditRecord* next;  // the step taken before this one
};
