#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "core/symmetry/curve_assembly.h"
#include "core/symmetry/symmetry_group.h"
#include "support/drawing_builder.h"
#include "support/recording_surface.h"

namespace {

// One orbit copy ready for renderCopy: stage3 positions set, counts and arrays in a pass
// over `view` as the scene pass would prepare them.
struct PreparedCopy {
    PreparedCopy(const LogicalRect& view, std::initializer_list<PointPair> stage3,
                 CurveKind curveKind)
        : points(stage3.size()), stages(stage3.size()) {
        size_t i = 0;
        for (const PointPair& p : stage3) {
            stages[i].stage3 = p;
            points[i].next = i + 1 < points.size() ? &points[i + 1] : nullptr;
            ++i;
        }
        stroke.points = points.data();
        stroke.style.curveKind = curveKind;
        stroke.style.widthIndex = 11;
        pass.viewRect = view;
        pass.mapping = CentredMapping({0, 0, 0, 0}, 254.0, 254.0);  // a RecordingSurface's
        pass.stroke = &stroke;
        pass.pointCount = static_cast<int32_t>(points.size());
        pass.stages = stages.data();
        pass.devicePointCount = DevicePointCount(curveKind, pass.pointCount);
        device.resize(static_cast<size_t>(pass.devicePointCount));
        shifted.resize(device.size());
        pass.devicePoints = device.data();
        pass.shiftedPoints = shifted.data();
    }
    std::vector<StrokePoint> points;
    std::vector<StagePoint> stages;
    std::vector<LogicalPoint> device;
    std::vector<LogicalPoint> shifted;
    Stroke stroke{};
    RenderPass pass{};
};

std::vector<LogicalPoint> Points(const RecordedCall* call) {
    return call->points;
}

void ExpectPoint(LogicalPoint actual, int32_t x, int32_t y) {
    EXPECT_EQ(actual.x, x);
    EXPECT_EQ(actual.y, y);
}

class CurveAssembly : public ::testing::Test {
  protected:
    void SetUp() override {
        document->groupIndex = RosetteC1;  // exactly one copy, unshifted
    }
    DocumentPtr document = MakeDocument();
    LogicalRect view = {-1000, 1000, 1000, -1000};
    RecordingSurface surface;
};

TEST_F(CurveAssembly, PolylineOfTwoPointsIsOneSegmentTruncatedTowardZero) {
    PreparedCopy copy(view, {{0.0031, -0.0031}, {1.0, 0.5}}, CurveKind::Polyline);
    renderCopy(surface, *document, copy.pass, MakeColour(1, 2, 3));
    const auto draws = surface.Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->kind, RecordedCall::Polyline);
    ASSERT_EQ(draws[0]->points.size(), 2u);
    ExpectPoint(draws[0]->points[0], 1, -1);  // 1.55 and -1.55 truncate toward zero
    ExpectPoint(draws[0]->points[1], 500, 250);
    EXPECT_EQ(draws[0]->colour, MakeColour(1, 2, 3));
    EXPECT_EQ(draws[0]->width, 4);
    EXPECT_EQ(surface.calls.back().kind, RecordedCall::NullPen);
}

TEST_F(CurveAssembly, SmoothTwoPointsGiveOneCubicPieceOnTheSegment) {
    PreparedCopy copy(view, {{0, 0}, {1, 0}}, CurveKind::SmoothCurve);
    renderCopy(surface, *document, copy.pass, 0);
    const auto draws = surface.Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->kind, RecordedCall::PolyBezier);
    const auto p = Points(draws[0]);
    ASSERT_EQ(p.size(), 4u);
    ExpectPoint(p[0], 0, 0);
    ExpectPoint(p[1], 177, 0);  // 500 * BezierFarWeight
    ExpectPoint(p[2], 322, 0);  // 500 * BezierNearWeight
    ExpectPoint(p[3], 500, 0);
}

TEST_F(CurveAssembly, SmoothThreePointsJoinAtTheMidpointOfTheControlPoints) {
    const PointPair p0{0, 0}, p1{1, 1}, p2{2, 0};
    PreparedCopy copy(view, {p0, p1, p2}, CurveKind::SmoothCurve);
    renderCopy(surface, *document, copy.pass, 0);
    const auto p = Points(surface.Draws().at(0));
    ASSERT_EQ(p.size(), 7u);
    const double n = BezierNearWeight, f = BezierFarWeight;
    const PointPair a0{f * p1.x + n * p0.x, f * p1.y + n * p0.y};
    const PointPair b0{f * p0.x + n * p1.x, f * p0.y + n * p1.y};
    const PointPair a1{f * p2.x + n * p1.x, f * p2.y + n * p1.y};
    const PointPair b1{f * p1.x + n * p2.x, f * p1.y + n * p2.y};
    const PointPair m1{0.5 * a1.x + 0.5 * b0.x, 0.5 * a1.y + 0.5 * b0.y};
    const PointPair expected[7] = {p0, a0, b0, m1, a1, b1, p2};
    for (int i = 0; i < 7; ++i) {
        const LogicalPoint e = drawingToLogical(*document, expected[i]);
        ExpectPoint(p[i], e.x, e.y);
    }
    EXPECT_EQ(p[3].x, 500);  // the junction lies between the control points
}

