// Which part of a copy to draw at each shift: only the runs of its pieces that can show.
// A long stroke crossing the view in one piece is then drawn as that one piece, not as
// the whole stroke, at every shift where it shows.
//
// A run ends where a piece that cannot show begins. The point there is an end of that
// piece, so it lies outside the view by more than the pen's reach, and so does the cap
// that ends the run in place of the join: every dot in the view is painted as the whole
// copy would paint it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/symmetry/visible_shifts.h"

// Pieces firstPiece..lastPiece of a copy, both included.
struct PieceRun {
    int32_t firstPiece;
    int32_t lastPiece;
};

// The columns first..last of one row of shifts, all of which draw the same runs.
struct ShiftInterval {
    int32_t row;
    int32_t first;
    int32_t last;
};

// Working lists of the sweep, kept between copies so they are not made again.
struct RunSweep {
    struct Event {
        int64_t column;
        int32_t piece;
        bool starts;
    };
    std::vector<Event> events;
    std::vector<int32_t> showing;  // pieces that can show at the current column, ascending
    std::vector<PieceRun> runs;
};

// RunsOfShowingPieces: the runs to draw when the pieces in `showing` (ascending) can
// show: each stretch of consecutive showing pieces.
void RunsOfShowingPieces(const std::vector<int32_t>& showing, std::vector<PieceRun>& runs);

// ForEachShiftInterval: the shifts of `spans` (from VisiblePieceSpans, reordered here)
// by rows ascending and columns ascending within a row, grouped into intervals of equal
// runs; `visit` gets each interval and its runs, and returns false to stop.
void ForEachShiftInterval(
    std::vector<PieceSpan>& spans, RunSweep& sweep,
    const std::function<bool(const ShiftInterval&, const std::vector<PieceRun>&)>& visit);
