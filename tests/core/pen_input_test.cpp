/*
 * Checks the path a pen position takes into a drawing. ClientToLogical turns a client pixel into
 * whole logical units counted from the view's centre with y upwards, LogicalToDrawing multiplies
 * those by the document's inverse basis, and ApplyPenEvent puts the resulting point into the
 * linked list of strokes. The stroke under way ends in a tracking point, which moves drag and
 * clicks fix. The last test goes the other way as well, comparing the pen's mapping with the one
 * RenderScene sets on a recording surface. Each test that needs a document builds its own, so the
 * order of tests doesn't matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/document/device_mapping.h"
#include "core/memory_balance.h"
#include "core/render/scene.h"
#include "support/drawing_builder.h"
#include "support/recording_surface.h"

namespace {

struct ClientCase {
    const char* name;
    int32_t width, height;
    double dpi;
    DevicePoint client;
    LogicalPoint expected;
    // Cases that give no view run at true scale without a pan; the others give zoom first, then
    // the pan in pixels.
    ViewTransform view = TrueScaleView;
};

class ClientToLogicalTest : public ::testing::TestWithParam<ClientCase> {};

// Results round to the nearest unit: at 96 dpi the top left pixel is 300 above the centre, and 300
// * 254 / 96 = 793.75 gives 794. A pan shifts the centre before the zoom divides: for zoom_and_pan
// x is (0 - 400 - 100) * 254 / 96 / 0.5, about -2645.8, so -2646.
TEST_P(ClientToLogicalTest, MapsPixelsToTenthsOfAMillimetreFromTheCentre) {
    const ClientCase& c = GetParam();
    const LogicalPoint p = ClientToLogical(c.width, c.height, c.dpi, c.dpi, c.view, c.client);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
}

// At 254 dpi one pixel is one logical unit, which makes the arithmetic visible.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClientToLogicalTest,
    ::testing::Values(
        ClientCase{"centre_even", 800, 600, 254, {400, 300}, {0, 0}},
        ClientCase{"right_500", 800, 600, 254, {900, 300}, {500, 0}},
        ClientCase{"above_is_positive", 800, 600, 254, {400, 200}, {0, 100}},
        ClientCase{"odd_width_centre_rounds_down", 801, 601, 254, {400, 300}, {0, 0}},
        ClientCase{"odd_width_right_edge", 801, 601, 254, {801, 601}, {401, -301}},
        ClientCase{"top_left_96dpi", 800, 600, 96, {0, 0}, {-1058, 794}},
        ClientCase{"fifty_mm_at_96dpi", 800, 600, 96, {589, 300}, {500, 0}},
        // Zoomed, a pixel is less; moved, the centre is where the pan put it.
        ClientCase{"zoom_2", 800, 600, 254, {900, 300}, {250, 0}, {2.0, {0, 0}}},
        ClientCase{"zoom_eighth", 800, 600, 254, {401, 299}, {8, 8}, {0.125, {0, 0}}},
        ClientCase{"pan_moves_the_centre", 800, 600, 254, {430, 280}, {0, 0}, {1.0, {30, -20}}},
        ClientCase{"zoom_and_pan", 800, 600, 96, {0, 0}, {-2646, 1852}, {0.5, {100, 50}}}),
    [](const ::testing::TestParamInfo<ClientCase>& p) { return std::string(p.param.name); });

TEST(LogicalToDrawing, UsesTheInverseBasisAsARowVectorTimesTheMatrix) {
    DocumentPtr document = MakeDocument();
    PointPair p = LogicalToDrawing(*document, {500, -250});
    EXPECT_DOUBLE_EQ(p.x, 1.0);
    EXPECT_DOUBLE_EQ(p.y, -0.5);
    // Four different entries tell the matrix from its transpose: x must be 310, where the
    // transpose would give 10 * 1 + 100 * 2 = 210. The basis itself stays as it was, so the result
    // must come from the inverse alone.
    document->inverseBasis[0] = 1;
    document->inverseBasis[1] = 2;
    document->inverseBasis[2] = 3;
    document->inverseBasis[3] = 4;
    p = LogicalToDrawing(*document, {10, 100});
    EXPECT_EQ(p.x, 10 * 1 + 100 * 3);
    EXPECT_EQ(p.y, 10 * 2 + 100 * 4);
}

// A new document already holds one stroke with one point, so a move overwrites that point and adds
// none.
TEST(ApplyPenEvent, MoveDragsTheTrackingPointOnly) {
    DocumentPtr document = MakeDocument();
    ApplyPenEvent({0.25, -1.5}, *document, PenMove);
    EXPECT_EQ(CountPoints(*document->strokes), 1);
    EXPECT_EQ(document->strokes->points->x, 0.25);
    EXPECT_EQ(document->strokes->points->y, -1.5);
}

// Each click fixes the tracking point and appends a new one at the same place, so two clicks turn
// one point into three.
TEST(ApplyPenEvent, TwoClicksWithoutAMoveGiveCoincidentVertices) {
    DocumentPtr document = MakeDocument();
    ApplyPenEvent({1, 2}, *document, PenVertex);
    ApplyPenEvent({1, 2}, *document, PenVertex);
    const Stroke& s = *document->strokes;
    ASSERT_EQ(CountPoints(s), 3);
    for (const StrokePoint* p = s.points; p != nullptr; p = p->next) {
        EXPECT_EQ(p->x, 1.0);
        EXPECT_EQ(p->y, 2.0);
    }
}

TEST(ApplyPenEvent, RightClickEndsTheStrokeAtTheClickAndStartsOneInTheCurrentStyle) {
    DocumentPtr document = MakeDocument();
    Document& d = *document;
    ApplyPenEvent({1, 0}, d, PenVertex);
    ApplyPenEvent({0.5, 0.5}, d, PenMove);
    // The width changes while the first stroke is under way, so the next stroke must take the
    // style in force at the closing click.
    SetWidth(d, 12);
    ApplyPenEvent({2, 3}, d, PenEndStroke);
    // Must stop the test on failure, since the second stroke is dereferenced below.
    ASSERT_EQ(CountStrokes(d), 2);
    EXPECT_EQ(LastPoint(*d.strokes)->x, 2.0);
    EXPECT_EQ(LastPoint(*d.strokes)->y, 3.0);
    const Stroke& next = *d.strokes->next;
    EXPECT_EQ(CountPoints(next), 1);
    EXPECT_EQ(next.points->x, 2.0);
    EXPECT_EQ(next.style.widthIndex, 12);
}

// The second click moves the lone point of the second stroke from (1, 1) to (2, 2) before closing
// it; the short stroke stays in the list.
TEST(ApplyPenEvent, RightClickAfterRightClickLeavesAOnePointStroke) {
    DocumentPtr document = MakeDocument();
    ApplyPenEvent({1, 1}, *document, PenEndStroke);
    ApplyPenEvent({2, 2}, *document, PenEndStroke);
    ASSERT_EQ(CountStrokes(*document), 3);
    EXPECT_EQ(CountPoints(*document->strokes), 1);
    EXPECT_EQ(CountPoints(*document->strokes->next), 1);
    EXPECT_EQ(document->strokes->next->points->x, 2.0);
}

TEST(PenInput, CentrePixelAndFiftyMillimetresRightThroughTheWholeChain) {
    DocumentPtr document = MakeDocument();
    const LogicalPoint centre = ClientToLogical(640, 480, 254, 254, TrueScaleView, {320, 240});
    EXPECT_EQ(LogicalToDrawing(*document, centre).x, 0.0);
    // 820 - 320 = 500 pixels, which at 254 dpi is 500 units, one whole step of the new document's
    // basis.
    const LogicalPoint right = ClientToLogical(640, 480, 254, 254, TrueScaleView, {820, 240});
    EXPECT_DOUBLE_EQ(LogicalToDrawing(*document, right).x, 1.0);
}

// The pen's pixel, through the pen's mapping to logical units and back through the
// mapping the pass paints with, lands on the same pixel at any zoom and pan: within
// half a logical unit's dots, the rounding to whole units, and half a dot.
TEST(PenInput, LandsUnderTheCursorAtAnyZoomAndPan) {
    DocumentPtr document = MakeDocument();
    const ViewTransform views[] = {{1.0, {0, 0}}, {2.0, {37, -15}},        {0.125, {-300, 200}},
                                   {8.0, {5, 5}}, {1.0 / 3, {1000, -999}}, {1.5, {-7, 640}}};
    const DevicePoint pixels[] = {{0, 0}, {400, 300}, {799, 599}, {123, 456}, {651, 17}};
    for (const ViewTransform& view : views) {
        // The surface's 96 dpi has to match the dpi given to ClientToLogical below, or the two
        // mappings would differ in scale.
        RecordingSurface surface(96, 96);
        RenderPass pass{};
        pass.view = view;
        RenderScene(surface, {0, 0, 800, 600}, *document, pass);
        ASSERT_FALSE(surface.mappings.empty());
        const DeviceMapping painted = surface.mappings[0];
        const double dotsPerUnit = 96.0 * view.zoom / LogicalUnitsPerInch;
        for (const DevicePoint pixel : pixels) {
            const LogicalPoint logical = ClientToLogical(800, 600, 96, 96, view, pixel);
            const double x = painted.origin.x + logical.x * dotsPerUnit;
            const double y = painted.origin.y - logical.y * dotsPerUnit;
            // At zoom 8 a unit covers about 3.02 dots, so the limit is about 2.01 dots; at zoom
            // 0.125 it is about 0.52.
            EXPECT_LE(std::fabs(x - pixel.x), dotsPerUnit / 2 + 0.5) << view.zoom;
            EXPECT_LE(std::fabs(y - pixel.y), dotsPerUnit / 2 + 0.5) << view.zoom;
        }
    }
}

}  // namespace