TEST_F(CurveAssembly, PenWidthsAndUnknownCurveKinds) {
    EXPECT_EQ(PenWidthOf(10), 2);
    EXPECT_EQ(PenWidthOf(11), 4);
    EXPECT_EQ(PenWidthOf(12), 6);
    EXPECT_EQ(PenWidthOf(13), 8);
    PreparedCopy copy(view, {{0, 0}, {1, 0}}, static_cast<CurveKind>(9));
    renderCopy(surface, *document, copy.pass, 0);
    EXPECT_EQ(surface.Draws().at(0)->kind, RecordedCall::PolyBezier);
}

TEST_F(CurveAssembly, BoundsAreSeededWithTheViewInsideOut) {
    PreparedCopy copy(view, {{2.4, 0.1}, {2.6, 0.2}},
                      CurveKind::Polyline);  // wholly right of and inside
    renderCopy(surface, *document, copy.pass, 0);
    EXPECT_EQ(copy.pass.bounds.minX, 1000);  // capped at the right edge
    EXPECT_EQ(copy.pass.bounds.maxX, 1300);
    EXPECT_EQ(copy.pass.bounds.maxY, 100);
    EXPECT_EQ(copy.pass.bounds.minY, 50);
}

// The horizontal offsets drawn for one copy of a frieze.
std::vector<int32_t> FriezeOffsets(Document& document, std::initializer_list<PointPair> stage3,
                                   LogicalRect view) {
    document.groupIndex = FriezeP1;  // hop: translations only
    PreparedCopy copy(view, stage3, CurveKind::Polyline);
    RecordingSurface surface;
    renderCopy(surface, document, copy.pass, 0);
    std::vector<int32_t> offsets;
    for (const RecordedCall* call : surface.Draws()) {
        offsets.push_back(call->points[0].x - copy.device[0].x);
        EXPECT_EQ(call->points[0].y, copy.device[0].y);  // one row, at offset 0
    }
    return offsets;
}

// The recording surface has 254 dpi, one logical unit per dot: a pen of 4 reaches
// 2 + 2 dots + 1 = 5 units beyond its points.
constexpr int32_t Pad = 5;

TEST_F(CurveAssembly, FriezeCopyBeyondTheRightEdgeIsDrawnOnlyWhereItShows) {
    // View from -2T to 2T, copy between 2.4T and 2.6T: the shifts by -4T..-1T reach the
    // view, the copy itself (index 0) does not.
    const auto offsets = FriezeOffsets(*document, {{2.4, 0}, {2.6, 0}}, {-1000, 1000, 1000, -1000});
    EXPECT_EQ(offsets, (std::vector<int32_t>{-2000, -1500, -1000, -500}));
}

struct EdgeCase {
    const char* name;
    double startX, endX;  // the copy, drawing units (T = 500 logical units)
    std::vector<int32_t> offsets;
};

class FriezeEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(FriezeEdges, TouchingRules) {
    DocumentPtr document = MakeDocument();
    const EdgeCase& c = GetParam();
    EXPECT_EQ(FriezeOffsets(*document, {{c.startX, 0}, {c.endX, 0}}, {0, 100, 1000, -100}),
              c.offsets);
}

// View 0..1000 wide; a copy is drawn when it comes within the pen's reach (Pad) of it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FriezeEdges,
    ::testing::Values(EdgeCase{"left_of_view", -1.4, -1.0, {500, 1000, 1500}},
                      EdgeCase{"touching_left_edge", -0.4, 0.0, {0, 500, 1000}},
                      EdgeCase{"within_reach_of_left_edge", -0.4, -0.01, {0, 500, 1000}},
                      EdgeCase{"beyond_reach_of_left_edge", -0.4, -0.02, {500, 1000}},
                      EdgeCase{"touching_right_edge", 2.0, 2.2, {-1000, -500, 0}},
                      EdgeCase{"inside", 0.2, 0.4, {0, 500}}),
    [](const ::testing::TestParamInfo<EdgeCase>& p) { return std::string(p.param.name); });

TEST_F(CurveAssembly, FriezeRowOutsideTheViewDrawsNothing) {
    EXPECT_TRUE(FriezeOffsets(*document, {{0.1, 10}, {0.2, 10}}, {-500, 100, 500, -100}).empty());
    // Within the pen's reach below the view it is drawn.
    const double justBelow = -(100 + Pad) / 500.0;
    EXPECT_EQ(
        FriezeOffsets(*document, {{0.1, justBelow}, {0.2, justBelow}}, {-500, 100, 500, -100}),
        (std::vector<int32_t>{-500, 0}));
}

