// The runs of a copy drawn at each shift: the stretches of pieces that can show, swept
// row by row in drawing order.
#include "core/symmetry/visible_runs.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

std::vector<std::pair<int32_t, int32_t>> Pairs(const std::vector<PieceRun>& runs) {
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (const PieceRun& run : runs)
        pairs.emplace_back(run.firstPiece, run.lastPiece);
    return pairs;
}

TEST(VisibleRuns, ConsecutiveShowingPiecesMakeOneRun) {
    struct Case {
        std::vector<int32_t> showing;
        std::vector<std::pair<int32_t, int32_t>> runs;
    };
    const Case cases[] = {
        {{0}, {{0, 0}}},                      // a lone piece
        {{2, 3, 4}, {{2, 4}}},                // a stretch
        {{1, 3}, {{1, 1}, {3, 3}}},           // one piece that cannot show between: cut
        {{0, 1, 2, 8, 9}, {{0, 2}, {8, 9}}},  // two stretches
    };
    for (const Case& c : cases) {
        std::vector<PieceRun> runs;
        RunsOfShowingPieces(c.showing, runs);
        EXPECT_EQ(Pairs(runs), c.runs) << "first showing piece " << c.showing.front();
    }
}

TEST(VisibleRuns, SweepVisitsRowsUpwardAndColumnsRightwardInIntervalsOfEqualRuns) {
    // Piece 0 shows at columns 0..5 of row 0, piece 1 at 3..8 of row 0, piece 3 at 4..4
    // of row 0 and at column 2 of row -1; listed out of order.
    std::vector<PieceSpan> spans = {{0, 3, 8, 1}, {-1, 2, 2, 3}, {0, 0, 5, 0}, {0, 4, 4, 3}};
    using Visit = std::tuple<int32_t, int32_t, int32_t, std::vector<std::pair<int32_t, int32_t>>>;
    std::vector<Visit> visits;
    RunSweep sweep;
    ForEachShiftInterval(
        spans, sweep, [&](const ShiftInterval& interval, const std::vector<PieceRun>& runs) {
            visits.emplace_back(interval.row, interval.first, interval.last, Pairs(runs));
            return true;
        });
    const std::vector<Visit> expected = {
        {-1, 2, 2, {{3, 3}}},        {0, 0, 2, {{0, 0}}}, {0, 3, 3, {{0, 1}}},
        {0, 4, 4, {{0, 1}, {3, 3}}}, {0, 5, 5, {{0, 1}}}, {0, 6, 8, {{1, 1}}},
    };
    EXPECT_EQ(visits, expected);

    int visited = 0;
    ForEachShiftInterval(spans, sweep, [&](const ShiftInterval&, const std::vector<PieceRun>&) {
        ++visited;
        return false;
    });
    EXPECT_EQ(visited, 1);  // a visit that returns false ends the sweep
}

}  // namespace
