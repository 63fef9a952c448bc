/*
 * Checks how a stroke is repeated over its symmetry orbit: how many copies there are, where their
 * points land and which pen each one gets. In the recorded calls a SolidPen marks the start of a
 * copy, and the polylines after it belong to that copy. Where rounding to whole units would hide a
 * difference, LastCopyStages runs generateOrbit directly and reads the unrounded positions. The
 * closing tests pin the constants in HueWheel and SymmetryGroupTable.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/render/scene.h"
#include "core/symmetry/curve_assembly.h"
#include "core/symmetry/orbit.h"
#include "core/symmetry/symmetry_group.h"
#include "support/drawing_builder.h"
#include "support/recording_surface.h"

namespace {

// Renders `document` with a view that holds the whole rosette, one draw per orbit copy.
RecordingSurface Render(const Document& document) {
    RecordingSurface surface;
    RenderPass pass{};
    RenderScene(surface, {0, 0, 4000, 4000}, document, pass);
    return surface;
}

// The working positions of the first stroke's points once its whole orbit is drawn, that
// is, those of its last copy: the orbit runs in a pass whose arrays the test keeps.
std::vector<StagePoint> LastCopyStages(const Document& document) {
    const Stroke& stroke = *document.strokes;
    RenderPass pass{};
    pass.viewRect = {-2000, 2000, 2000, -2000};
    pass.stroke = &stroke;
    pass.pointCount = CountPoints(stroke);
    pass.devicePointCount = DevicePointCount(stroke.style.curveKind, pass.pointCount);
    // The pass holds bare pointers into these three vectors, so they must have their full size
    // before data() is taken and stay alive until generateOrbit returns. Each copy overwrites the
    // stages, which leaves the last one to read.
    std::vector<StagePoint> stages(static_cast<size_t>(pass.pointCount));
    std::vector<LogicalPoint> device(static_cast<size_t>(pass.devicePointCount));
    std::vector<LogicalPoint> shifted(device.size());
    pass.stages = stages.data();
    pass.devicePoints = device.data();
    pass.shiftedPoints = shifted.data();
    RecordingSurface surface;
    generateOrbit(surface, document, pass, stroke.style.colourIndex);
    return stages;
}

std::vector<Colour> PenColours(const RecordingSurface& surface) {
    std::vector<Colour> colours;
    for (const RecordedCall& call : surface.calls) {
        if (call.kind == RecordedCall::SolidPen) colours.push_back(call.colour);
    }
    return colours;
}

// One pen is chosen per copy, however many lattice translations it is drawn at, so counting pens
// counts copies. Mirror and glide with rotation order 1 give 2 * 2 * 1 = 4.
TEST(Orbit, CopyCountIsMirrorTimesGlideTimesRotationOrder) {
    for (int group = FirstWallpaperGroup; group <= LastGroup; ++group) {
        const SymmetryGroup& g = SymmetryGroupTable[group];
        DocumentPtr document = MakeDocument();
        document->groupIndex = group;
        DrawStroke(*document, {{0.1, 0.05}, {0.2, 0.1}});
        const int expected =
            (g.mirror != None ? 2 : 1) * (g.glide != None ? 2 : 1) * g.rotationOrder;
        EXPECT_EQ(PenColours(Render(*document)).size(), static_cast<size_t>(expected)) << g.label;
    }
}

// Record 0 has rotation order 0, yet it must still draw one copy. At 500 units to one drawing
// unit, x = 0.1 lands on 50 and y = 0.4 on 200.
TEST(Orbit, TheTwoNonGroupRecordsDrawOneUntransformedCopy) {
    for (int group : {0, 1}) {
        DocumentPtr document = MakeDocument();
        document->groupIndex = group;
        DrawStroke(*document, {{0.1, 0.2}, {0.3, 0.4}});
        document->style.curveKind = CurveKind::Polyline;
        // The stroke has a style of its own, apart from the document's, so both are set once it
        // has been drawn.
        document->strokes->style.curveKind = CurveKind::Polyline;
        const RecordingSurface surface = Render(*document);
        const auto draws = surface.Draws();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0]->points[0].x, 50);
        EXPECT_EQ(draws[0]->points[1].y, 200);
    }
}

TEST(Orbit, QuarterTurnsAreExact) {
    DocumentPtr document = MakeDocument();
    document->groupIndex = RosetteC4;
    SetCurveKind(*document, CurveKind::Polyline);
    DrawStroke(*document, {{1, 0}, {1, 0}});
    const RecordingSurface surface = Render(*document);
    const auto draws = surface.Draws();
    ASSERT_EQ(draws.size(), 4u);
    const LogicalPoint expected[4] = {{500, 0}, {0, 500}, {-500, 0}, {0, -500}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(draws[k]->points[0].x, expected[k].x) << k;
        EXPECT_EQ(draws[k]->points[0].y, expected[k].y) << k;
    }
    // The working position holds the last copy exactly, without rounding residue.
    const std::vector<StagePoint> stages = LastCopyStages(*document);
    // Three turns take (1, 0) through (0, 1) and (-1, 0) to (0, -1). A cosine computed for a
    // quarter turn is about 6e-17 instead of 0 and would fail these exact comparisons.
    EXPECT_EQ(stages[0].stage3.x, 0.0);
    EXPECT_EQ(stages[0].stage3.y, -1.0);
}

// Each copy is made by turning the one before it, so rounding accumulates. The test repeats the
// same multiplications and compares exactly; a single turn by k times the angle could differ in
// the last bits.
TEST(Orbit, CopyKComesFromKSuccessiveTurns) {
    for (int order : {3, 5, 6}) {
        DocumentPtr document = MakeDocument();
        document->groupIndex = RosetteC1 - 1 + order;  // n-fold turns
        SetCurveKind(*document, CurveKind::Polyline);
        DrawStroke(*document, {{0.9, 0.3}, {0.9, 0.3}});
        const std::vector<StagePoint> stages = LastCopyStages(*document);
        double x = 0.9, y = 0.3;
        for (int k = 1; k < order; ++k) {
            const double a = RotationCos[order], b = RotationSin[order];
            const double nx = a * x - b * y, ny = b * x + a * y;
            x = nx;
            y = ny;
        }
        EXPECT_EQ(stages[0].stage3.x, x) << order;
        EXPECT_EQ(stages[0].stage3.y, y) << order;
    }
}

TEST(Orbit, MirrorStagesLeaveTheDrawingSpacePositionAlone) {
    DocumentPtr document = MakeDocument();
    document->groupIndex = WallpaperCm;  // *x: mirror and glide
    DrawStroke(*document, {{0.1, 0.2}, {0.3, 0.4}});
    const std::vector<StagePoint> stages = LastCopyStages(*document);
    EXPECT_EQ(document->strokes->points->x, 0.1);
    EXPECT_EQ(document->strokes->points->y, 0.2);
    // Last copy: mirrored in x = 0, then glided in x = 1/4.
    EXPECT_DOUBLE_EQ(stages[0].stage3.x, 0.5 - (-0.1));
    // Reflection in x = 1/4 sends x to 0.5 - x, so 0.1 goes to -0.1 and then to 0.6, while the
    // half-period slide takes y from 0.2 to 0.7.
    EXPECT_DOUBLE_EQ(stages[0].stage3.y, 0.2 + 0.5);
}

TEST(Orbit, PointOnTheMirrorLineCoincidesWithItsImage) {
    DocumentPtr document = MakeDocument();
    document->groupIndex = WallpaperPmg;  // 22*: mirror in x = 1/4, order 2
    SetCurveKind(*document, CurveKind::Polyline);
    DrawStroke(*document, {{0.25, 0.1}, {0.25, 0.3}});
    const RecordingSurface surface = Render(*document);
    // Split the draws by orbit copy: identity, turned, mirrored, mirrored and turned.
    std::vector<std::vector<std::vector<LogicalPoint>>> copies;
    for (const RecordedCall& call : surface.calls) {
        // A pen opens a new copy; copies.back() below relies on one having come before the first
        // polyline.
        if (call.kind == RecordedCall::SolidPen) copies.emplace_back();
        if (call.kind == RecordedCall::Polyline) copies.back().push_back(call.points);
    }
    ASSERT_EQ(copies.size(), 4u);
    ASSERT_FALSE(copies[0].empty());
    // Copies 0 and 2 differ by the mirror alone, which sends x = 0.25 to 0.5 - 0.25, the same
    // place. Equal sizes let them be compared draw by draw.
    ASSERT_EQ(copies[0].size(), copies[2].size());
    for (size_t i = 0; i < copies[0].size(); ++i) {
        for (size_t j = 0; j < 2; ++j) {
            EXPECT_EQ(copies[0][i][j].x, copies[2][i][j].x);
            EXPECT_EQ(copies[0][i][j].y, copies[2][i][j].y);
        }
    }
}

// One colouring case: the group's table index, the colour-by-symmetry switch, the stroke's colour
// index, and the hue of each copy in drawing order, which also fixes the number of copies.
struct ColourCase {
    const char* name;
    int group;
    int colourBySymmetry;
    int colour;
    std::vector<int> hues;  // HueWheel indices, -1 for grey
};

class OrbitColours : public ::testing::TestWithParam<ColourCase> {};

// Colour index c starts at hue 10 * c of the 60. With colouring on, a reflection moves a copy 30
// hues on, so two of them return to the start. In the mirror-free rosettes, n turns step by 60 /
// n: six from green give 20, 30, 40, 50, then wrap to 0 and 10. In the mirrored rosette the turns
// keep their colour, and index -1 stays grey throughout.
TEST_P(OrbitColours, FollowTheReflectionAndRotationRules) {
    const ColourCase& c = GetParam();
    DocumentPtr document = MakeDocument();
    document->groupIndex = c.group;
    document->colourBySymmetry = c.colourBySymmetry;
    DrawStroke(*document, {{0.1, 0.05}, {0.2, 0.1}});
    document->strokes->style.colourIndex = c.colour;
    std::vector<Colour> expected;
    for (int hue : c.hues)
        expected.push_back(hue == -1 ? GuideGrey : HueWheel[hue]);
    EXPECT_EQ(PenColours(Render(*document)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OrbitColours,
    ::testing::Values(
        ColourCase{"star_x_red_cyan_cyan_red", 15, 1, 0, {0, 30, 30, 0}},
        ColourCase{"rosette6_green_walks_the_hues", 31, 1, 2, {20, 30, 40, 50, 0, 10}},
        ColourCase{"rosette4_red_quarter_steps", 29, 1, 0, {0, 15, 30, 45}},
        ColourCase{"rosette1_never_steps", 26, 1, 4, {40}},
        ColourCase{"off_means_one_hue", 31, 0, 1, {10, 10, 10, 10, 10, 10}},
        ColourCase{"mirror_rotations_share_a_colour", 35, 1, 1, {10, 10, 10, 10, 40, 40, 40, 40}},
        ColourCase{"grey_stays_grey", 15, 1, -1, {-1, -1, -1, -1}},
        ColourCase{"grey_stays_grey_rotating", 31, 1, -1, {-1, -1, -1, -1, -1, -1}}),
    [](const ::testing::TestParamInfo<ColourCase>& p) { return std::string(p.param.name); });

// Each sixth of the wheel has ten steps with one channel moving. A rising channel is 255 * i / 10
// cut to an integer, so step 1 is 25. A falling channel is worked out from its remaining steps:
// entry 11 has 255 * 9 / 10 = 229, where 255 - 25 would give 230.
TEST(HueWheel, IntegerRulesWithTheirOwnFallingChannel) {
    EXPECT_EQ(HueWheel[0], MakeColour(255, 0, 0));
    EXPECT_EQ(HueWheel[1], MakeColour(255, 25, 0));
    EXPECT_EQ(HueWheel[9], MakeColour(255, 229, 0));
    EXPECT_EQ(HueWheel[11], MakeColour(229, 255, 0));
    EXPECT_EQ(HueWheel[35], MakeColour(0, 127, 255));
    EXPECT_EQ(HueWheel[59], MakeColour(255, 0, 25));
    const Colour pure[6] = {MakeColour(255, 0, 0), MakeColour(255, 255, 0),
                            MakeColour(0, 255, 0), MakeColour(0, 255, 255),
                            MakeColour(0, 0, 255), MakeColour(255, 0, 255)};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(HueWheel[10 * c], pure[c]) << c;
    EXPECT_EQ(GuideGrey, MakeColour(128, 128, 128));
}

TEST(SymmetryGroupTable, FamiliesCountsAndLattices) {
    int wallpaper = 0, frieze = 0, rosette = 0;
    // Records 0 and 1 are not groups, so the count starts at 2.
    for (int i = 2; i <= LastGroup; ++i) {
        const SymmetryGroup& g = SymmetryGroupTable[i];
        EXPECT_GE(g.rotationOrder, 1);
        EXPECT_LE(g.rotationOrder, 6);
        if (g.family == Wallpaper) ++wallpaper;
        if (g.family == Frieze) ++frieze;
        if (g.family == Rosette) ++rosette;
        // Rosettes turn about one point and have no translation; the other families repeat by one
        // unit along x.
        const double t1x = g.family == Rosette ? 0.0 : 1.0;
        EXPECT_EQ(g.translation1.x, t1x) << g.label;
        EXPECT_EQ(g.translation1.y, 0.0) << g.label;
        // No plane lattice allows five-fold turns, so order 5 is left to the rosettes.
        if (g.rotationOrder == 5) {
            EXPECT_EQ(g.family, Rosette);
        }
    }
    EXPECT_EQ(wallpaper, 17);
    EXPECT_EQ(frieze, 7);
    EXPECT_EQ(rosette, 12);
    EXPECT_EQ(SymmetryGroupTable[9].translation2.y, 0.8660254037844386);
    EXPECT_EQ(SymmetryGroupTable[9].mirrorSegments[1].endY, 0.5773502691896258);
    EXPECT_EQ(SymmetryGroupTable[3].gyrationPoints[1].y, 0.2886751345948129);
    EXPECT_EQ(SymmetryGroupTable[35].mirrorSegments[1].endX, 0.7071067811865476);
    EXPECT_EQ(SymmetryGroupTable[0].rotationOrder, 0);
}

}  // namespace
