/*
 * Turns the column spans of single pieces into intervals of shifts that draw the same runs. Each
 * row is swept on its own: spans become start and end events, sorted by column and replayed on the
 * list of showing pieces, which cannot change between two event columns. The lists in RunSweep are
 * overwritten as the sweep goes on, so a visitor must use its runs before returning.
 */
#include "core/symmetry/visible_runs.h"

#include <algorithm>

namespace {

// Applies the events of `sweep` from `next` at one column; returns the index after them.
size_t ApplyColumnEvents(RunSweep& sweep, size_t next) {
    const int64_t column = sweep.events[next].column;
    std::vector<int32_t>& showing = sweep.showing;
    for (; next < sweep.events.size() && sweep.events[next].column == column; ++next) {
        const RunSweep::Event& event = sweep.events[next];
        // Inserting at the lower bound keeps `showing` ascending, which the building of runs
        // relies on.
        const auto at = std::lower_bound(showing.begin(), showing.end(), event.piece);
        if (event.starts) {
            showing.insert(at, event.piece);
        } else if (at != showing.end() && *at == event.piece) {
            showing.erase(at);
        }
    }
    return next;
}

// The shifts of one row, spans [from, to) of `spans`; false when `visit` stopped.
bool SweepRow(
    const std::vector<PieceSpan>& spans, size_t from, size_t to, RunSweep& sweep,
    const std::function<bool(const ShiftInterval&, const std::vector<PieceRun>&)>& visit) {
    sweep.events.clear();
    for (size_t k = from; k < to; ++k) {
        sweep.events.push_back({spans[k].first, spans[k].piece, true});
        // The end event sits one column past the span, widened first because `last` can be
        // INT32_MAX.
        sweep.events.push_back({static_cast<int64_t>(spans[k].last) + 1, spans[k].piece, false});
    }
    // Ends before starts at one column, so a piece whose span ends where another of its
    // own begins is never lost.
    std::sort(sweep.events.begin(), sweep.events.end(),
              [](const RunSweep::Event& a, const RunSweep::Event& b) {
                  return a.column != b.column ? a.column < b.column : a.starts < b.starts;
              });
    sweep.showing.clear();
    const int32_t row = spans[from].row;
    size_t next = 0;
    // Piece 0 on columns 0..5 and piece 1 on 3..8 give events at 0, 3, 6 and 9, hence 0..2 with
    // run 0..0, 3..5 with 0..1 and 6..8 with 1..1.
    while (next < sweep.events.size()) {
        const int64_t column = sweep.events[next].column;
        next = ApplyColumnEvents(sweep, next);
        // Columns where nothing shows are not visited, and the last event has no successor to
        // bound an interval.
        if (sweep.showing.empty() || next == sweep.events.size()) continue;
        RunsOfShowingPieces(sweep.showing, sweep.runs);
        const ShiftInterval interval = {row, static_cast<int32_t>(column),
                                        static_cast<int32_t>(sweep.events[next].column - 1)};
        if (!visit(interval, sweep.runs)) return false;
    }
    return true;
}

}  // namespace

void RunsOfShowingPieces(const std::vector<int32_t>& showing, std::vector<PieceRun>& runs) {
    runs.clear();
    for (const int32_t piece : showing) {
        // Pieces 2, 3, 4, 7 give the runs 2..4 and 7..7.
        if (!runs.empty() && runs.back().lastPiece + 1 == piece) {
            runs.back().lastPiece = piece;
        } else {
            runs.push_back({piece, piece});
        }
    }
}

void ForEachShiftInterval(
    std::vector<PieceSpan>& spans, RunSweep& sweep,
    const std::function<bool(const ShiftInterval&, const std::vector<PieceRun>&)>& visit) {
    // Brings the spans of a row together, as the scan below takes a row to be one unbroken
    // stretch.
    std::sort(spans.begin(), spans.end(), [](const PieceSpan& a, const PieceSpan& b) {
        return a.row != b.row ? a.row < b.row : a.first < b.first;
    });
    for (size_t from = 0; from < spans.size();) {
        size_t to = from;
        while (to < spans.size() && spans[to].row == spans[from].row)
            ++to;
        if (!SweepRow(spans, from, to, sweep, visit)) return;
        from = to;
    }
}