TEST_F(CurveAssembly, TriangularLatticeStepsBy250And433) {
    document->groupIndex = WallpaperP3;  // 333: triangular lattice
    view = {0, 500, 600, 0};
    PreparedCopy copy(view, {{0.1, 0.1}, {0.2, 0.1}}, CurveKind::Polyline);
    renderCopy(surface, *document, copy.pass, 0);
    bool sawShiftedRow = false;
    for (const RecordedCall* call : surface.Draws()) {
        const int32_t dx = call->points[0].x - copy.device[0].x;
        const int32_t dy = call->points[0].y - copy.device[0].y;
        EXPECT_EQ(dy % 433, 0);
        const int32_t row = dy / 433;
        EXPECT_EQ((dx - 250 * row) % 500, 0) << dx << "," << dy;
        if (row == 1) sawShiftedRow = true;
    }
    EXPECT_TRUE(sawShiftedRow);
}

TEST_F(CurveAssembly, WallpaperCoversTheViewRowByRow) {
    document->groupIndex = WallpaperP1;  // torus: square lattice, one copy per cell
    PreparedCopy copy(view, {{0.1, 0.1}, {0.3, 0.3}}, CurveKind::Polyline);
    renderCopy(surface, *document, copy.pass, 0);
    // Rows -2..1 and columns -2..1 reach the view; bottom row first, left to right.
    const auto draws = surface.Draws();
    ASSERT_EQ(draws.size(), 16u);
    ExpectPoint(draws.front()->points[0], 50 - 1000, 50 - 1000);
    ExpectPoint(draws[1]->points[0], 50 - 500, 50 - 1000);
    ExpectPoint(draws.back()->points[0], 50 + 500, 50 + 500);
}

// Whether the segment a-b, widened by `pad` on every side, meets the rectangle.
bool SegmentMeets(LogicalPoint a, LogicalPoint b, const LogicalRect& r, int32_t pad) {
    // Clip the segment's parameter range to each slab of the widened rectangle.
    double from = 0.0, to = 1.0;
    const auto slab = [&](double p, double d, double low, double high) {
        if (d == 0.0) return p >= low && p <= high;
        double t0 = (low - p) / d, t1 = (high - p) / d;
        if (t0 > t1) std::swap(t0, t1);
        from = std::max(from, t0);
        to = std::min(to, t1);
        return from <= to;
    };
    return slab(a.x, b.x - a.x, r.left - pad, r.right + pad) &&
           slab(a.y, b.y - a.y, r.bottom - pad, r.top + pad);
}

TEST_F(CurveAssembly, FarReachingDiagonalIsDrawnOnlyAlongItsPath) {
    document->groupIndex = WallpaperP1;  // square lattice of 500
    // From -100 to 100 drawing units on both axes: a box of 400 x 400 cells.
    PreparedCopy copy(view, {{-100, -99}, {100, 100}}, CurveKind::Polyline);
    renderCopy(surface, *document, copy.pass, 0);
    const auto draws = surface.Draws();
    // Every copy drawn meets the view, and in tiling order: bottom row first, left to
    // right; every copy that crosses the view itself is among them.
    size_t drawn = 0;
    for (int32_t row = -110; row <= 110; ++row) {
        for (int32_t column = -110; column <= 110; ++column) {
            const LogicalPoint a = {copy.device[0].x + 500 * column, copy.device[0].y + 500 * row};
            const LogicalPoint b = {copy.device[1].x + 500 * column, copy.device[1].y + 500 * row};
            if (drawn < draws.size() && draws[drawn]->points[0].x == a.x &&
                draws[drawn]->points[0].y == a.y) {
                // The tiling rounds its reach outward by a unit or two.
                EXPECT_TRUE(SegmentMeets(a, b, view, Pad + 2)) << column << "," << row;
                ++drawn;
            } else {
                EXPECT_FALSE(SegmentMeets(a, b, view, 0)) << column << "," << row;
            }
        }
    }
    EXPECT_EQ(drawn, draws.size()) << "copies out of order or off the lattice";
    // As many as the segment's length times the view's width covers cells: about
    // 1,600. The box rule drew 160,000.
    EXPECT_LT(draws.size(), 2000u);
}

TEST_F(CurveAssembly, CurvePieceCountsWithItsControlPoints) {
    document->groupIndex = FriezeP1;
    // Every point on the curve's ends and junctions lies below the view, but the
    // middle piece's control points reach into it, and so does its curve.
    view = {-1000, 1000, 1000, 0};
    PreparedCopy copy(view, {{0, -6}, {0.1, 1}, {0.2, 1}, {0.3, -6}}, CurveKind::SmoothCurve);
    renderCopy(surface, *document, copy.pass, 0);
    for (size_t i = 0; i < copy.device.size(); i += 3)
        ASSERT_LT(copy.device[i].y, -Pad);
    EXPECT_FALSE(surface.Draws().empty());
}

}  // namespace
