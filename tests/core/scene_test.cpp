#include <gtest/gtest.h>

#include "core/memory_balance.h"
#include "core/render/scene.h"
#include "core/symmetry/orbit.h"
#include "support/drawing_builder.h"
#include "support/recording_surface.h"

namespace {

TEST(RenderScene, SetsTheCentredMappingRecordsTheViewAndRestoresTheMapping) {
    DocumentPtr document = MakeDocument();
    RecordingSurface surface(254, 254);
    RenderPass pass{};
    RenderScene(surface, {0, 0, 801, 600}, *document, pass);
    ASSERT_EQ(surface.mappings.size(), 2u);
    EXPECT_EQ(surface.mappings[0].origin.x, 400);  // odd width: truncated half
    EXPECT_EQ(surface.mappings[0].origin.y, 300);
    EXPECT_EQ(surface.mappings[1].origin.x, 0);  // the surface's own mapping again
    const LogicalRect& view = pass.viewRect;
    EXPECT_EQ(view.left, -400);
    EXPECT_EQ(view.right, 401);  // one pixel further right than left
    EXPECT_EQ(view.top, 300);
    EXPECT_EQ(view.bottom, -300);
}

TEST(RenderScene, ViewRectFollowsTheResolution) {
    DocumentPtr document = MakeDocument();
    RecordingSurface surface(96, 96);
    RenderPass pass{};
    RenderScene(surface, {0, 0, 1920, 1080}, *document, pass);
    EXPECT_EQ(pass.viewRect.left, -2540);
    EXPECT_EQ(pass.viewRect.right, 2540);
    EXPECT_EQ(pass.viewRect.top, 1429);
}

TEST(RenderScene, OnePointStrokesDrawOnlyTheBackground) {
    DocumentPtr document = MakeDocument();
    document->backgroundColour = MakeColour(10, 20, 30);
    ApplyPenEvent({1, 1}, *document, PenEndStroke);
    ApplyPenEvent({2, 2}, *document, PenEndStroke);
    RecordingSurface surface;
    RenderPass pass{};
    RenderScene(surface, {0, 0, 1000, 1000}, *document, pass);
    ASSERT_EQ(surface.calls.size(), 1u);
    EXPECT_EQ(surface.calls[0].kind, RecordedCall::Fill);
    EXPECT_EQ(surface.calls[0].colour, MakeColour(10, 20, 30));
    EXPECT_EQ(surface.calls[0].rect.left, pass.viewRect.left);
    EXPECT_EQ(surface.calls[0].rect.top, pass.viewRect.top);
    EXPECT_EQ(pass.devicePoints, nullptr);
}

TEST(RenderScene, GuideOnlyWhenShowGuideIsExactlyOneAndBeneathTheStrokes) {
    for (int showGuide : {0, 1, 2}) {
        DocumentPtr document = MakeDocument();
        document->groupIndex = RosetteC4;  // rosette 4: four guide ticks, four stroke copies
        document->showGuide = showGuide;
        DrawStroke(*document, {{0.2, 0.1}, {0.4, 0.2}});
        RecordingSurface surface;
        RenderPass pass{};
        RenderScene(surface, {0, 0, 1000, 1000}, *document, pass);
        const auto draws = surface.Draws();
        ASSERT_EQ(draws.size(), showGuide == 1 ? 8u : 4u) << showGuide;
        if (showGuide == 1) {
            EXPECT_EQ(draws[0]->colour, GuideGrey);
            EXPECT_EQ(draws[4]->colour, HueWheel[0]);
        }
    }
}

TEST(DrawStrokes, CountsPointsSizesArraysAndReleasesThem) {
    DocumentPtr document = MakeDocument();
    document->groupIndex = RosetteC1;
    SetCurveKind(*document, CurveKind::Polyline);
    DrawStroke(*document, {{0, 0}, {0.1, 0}, {0.2, 0}});
    SetCurveKind(*document, CurveKind::SmoothCurve);
    DrawStroke(*document, {{0, 0}, {0.1, 0}, {0.2, 0}});
    const int32_t before = MemoryBalance;
    RecordingSurface surface;
    RenderPass pass{};
    const DeviceMapping previous = BeginPass(surface, {0, 0, 1000, 1000}, pass);
    struct Expected {
        int32_t pointCount;
        int32_t devicePointCount;
    };
    const Expected expected[] = {{3, 3}, {3, 7}};  // polyline, then smooth curve
    const Stroke* stroke = document->strokes;
    for (const Expected& e : expected) {
        DrawOneStroke(surface, *document, *stroke, pass);
        EXPECT_EQ(MemoryBalance, before);
        EXPECT_EQ(pass.stroke, stroke);
        EXPECT_EQ(pass.pointCount, e.pointCount);
        EXPECT_EQ(pass.devicePointCount, e.devicePointCount);
        EXPECT_EQ(pass.stages, nullptr);
        EXPECT_EQ(pass.devicePoints, nullptr);
        EXPECT_EQ(pass.shiftedPoints, nullptr);
        stroke = stroke->next;
    }
    surface.SetMapping(previous);
    const auto draws = surface.Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0]->points.size(), 3u);
    EXPECT_EQ(draws[1]->points.size(), 7u);
}

}  // namespace
