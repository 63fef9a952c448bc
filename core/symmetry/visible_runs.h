// Which part of a copy to draw at each shift: only the runs of its pieces that can show.
// A long stroke crossing the view in one piece is then drawn as that piece and its two
// neighbours, not as the whole stroke, at every shift where it shows.
//
// A run is cut only at a point whose pieces on both sides cannot show: the cap that ends
// the run there lies within the pen's reach of a piece that stays out of the padded view,
// so it paints no dot of it, and every dot in the view is painted as the whole copy would.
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

// RunsOfShowingPieces: the runs to draw when the pieces in `showing` (ascending) can show
// and the copy has `pieceCount` pieces: each showing piece with its neighbours, joined
// unless two pieces that cannot show lie between them.
void RunsOfShowingPieces(const std::vector<int32_t>& showing, int32_t pieceCount,
                         std::vector<PieceRun>& runs);

// ForEachShiftInterval: the shifts of `spans` (from VisiblePieceSpans, reordered here)
// by rows ascending and columns ascending within a row, grouped into intervals of equal
// runs; `visit` gets each interval and its runs, and returns false to stop.
void ForEachShiftInterval(
    std::vector<PieceSpan>& spans, int32_t pieceCount, RunSweep& sweep,
    const std::function<bool(const ShiftInterval&, const std::vector<PieceRun>&)>& visit);
