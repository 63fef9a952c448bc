// Which lattice shifts of one copy can show: found piece by piece (a segment of a
// polyline, or a cubic piece with its control points, whose convex hull holds the
// curve), so that a long stroke costs the length of its path in the view, not the area
// of its bounding box. A shift is kept when some piece, widened by `pad`, meets the
// view; the rest could not paint a dot.
#pragma once

#include <cstdint>
#include <vector>

#include "core/document/geometry.h"

// The shifts i*step1 + j*step2 for i in [first, last] on row j.
struct ShiftSpan {
    int32_t row;
    int32_t first;
    int32_t last;
};

// The translations of a frieze or wallpaper group in logical units; step2 is (0, 0) for
// a frieze, whose copies repeat along one row.
struct LatticeSteps {
    int32_t step1;  // horizontal period
    int32_t step2x;
    int32_t step2y;  // positive for a wallpaper group, 0 for a frieze
};

// The shifts at which one piece (segment or cubic piece, by its index in the copy) can
// show: i*step1 + j*step2 for i in [first, last] on row j.
struct PieceSpan {
    int32_t row;
    int32_t first;
    int32_t last;
    int32_t piece;
};

// PieceCount: the pieces of a copy of `count` points: segments of a polyline, or cubic
// pieces after the start point when `curves` is true.
int32_t PieceCount(int32_t count, bool curves);

// VisiblePieceSpans: per piece of the copy in `points` (as for VisibleShiftSpans), the
// spans of shifts at which it, widened by `pad`, meets `view`; at most one per piece and
// row, in no particular order. `spans` is reused between calls.
void VisiblePieceSpans(const LogicalPoint* points, int32_t count, bool curves,
                       const LatticeSteps& steps, const LogicalRect& view, int32_t pad,
                       std::vector<PieceSpan>& spans);

// VisibleShiftSpans: the spans of shifts at which some piece of the copy in `points`
// (a polyline when `curves` is false, else a start point and three per cubic piece),
// widened by `pad` logical units on every side, meets `view`. Rows ascending, spans
// within a row ascending and disjoint: the order the tiling draws in. `spans` is
// reused between calls.
void VisibleShiftSpans(const LogicalPoint* points, int32_t count, bool curves,
                       const LatticeSteps& steps, const LogicalRect& view, int32_t pad,
                       std::vector<ShiftSpan>& spans);
