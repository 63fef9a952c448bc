/*
 * Renders drawings that hold no ink but the symmetry guide and checks the recorded calls: which
 * groups draw a guide, its colour and width, and the exact ends of its segments. The tests go
 * through RenderGuide, whose default target shows -1000 to 1000 units both ways, with 500 units to
 * one drawing unit. The surface comes back by value, so the calls outlive the document they were
 * drawn from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "core/memory_balance.h"
#include "core/render/scene.h"
#include "core/symmetry/orbit.h"
#include "core/symmetry/symmetry_group.h"
#include "support/drawing_builder.h"
#include "support/recording_surface.h"

namespace {

// Renders a fresh drawing (nothing but background and guide) of group `group`.
RecordingSurface RenderGuide(int group, DeviceRect target = {0, 0, 2000, 2000}) {
    DocumentPtr document = MakeDocument();
    document->groupIndex = group;
    document->showGuide = 1;
    RecordingSurface surface;
    RenderPass pass{};
    RenderScene(surface, target, *document, pass);
    return surface;
}

TEST(LatticeGuide, GroupsWithoutGuideDataDrawNothing) {
    for (int group : {WallpaperPg, WallpaperP1, FriezeP1, FriezeP11g, RosetteC1}) {
        const RecordingSurface surface = RenderGuide(group);
        EXPECT_TRUE(surface.Draws().empty()) << SymmetryGroupTable[group].label;
    }
}

TEST(LatticeGuide, IsGreyTwoUnitPolylinesAndAllocatesNothing) {
    // Taken before the document exists, so the equality below also covers its release when
    // RenderGuide returns, while the recording is still alive.
    const int32_t before = MemoryBalance;
    const RecordingSurface surface = RenderGuide(WallpaperP6m);
    EXPECT_EQ(MemoryBalance, before);
    // Without this, an empty recording would pass the loop unchecked.
    ASSERT_FALSE(surface.Draws().empty());
    for (const RecordedCall* call : surface.Draws()) {
        EXPECT_EQ(call->kind, RecordedCall::Polyline);
        EXPECT_EQ(call->colour, GuideGrey);
        EXPECT_EQ(call->width, 2);
        EXPECT_EQ(call->points.size(), 2u);
    }
}

TEST(LatticeGuide, RosetteFourDrawsOneFourArmedPinwheelAtTheCentre) {
    const RecordingSurface surface = RenderGuide(RosetteC4);
    const auto draws = surface.Draws();
    ASSERT_EQ(draws.size(), 4u);
    // Tick from (0.01, 0.01) to (0.04, 0) turned by quarter turns: (5, 5)-(20, 0) and so on.
    const LogicalPoint starts[4] = {{5, 5}, {-5, 5}, {-5, -5}, {5, -5}};
    // A quarter turn sends (x, y) to (-y, x), so the end (20, 0) becomes (0, 20) as the start (5,
    // 5) becomes (-5, 5).
    const LogicalPoint ends[4] = {{20, 0}, {0, 20}, {-20, 0}, {0, -20}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(draws[k]->points[0].x, starts[k].x) << k;
        EXPECT_EQ(draws[k]->points[0].y, starts[k].y) << k;
        EXPECT_EQ(draws[k]->points[1].x, ends[k].x) << k;
        EXPECT_EQ(draws[k]->points[1].y, ends[k].y) << k;
    }
}

TEST(LatticeGuide, StarTwoTwoTwoTwoGivesTheSquareGridAtHalfUnits) {
    // View of 2000 units around the origin: -1000..1000 both ways.
    const RecordingSurface surface = RenderGuide(WallpaperPmm);
    // Sets merge the segments that lie on one grid line.
    std::set<int32_t> verticals;
    std::set<int32_t> horizontals;
    for (const RecordedCall* call : surface.Draws()) {
        const LogicalPoint a = call->points[0], b = call->points[1];
        ASSERT_TRUE(a.x == b.x || a.y == b.y);  // only axis-parallel segments
        // A zero-length segment meets both equalities, so the second condition keeps it out of
        // either set.
        if (a.x == b.x && a.y != b.y) verticals.insert(a.x);
        if (a.y == b.y && a.x != b.x) horizontals.insert(a.y);
        EXPECT_EQ(std::abs(a.x - b.x) + std::abs(a.y - b.y), 250);  // quarter-cell sides
    }
    const std::set<int32_t> grid = {-1000, -750, -500, -250, 0, 250, 500, 750, 1000};
    for (int32_t line : grid) {
        EXPECT_TRUE(verticals.count(line)) << line;
        EXPECT_TRUE(horizontals.count(line)) << line;
    }
}

TEST(LatticeGuide, SidleMirrorsStopAtOneUnitUpAndDown) {
    // View of 2000 by 4000 units around the origin: taller than the mirrors reach.
    const RecordingSurface surface = RenderGuide(FriezeP1m1, {0, 0, 2000, 4000});
    // The closing comparison is of whole sets, so a mirror at an unexpected x fails just as a
    // missing one does.
    std::set<int32_t> mirrors;
    for (const RecordedCall* call : surface.Draws()) {
        const LogicalPoint a = call->points[0], b = call->points[1];
        EXPECT_EQ(a.x, b.x) << "upright";
        // The view reaches 2000 units up and down, so ends at 500 come from the guide itself and
        // not from clipping.
        EXPECT_EQ(std::min(a.y, b.y), -500);
        EXPECT_EQ(std::max(a.y, b.y), 500);
        mirrors.insert(a.x);
    }
    // One every half period, across the whole width.
    EXPECT_EQ(mirrors, (std::set<int32_t>{-1000, -750, -500, -250, 0, 250, 500, 750, 1000}));
}

}  // namespace
