/*
 * Checks how a symmetry group's lattice is reshaped by dragging a handle, typing lengths or
 * resetting. The usual path is to build a drawing, take a shaping from it with BeginShaping, ask
 * that shaping for a new basis and compare it with numbers worked out by hand. The drawing has to
 * be complete before BeginShaping, because its points limit how far the basis may grow and set a
 * rosette's rim radius. Basis entries, handle positions and typed lengths are in logical units, a
 * tenth of a millimetre each, while stroke points are in drawing units.
 */
#include "core/symmetry/lattice_shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/document/device_mapping.h"
#include "core/document/drawing_codec.h"
#include "core/render/repeat_tile.h"
#include "core/symmetry/symmetry_group.h"
#include "support/drawing_builder.h"

namespace {

std::string Show(const Basis& b) {
    return "{" + std::to_string(b.m00) + ", " + std::to_string(b.m01) + ", " +
           std::to_string(b.m10) + ", " + std::to_string(b.m11) + "}";
}

// A drawing of `group` at `basis` with a stroke, so that a file of it has points to check.
DocumentPtr Drawing(int32_t group, const Basis& basis) {
    DocumentPtr document = MakeDocument();
    document->groupIndex = group;
    SetBasis(*document, basis);
    // These points lie less than one drawing unit from the origin, so where a test adds a point
    // hundreds of units out, the expected reach comes from that point alone.
    DrawStroke(*document, {{0.1, 0.2}, {0.6, -0.3}, {-0.4, 0.5}});
    return document;
}

// What the type allows, written out on its own rather than through the shaping code.
bool KeepsType(LatticeType type, const Basis& b) {
    // The first vector is (m00, m01) and the second (m10, m11). Whatever the type, the first one
    // lies along the x axis.
    if (b.m01 != 0) return false;
    switch (type) {
        case LatticeType::Oblique:
            // The slant m10 is free here; the second vector only has to stay above the first.
            return b.m11 > 0;
        case LatticeType::Rectangular:
        // A centred cell is held by its two perpendicular diagonals, not by its slanted sides, so
        // it obeys the same rule as a rectangle.
        case LatticeType::CentredRectangular:
            return b.m10 == 0;
        // Square, hexagonal, frieze and rosette drawings have one length, held twice. The
        // hexagonal angle is therefore not in the basis: m10 is 0 there too.
        default:
            return b.m10 == 0 && b.m00 == b.m11;
    }
}

TEST(LatticeType, OfEveryGroup) {
    const struct {
        LatticeType type;
        std::vector<int32_t> groups;
    } cases[] = {
        {LatticeType::Oblique, {WallpaperP1, WallpaperP2}},
        {LatticeType::Rectangular,
         {WallpaperPm, WallpaperPg, WallpaperPmm, WallpaperPmg, WallpaperPgg}},
        {LatticeType::CentredRectangular, {WallpaperCm, WallpaperCmm}},
        {LatticeType::Square, {WallpaperP4, WallpaperP4m, WallpaperP4g}},
        {LatticeType::Hexagonal,
         {WallpaperP3, WallpaperP3m1, WallpaperP31m, WallpaperP6, WallpaperP6m}},
    };
    int counted = 0;
    for (const auto& c : cases) {
        for (int32_t group : c.groups) {
            EXPECT_EQ(LatticeTypeOf(group), c.type) << group;
            ++counted;
        }
    }
    // The table lists 2 + 5 + 2 + 3 + 5 = 17 groups, which must fill the whole wallpaper range. A
    // group added to the range but not to the table fails here.
    EXPECT_EQ(counted, FirstFriezeGroup - FirstWallpaperGroup);
    for (int32_t group = FirstFriezeGroup; group < FirstRosetteGroup; ++group)
        EXPECT_EQ(LatticeTypeOf(group), LatticeType::Frieze) << group;
    // LastGroup is itself a group, so this range includes its end, unlike the frieze range above.
    for (int32_t group = FirstRosetteGroup; group <= LastGroup; ++group)
        EXPECT_EQ(LatticeTypeOf(group), LatticeType::Rosette) << group;
}

// Every handle of every group dragged anywhere, from the standard lattice and from a
// shaped one of each type: the result keeps the type, is within every bound, saves to a
// file that reopens with the very same bytes, and has a repeat tile.
TEST(DraggedBasis, AnywhereKeepsTheTypeAndGivesAFileThatReopens) {
    // Besides ordinary places there are negative ones, the origin and both ends of the int32_t
    // range. Some handles sit at half a vector and double what the pointer gives, so such
    // arithmetic must also hold at INT32_MAX.
    const LogicalPoint pointers[] = {{-3000, -3000}, {0, 0},         {50, 20},       {333, 777},
                                     {801, 433},     {5000, -200},   {20000, 20000}, {9999, 1},
                                     {-1, 1200},     {INT32_MAX, 7}, {7, INT32_MIN}, {160, 10000}};
    for (int32_t group = FirstWallpaperGroup; group <= LastGroup; ++group) {
        const LatticeType type = LatticeTypeOf(group);
        // Each start makes use of the freedom its type has: a slant for oblique, unequal sides for
        // the rectangular types. The single length 734 is even because hexagonal lattices need
        // that.
        const Basis other =
            type == LatticeType::Oblique ? Basis{480, 0, 120, 700}
            : type == LatticeType::Rectangular || type == LatticeType::CentredRectangular
                ? Basis{640, 0, 0, 300}
                : Basis{734, 0, 0, 734};
        for (const Basis& start : {StandardBasis, other}) {
            DocumentPtr document = Drawing(group, start);
            // Taken once for each start. SetBasis below changes the document after every drag, but
            // the drags are all computed from this shaping, not from the document.
            const LatticeShaping shaping = BeginShaping(*document);
            ASSERT_TRUE(IsShapedBasis(shaping, start)) << group << " " << Show(start);
            HandleSpot spots[MaximumHandles];
            const int32_t handles = HandlesOf(group, start, shaping.rimRadius, spots);
            // The count has to be right before going on, since the loop below indexes spots by it.
            ASSERT_EQ(handles, SymmetryGroupTable[group].family == Wallpaper ? 2 : 1);
            for (int32_t h = 0; h < handles; ++h) {
                for (const LogicalPoint pointer : pointers) {
                    const Basis b = DraggedBasis(shaping, spots[h].handle, pointer);
                    const std::string where = "group " + std::to_string(group) + " handle " +
                                              std::to_string(h) + " to (" +
                                              std::to_string(pointer.x) + ", " +
                                              std::to_string(pointer.y) + ") gave " + Show(b);
                    // KeepsType comes first and does not use the shaping code, so a mistake shared
                    // by DraggedBasis and IsShapedBasis still shows.
                    ASSERT_TRUE(KeepsType(type, b)) << where;
                    ASSERT_TRUE(IsShapedBasis(shaping, b)) << where;

                    SetBasis(*document, b);
                    const std::vector<uint8_t> bytes = EncodeDrawing(*document);
                    DecodedDrawing decoded{};
                    ASSERT_EQ(DecodeDrawing(bytes.data(), bytes.size(), *document, decoded),
                              DecodeResult::Decoded)
                        << where;
                    DocumentPtr reopened = MakeDocument();
                    ApplyDecodedDrawing(*reopened, std::move(decoded));
                    // Encoding the reopened drawing again and comparing bytes covers the basis and
                    // the points together: a value altered on reading would be written
                    // differently.
                    ASSERT_EQ(EncodeDrawing(*reopened), bytes) << where;

                    RepeatTile tile{};
                    ASSERT_EQ(FindRepeatTile(*document, tile), RepeatTileResult::Made) << where;
                }
            }
        }
    }
}

// What each handle takes from the pointer.
TEST(DraggedBasis, TakesWhatTheTypeAllows) {
    // StandardBasis is {500, 0, 0, 500}, as the rows that keep one of its lengths show. Each row
    // moves one handle once, and entries the handle does not govern must come out as they went in.
    const struct {
        const char* what;
        int32_t group;
        Basis start;
        LatticeHandle handle;
        // Handles at half a vector scale the pointer up: for cmm (300, 410) gives 600 by 820.
        // Along a fixed direction the pointer is projected: for the hexagonal second handle 300 *
        // 0.5 + 520 * 0.866 is about 600.3, which gives 600.
        LogicalPoint pointer;
        // Rounding follows the type. A hexagonal 801 becomes 802 so that half of it is whole. An
        // oblique slant of 255 on a width of 500 becomes 250, which repeats after 2 rows where 255
        // would need 100. A quarter slant dragged to width 601 gives 600 and 150, since a quarter
        // of 601 is not whole.
        Basis expected;
    } cases[] = {
        {"square, first: its x",
         WallpaperP4,
         StandardBasis,
         LatticeHandle::First,
         {812, -40},
         {812, 0, 0, 812}},
        {"square, second: its y",
         WallpaperP4m,
         StandardBasis,
         LatticeHandle::Second,
         {90, 640},
         {640, 0, 0, 640}},
        {"hexagonal: even, half a period across",
         WallpaperP6m,
         StandardBasis,
         LatticeHandle::First,
         {801, 0},
         {802, 0, 0, 802}},
        {"hexagonal, second: along (1/2, h)",
         WallpaperP3,
         StandardBasis,
         LatticeHandle::Second,
         {300, 520},
         {600, 0, 0, 600}},
        {"p4g, second: along (1/2, 1/2)",
         WallpaperP4g,
         StandardBasis,
         LatticeHandle::Second,
         {350, 350},
         {700, 0, 0, 700}},
        {"rectangular, first: the width",
         WallpaperPmm,
         {500, 0, 0, 300},
         LatticeHandle::First,
         {731, 99},
         {731, 0, 0, 300}},
        {"rectangular, second: the height",
         WallpaperPg,
         {500, 0, 0, 300},
         LatticeHandle::Second,
         {77, 919},
         {500, 0, 0, 919}},
        {"cm, second: the up diagonal",
         WallpaperCm,
         StandardBasis,
         LatticeHandle::Second,
         {123, 800},
         {500, 0, 0, 800}},
        {"cmm, second: both diagonals",
         WallpaperCmm,
         StandardBasis,
         LatticeHandle::Second,
         {300, 410},
         {600, 0, 0, 820}},
        {"oblique, second: the whole vector",
         WallpaperP1,
         StandardBasis,
         LatticeHandle::Second,
         {255, 433},
         {500, 0, 250, 433}},
        // 500 / gcd(500, 130) = 50 rows; 125 (a quarter) is the nearest that repeats soon.
        {"oblique, second: a slant that repeats",
         WallpaperP2,
         StandardBasis,
         LatticeHandle::Second,
         {130, 400},
         {500, 0, 125, 400}},
        {"oblique, first: keeps a quarter slant",
         WallpaperP1,
         {500, 0, 125, 400},
         LatticeHandle::First,
         {601, 0},
         {600, 0, 150, 400}},
        {"frieze: the period, both ways",
         FriezeP2mg,
         StandardBasis,
         LatticeHandle::First,
         {1234, -50},
         {1234, 0, 0, 1234}},
        {"too short: the reader's shortest",
         WallpaperPmm,
         StandardBasis,
         LatticeHandle::First,
         {-50, 0},
         {100, 0, 0, 500}},
        {"one length: no less than a row step",
         WallpaperP4,
         StandardBasis,
         LatticeHandle::First,
         {120, 0},
         {200, 0, 0, 200}},
        {"too long: the reader's longest",
         FriezeP1,
         StandardBasis,
         LatticeHandle::First,
         {99999, 0},
         {10000, 0, 0, 10000}},
    };
    for (const auto& c : cases) {
        DocumentPtr document = Drawing(c.group, c.start);
        const Basis b = DraggedBasis(BeginShaping(*document), c.handle, c.pointer);
        EXPECT_EQ(b, c.expected) << c.what << ": " << Show(b);
    }
}

TEST(DraggedBasis, RosetteRimSetsTheSizeByTheDistanceFromTheCentre) {
    // Built without Drawing(), whose stroke reaches about 0.67 and would set the rim radius
    // instead of the 0.5 wanted here.
    DocumentPtr document = MakeDocument();
    document->groupIndex = RosetteD6;
    DrawStroke(*document, {{0.3, 0.4}, {0.1, 0.0}});  // the motif reaches 0.5
    ApplyPenEvent({3.0, 3.0}, *document, PenMove);    // the pen, elsewhere, counts not
    const LatticeShaping shaping = BeginShaping(*document);
    EXPECT_DOUBLE_EQ(shaping.rimRadius, 0.5);
    HandleSpot spots[MaximumHandles];
    ASSERT_EQ(HandlesOf(RosetteD6, StandardBasis, shaping.rimRadius, spots), 1);
    EXPECT_EQ(spots[0].handle, LatticeHandle::Rim);
    // The rim handle sits on the x axis at the motif's radius: 0.5 drawing units at 500 each.
    EXPECT_EQ(spots[0].position.x, 250);
    EXPECT_EQ(spots[0].position.y, 0);
    // Any direction: 400 from the centre is a motif of radius 400, so 800 a unit.
    EXPECT_EQ(DraggedBasis(shaping, LatticeHandle::Rim, {0, -400}), (Basis{800, 0, 0, 800}));
    // The distance is again 400, from 240 and 320 as the legs of a right triangle.
    EXPECT_EQ(DraggedBasis(shaping, LatticeHandle::Rim, {240, 320}), (Basis{800, 0, 0, 800}));

    DocumentPtr empty = MakeDocument();
    EXPECT_DOUBLE_EQ(RimRadiusOf(*empty), 1.0);  // nothing drawn: one drawing unit
    DrawStroke(*empty, {{0.01, 0.0}, {0.0, 0.02}});
    // The farthest point is only 0.02 out. The size is the pointer's distance divided by this
    // radius, so without a minimum a tiny motif would turn a small drag into a huge change: 400 /
    // 0.02 is 20,000 a unit.
    EXPECT_DOUBLE_EQ(RimRadiusOf(*empty), MinimumRimRadius);
}

// A point far out limits how large the lattice may grow, so that the file still opens.
TEST(DraggedBasis, StopsWhereAFarPointWouldLeaveTheFile) {
    DocumentPtr document = Drawing(WallpaperP4, StandardBasis);
    DrawStroke(*document, {{300.0, 0.0}, {299.0, 1.0}});
    const LatticeShaping shaping = BeginShaping(*document);
    EXPECT_DOUBLE_EQ(shaping.pointReach, 300.0);
    // The pointer's 5000 is below the longest length of 10,000, so it is the far point that stops
    // the drag. At 1655 the product is 302 * 3310 = 999,620; at 1656 it would be 1,000,224.
    const Basis b = DraggedBasis(shaping, LatticeHandle::First, {5000, 0});
    // (300 + 2) * 2s <= 1,000,000: s at most 1655.
    EXPECT_EQ(b, (Basis{1655, 0, 0, 1655})) << Show(b);
    // Within that, the pointer is followed exactly.
    EXPECT_EQ(DraggedBasis(shaping, LatticeHandle::First, {1200, 0}), (Basis{1200, 0, 0, 1200}));
}

// Points that Undo or Redo can bring back count as the drawing's own: those a clear
// kept, and those taken back by Undo.
TEST(DraggedBasis, CountsThePointsUndoAndRedoCanBringBack) {
    DocumentPtr cleared = Drawing(WallpaperP4, StandardBasis);
    DrawStroke(*cleared, {{300.0, 0.0}, {299.0, 1.0}});
    ClearDrawing(*cleared);
    // The reach is the same before and after the Undo, so a lattice shaped while the drawing is
    // cleared still has room for the points that come back.
    EXPECT_DOUBLE_EQ(BeginShaping(*cleared).pointReach, 300.0);
    Undo(*cleared);
    EXPECT_DOUBLE_EQ(BeginShaping(*cleared).pointReach, 300.0);

    DocumentPtr undone = Drawing(WallpaperP4, StandardBasis);
    ApplyPenEvent({0.0, -250.0}, *undone, PenVertex);
    // With the pen moved back to the origin, a reach of 250 can come only from the vertex that
    // Undo takes back, not from where the pen rests.
    ApplyPenEvent({0.0, 0.0}, *undone, PenMove);
    Undo(*undone);
    EXPECT_DOUBLE_EQ(BeginShaping(*undone).pointReach, 250.0);
}

// A cell stretched too far one way would map the edge of what a window may show to
// points no file can hold; the drag stops short of it.
TEST(DraggedBasis, StopsWhereTheViewsReachWouldLeaveTheFile) {
    // The width starts at the shortest length allowed, so the view's reach spans as many drawing
    // units across as it can: ViewReach / 100.
    DocumentPtr document = Drawing(WallpaperPmm, {100, 0, 0, 200});
    const LatticeShaping shaping = BeginShaping(*document);
    const Basis b = DraggedBasis(shaping, LatticeHandle::Second, {0, 10000});
    EXPECT_EQ(b.m00, 100);
    EXPECT_GT(b.m11, 1000);
    // 10,000 is itself an allowed length, so stopping below it shows that the view's reach set the
    // limit.
    EXPECT_LT(b.m11, 10000);
    const int32_t entries[4] = {b.m00, b.m01, b.m10, b.m11};
    double inverse[4];
    InverseOfBasis(entries, inverse);
    for (const double x : {-1.0, 1.0}) {
        for (const double y : {-1.0, 1.0}) {
            // Takes a corner of the square of half-width ViewReach back to drawing units. The map
            // is linear, so the four corners give the largest coordinates in the square.
            const double dx = ViewReach * (x * inverse[0] + y * inverse[2]);
            const double dy = ViewReach * (x * inverse[1] + y * inverse[3]);
            EXPECT_TRUE(IsUsablePoint(dx, dy, entries)) << x << " " << y;
        }
    }
}

// A file's basis that is not of its group's type becomes one at the first change.
TEST(DraggedBasis, BringsAFilesOddBasisToTheType) {
    DocumentPtr document = Drawing(WallpaperP4, {500, 0, 40, 300});
    const LatticeShaping shaping = BeginShaping(*document);
    // BeginShaping keeps the file's basis as it is; only a drag or a reset replaces it.
    EXPECT_FALSE(IsShapedBasis(shaping, shaping.start));
    // The slant of 40 and the height of 300 both go, although the first handle reads only the
    // pointer's x.
    EXPECT_EQ(DraggedBasis(shaping, LatticeHandle::First, {600, 0}), (Basis{600, 0, 0, 600}));
    EXPECT_EQ(ResetBasis(shaping), StandardBasis);
}

// Going from basis to fields and back must change nothing, so that fields left untouched leave the
// lattice as it was. An oblique lattice shows three numbers because m01 is always 0, and the
// one-length types rebuild both diagonal entries from a single field.
TEST(LatticeFields, ShowTheTypesLengthsAndGiveTheBasisBack) {
    const struct {
        int32_t group;
        Basis basis;
        std::vector<LatticeField> fields;
        std::vector<double> values;
    } cases[] = {
        {WallpaperP2,
         {480, 0, 120, 700},
         {LatticeField::FirstLength, LatticeField::SecondAcross, LatticeField::SecondUp},
         {480, 120, 700}},
        {WallpaperPgg, {640, 0, 0, 300}, {LatticeField::Width, LatticeField::Height}, {640, 300}},
        {WallpaperCm,
         {640, 0, 0, 300},
         {LatticeField::AcrossDiagonal, LatticeField::UpDiagonal},
         {640, 300}},
        {WallpaperP4g, {734, 0, 0, 734}, {LatticeField::Side}, {734}},
        {WallpaperP31m, {734, 0, 0, 734}, {LatticeField::Side}, {734}},
        {FriezeP11m, {734, 0, 0, 734}, {LatticeField::Period}, {734}},
    };
    for (const auto& c : cases) {
        DocumentPtr document = Drawing(c.group, c.basis);
        const LatticeShaping shaping = BeginShaping(*document);
        const LatticeFields fields = FieldsOf(shaping, c.basis);
        // Stops on a wrong count, since the loop indexes the expected fields and values by it.
        ASSERT_EQ(fields.count, static_cast<int32_t>(c.fields.size())) << c.group;
        for (int32_t i = 0; i < fields.count; ++i) {
            EXPECT_EQ(fields.field[i], c.fields[i]) << c.group;
            EXPECT_DOUBLE_EQ(fields.value[i], c.values[i]) << c.group;
        }
        EXPECT_EQ(BasisFromFields(shaping, fields), c.basis) << c.group;
    }
}

TEST(LatticeFields, TypedLengthsAreRoundedToTheLatticesSteps) {
    DocumentPtr hexagonal = Drawing(WallpaperP6, StandardBasis);
    const LatticeShaping shaping = BeginShaping(*hexagonal);
    LatticeFields fields = FieldsOf(shaping, StandardBasis);
    fields.value[0] = 333.3;  // 33.33 mm: the nearest even length
    // 334 is 0.7 away and 332 is 1.3 away; the nearest whole number, 333, is odd and not allowed
    // for a hexagonal lattice.
    EXPECT_EQ(BasisFromFields(shaping, fields), (Basis{334, 0, 0, 334}));

    DocumentPtr rosette = MakeDocument();
    rosette->groupIndex = RosetteC5;
    DrawStroke(*rosette, {{0.5, 0.0}, {0.25, 0.1}});
    const LatticeShaping around = BeginShaping(*rosette);
    LatticeFields radius = FieldsOf(around, StandardBasis);
    ASSERT_EQ(radius.field[0], LatticeField::MotifRadius);
    // The farther point is 0.5 units out, at 500 logical units each. The field shows the motif's
    // radius, not the basis entry.
    EXPECT_DOUBLE_EQ(radius.value[0], 250.0);
    radius.value[0] = 400.0;  // a motif of 40 mm: 80 mm a drawing unit
    // The way back divides by the same radius: 400 / 0.5 = 800.
    EXPECT_EQ(BasisFromFields(around, radius), (Basis{800, 0, 0, 800}));
}

// With the smallest basis and a point far out, even the standard lattice would lose the
// point: Reset goes as far towards it as the file allows.
TEST(ResetBasis, GoesTowardsTheStandardLatticeAsFarAsThePointsAllow) {
    DocumentPtr document = Drawing(WallpaperPmm, {100, 0, 0, 200});
    DrawStroke(*document, {{3000.0, 0.0}, {2999.0, 0.0}});
    const LatticeShaping shaping = BeginShaping(*document);
    // The start has to be within bounds already, so that Reset has a valid basis to move away
    // from.
    ASSERT_TRUE(IsShapedBasis(shaping, shaping.start));
    const Basis reset = ResetBasis(shaping);
    EXPECT_TRUE(IsShapedBasis(shaping, reset));
    // Strictly between the start's 100 and the standard 500: Reset must neither give up and stay
    // nor go all the way and lose the point.
    EXPECT_GT(reset.m00, 100);
    EXPECT_LT(reset.m00, 500);
    EXPECT_EQ(reset.m10, 0);
}

}  // namespace
