#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "core/render/repeat_tile.h"
#include "core/render/scene.h"
#include "core/symmetry/lattice.h"
#include "support/drawing_builder.h"
#include "support/recording_surface.h"

namespace {

void SetBasis(Document& document, int32_t b00, int32_t b10, int32_t b11) {
    document.basis[0] = b00;
    document.basis[1] = 0;
    document.basis[2] = b10;
    document.basis[3] = b11;
}

// One lattice kind: the group, the basis, and the tile it must give.
struct LatticeCase {
    const char* kind;
    int32_t group;
    int32_t b00, b10, b11;
    int32_t width, height;
};

const LatticeCase LatticeCases[] = {
    {"square", WallpaperP4, 500, 0, 500, 500, 500},
    // 500 * sqrt(3)/2 truncates to 433; the second row lines up again.
    {"hexagonal", WallpaperP6m, 500, 0, 500, 500, 866},
    {"centred", WallpaperCmm, 500, 0, 500, 500, 500},
    {"rectangular", WallpaperPmm, 500, 0, 300, 500, 300},
    // t2 = (125, 400): four rows before a row starts on a whole period.
    {"oblique", WallpaperP1, 500, 125, 400, 500, 1600},
    // t2x = 10 of 160: exactly the sixteen rows allowed.
    {"sixteen rows", WallpaperP1, 160, 10, 400, 160, 6400},
};

DocumentPtr LatticeDrawing(const LatticeCase& c) {
    DocumentPtr document = MakeDocument();
    document->groupIndex = c.group;
    SetBasis(*document, c.b00, c.b10, c.b11);
    SetWidth(*document, 13);
    DrawStroke(*document, {{0.05, 0.1}, {0.3, 0.25}, {0.2, -0.15}});
    SetCurveKind(*document, CurveKind::SmoothCurve);
    DrawStroke(*document, {{-0.2, 0.05}, {0.1, 0.4}, {0.35, 0.3}});
    return document;
}

using Shape = std::tuple<int, Colour, int32_t, std::vector<std::pair<int32_t, int32_t>>>;

// Every drawing call of a pass over `view` (one dot per logical unit), as comparable
// values, and the ones wholly within `inner`.
struct DrawnShapes {
    std::set<Shape> all;
    std::vector<Shape> inner;
};

DrawnShapes Draw(const Document& document, int32_t half, int32_t innerHalf) {
    RecordingSurface surface;
    RenderPass pass{};
    RenderScene(surface, {-half, -half, half, half}, document, pass);
    DrawnShapes shapes;
    for (const RecordedCall* call : surface.Draws()) {
        Shape shape{call->kind, call->colour, call->width, {}};
        bool inside = true;
        for (const LogicalPoint& p : call->points) {
            std::get<3>(shape).emplace_back(p.x, p.y);
            inside = inside && std::abs(p.x) < innerHalf && std::abs(p.y) < innerHalf;
        }
        if (inside) shapes.inner.push_back(shape);
        shapes.all.insert(shape);
    }
    return shapes;
}

Shape Shifted(Shape shape, int32_t dx, int32_t dy) {
    for (auto& [x, y] : std::get<3>(shape)) {
        x += dx;
        y += dy;
    }
    return shape;
}

// How many of the inner shapes have no copy `dx`, `dy` away: 0 when the move repeats the
// pattern.
int UnmatchedAfterShift(const DrawnShapes& shapes, int32_t dx, int32_t dy) {
    int unmatched = 0;
    for (const Shape& shape : shapes.inner)
        unmatched += shapes.all.count(Shifted(shape, dx, dy)) == 0 ? 1 : 0;
    return unmatched;
}

TEST(RepeatTile, EachLatticeKindGivesItsSmallestRectangle) {
    for (const LatticeCase& c : LatticeCases) {
        SCOPED_TRACE(c.kind);
        DocumentPtr document = LatticeDrawing(c);
        RepeatTile tile{};
        ASSERT_EQ(FindRepeatTile(*document, tile), RepeatTileResult::Made);
        EXPECT_EQ(tile.width, c.width);
        EXPECT_EQ(tile.height, c.height);
        EXPECT_TRUE(tile.repeatsAcross && tile.repeatsDown);
    }
}

// The drawing calls themselves repeat by the tile's sides: whatever is drawn inside a
// large view is drawn again one tile to the right and one tile up, exactly.
TEST(RepeatTile, ThePatternRepeatsExactlyByTheTileSides) {
    for (const LatticeCase& c : LatticeCases) {
        if (c.height > 2000) continue;  // the long oblique case would need a huge view
        SCOPED_TRACE(c.kind);
        DocumentPtr document = LatticeDrawing(c);
        RepeatTile tile{};
        ASSERT_EQ(FindRepeatTile(*document, tile), RepeatTileResult::Made);
        const DrawnShapes shapes = Draw(*document, 6000, 3000);
        ASSERT_GT(shapes.inner.size(), 20u);
        EXPECT_EQ(UnmatchedAfterShift(shapes, tile.width, 0), 0);
        EXPECT_EQ(UnmatchedAfterShift(shapes, 0, tile.height), 0);
        EXPECT_EQ(UnmatchedAfterShift(shapes, -tile.width, -tile.height), 0);
    }
}

// The test above has teeth: one row of the triangular lattice is no vertical period.
TEST(RepeatTile, OneRowOfTheTriangularLatticeIsNoPeriod) {
    DocumentPtr document = LatticeDrawing(LatticeCases[1]);
    const DrawnShapes shapes = Draw(*document, 6000, 3000);
    EXPECT_GT(UnmatchedAfterShift(shapes, 0, LatticeOf(*document).t2y), 0);
}

TEST(RepeatTile, MoreThanSixteenRowsAreRefused) {
    DocumentPtr document = MakeDocument();
    document->groupIndex = WallpaperP1;
    SetBasis(*document, 170, 10, 400);  // seventeen rows
    RepeatTile tile{};
    EXPECT_EQ(FindRepeatTile(*document, tile), RepeatTileResult::TooManyPeriods);
    SetBasis(*document, 10000, 1, 400);  // ten thousand rows: refused at once
    EXPECT_EQ(FindRepeatTile(*document, tile), RepeatTileResult::TooManyPeriods);
}

TEST(RepeatTile, AFriezeIsOnePeriodWideAndHoldsItsInkSymmetrically) {
    DocumentPtr document = MakeDocument();
    document->groupIndex = FriezeP1;
    SetWidth(*document, 13);  // 8 units: ink 4 beyond the points
    DrawStroke(*document, {{0.1, 0.2}, {0.3, 0.6}});
    RepeatTile tile{};
    ASSERT_EQ(FindRepeatTile(*document, tile), RepeatTileResult::Made);
    EXPECT_EQ(tile.width, 500);
    EXPECT_EQ(tile.height, 2 * (300 + 4));
    EXPECT_TRUE(tile.repeatsAcross);
    EXPECT_FALSE(tile.repeatsDown);
}

TEST(RepeatTile, AnEmptyFriezeIsOnePeriodHighUnlessItsGuideShows) {
    DocumentPtr document = MakeDocument();
    document->groupIndex = FriezeP1m1;  // its guide reaches from y = -1 to 1
    RepeatTile tile{};
    ASSERT_EQ(FindRepeatTile(*document, tile), RepeatTileResult::Made);
    EXPECT_EQ(tile.height, 500);
    document->showGuide = 1;
    ASSERT_EQ(FindRepeatTile(*document, tile), RepeatTileResult::Made);
    EXPECT_EQ(tile.height, 2 * (500 + 1));
}

TEST(RepeatTile, ARosetteSitsWholeInACentredSquare) {
    DocumentPtr document = MakeDocument();
    document->groupIndex = RosetteC4;
    DrawStroke(*document, {{0.1, 0.1}, {0.4, -0.7}});  // thin: ink 1 beyond the points
    RepeatTile tile{};
    ASSERT_EQ(FindRepeatTile(*document, tile), RepeatTileResult::Made);
    EXPECT_EQ(tile.width, 2 * (350 + 1));
    EXPECT_EQ(tile.height, tile.width);
    EXPECT_FALSE(tile.repeatsAcross || tile.repeatsDown);
}

TEST(RepeatTile, TheAreaSplitsAnOddSideAsThePassDoes) {
    const LogicalRect area = TileArea({501, 867, true, true});
    EXPECT_EQ(area.left, -250);
    EXPECT_EQ(area.right, 251);
    EXPECT_EQ(area.top, 433);
    EXPECT_EQ(area.bottom, -434);
}

}  // namespace
