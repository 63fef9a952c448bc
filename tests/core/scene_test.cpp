#include <gtest/gtest.h>

#include <atomic>
#include <utility>
#include <vector>

#include "core/document/drawing_codec.h"
#include "core/memory_balance.h"
#include "core/render/scene.h"
#include "core/render/scene_layers.h"
#include "core/symmetry/orbit.h"
#include "support/drawing_builder.h"
#include "support/recording_surface.h"

namespace {

TEST(RenderScene, SetsTheCentredMappingRecordsTheViewAndRestoresTheMapping) {
    DocumentPtr document = MakeDocument();
    // At 254 dots per inch one pixel equals one logical unit, so the view bounds below can be read
    // as pixel counts: 801 wide gives -400 to 401.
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
    // Logical y grows upward, so top is the larger number: 600 / 2 = 300 above the origin and 300
    // below it.
    EXPECT_EQ(view.top, 300);
    EXPECT_EQ(view.bottom, -300);
}

TEST(RenderScene, ViewRectFollowsTheResolution) {
    DocumentPtr document = MakeDocument();
    RecordingSurface surface(96, 96);
    RenderPass pass{};
    RenderScene(surface, {0, 0, 1920, 1080}, *document, pass);
    // Half the width is 960 pixels, and 960 * 254 / 96 = 2540. Half the height is 540 pixels,
    // which gives 1428.75 and is rounded to 1429.
    EXPECT_EQ(pass.viewRect.left, -2540);
    EXPECT_EQ(pass.viewRect.right, 2540);
    EXPECT_EQ(pass.viewRect.top, 1429);
}

TEST(RenderScene, OnePointStrokesDrawOnlyTheBackground) {
    DocumentPtr document = MakeDocument();
    document->backgroundColour = MakeColour(10, 20, 30);
    // Each event ends a stroke at its first point, leaving two strokes with no segment to draw.
    // The single call expected below is therefore the background fill over the view.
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
        // The guide's four ticks take draws 0 to 3, so draw 4 is the first copy of the stroke.
        // That order is what puts the guide underneath.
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
    // Taken after the strokes exist, so the balance can only differ later if DrawOneStroke keeps
    // an array it allocated.
    const int32_t before = MemoryBalance;
    RecordingSurface surface;
    RenderPass pass{};
    const DeviceMapping previous = BeginPass(surface, {0, 0, 1000, 1000}, pass);
    struct Expected {
        int32_t pointCount;
        int32_t devicePointCount;
    };
    // A smooth curve through n points needs 3 * (n - 1) + 1 Bezier points: 3 points make 2
    // segments, hence 7. A polyline passes its 3 points on unchanged.
    const Expected expected[] = {{3, 3}, {3, 7}};  // polyline, then smooth curve
    const Stroke* stroke = document->strokes;
    for (const Expected& e : expected) {
        DrawOneStroke(surface, *document, *stroke, pass);
        EXPECT_EQ(MemoryBalance, before);
        EXPECT_EQ(pass.stroke, stroke);
        // The counts outlive the arrays: they still describe the stroke just drawn while the
        // pointers below are null again.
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

// Counts the drawing calls and keeps nothing: a wrong tiling of the drawing below
// would make hundreds of millions of them. Given a number of calls, it asks the pass to
// end (through `stop`) once it has made that many.
class CountingSurface final : public DrawingSurface {
  public:
    explicit CountingSurface(long allowedDraws = 0) : allowed(allowedDraws) {}
    double DotsPerInchX() const override { return 96.0; }
    double DotsPerInchY() const override { return 96.0; }
    DeviceMapping SetMapping(const DeviceMapping& next) override {
        return std::exchange(mapping, next);
    }
    void SelectSolidPen(Colour, int32_t) override {}
    void SelectNullPen() override {}
    void Polyline(const LogicalPoint*, int32_t) override { Drew(); }
    void PolyBezier(const LogicalPoint*, int32_t) override { Drew(); }
    void FillRect(const LogicalRect&, Colour) override {}
    std::atomic<bool> stop{false};
    long draws = 0;

  private:
    long allowed;  // 0: any number
    DeviceMapping mapping{};
    void Drew() {
        if (++draws == allowed) stop = true;
    }
};

// A file of 136 bytes: the smallest tile a file may have, and one stroke across the
// whole reach of the format. Its copies' boxes cover some 140 million cells of the
// lattice; in a small window, the copies that cross it are a tiny part of those.
TEST(RenderScene, AFarReachingStrokeInATinyFileDrawsOnlyWhereItShows) {
    for (const CurveKind kind : {CurveKind::Polyline, CurveKind::SmoothCurve}) {
        DocumentPtr source = MakeDocument();
        source->basis[0] = MinimumTilePeriod;
        source->basis[3] = 2 * MinimumTilePeriod;
        // The basis is diagonal here, so its inverse is the reciprocal of each entry. Both must be
        // set together to describe the same lattice.
        source->inverseBasis[0] = 1.0 / MinimumTilePeriod;
        source->inverseBasis[3] = 1.0 / (2 * MinimumTilePeriod);
        SetCurveKind(*source, kind);
        ApplyPenEvent({-1600, -1600}, *source, PenVertex);
        ApplyPenEvent({1600, 1600}, *source, PenEndStroke);
        const std::vector<uint8_t> bytes = EncodeDrawing(*source);
        ASSERT_LT(bytes.size(), 200u);
        DocumentPtr document = MakeDocument();
        DecodedDrawing decoded{};
        ASSERT_EQ(DecodeDrawing(bytes.data(), bytes.size(), *document, decoded),
                  DecodeResult::Decoded);
        ApplyDecodedDrawing(*document, std::move(decoded));
        CountingSurface surface;
        RenderPass pass{};
        RenderScene(surface, {0, 0, 200, 150}, *document, pass);
        // The lower bound catches a renderer that skips the whole stroke, the upper one a renderer
        // that visits every cell its copies' boxes cover.
        EXPECT_GT(surface.draws, 0);
        EXPECT_LT(surface.draws, 1000000);
    }
}

// A pass asked to end draws no further copy, even within a row of the lattice: a picture
// given up beside the window leaves the cores at once. Both ways of tiling: the runs of a
// copy that can show (the scene) and whole copies (the stroke under way split for the
// frames that follow the pen), for lines and curves.
TEST(RenderScene, APassAskedToEndDrawsNoFurtherCopy) {
    for (const CurveKind kind : {CurveKind::Polyline, CurveKind::SmoothCurve}) {
        for (const bool wholeCopies : {false, true}) {
            DocumentPtr document = MakeDocument();
            document->groupIndex = WallpaperP1;  // one copy a cell, many cells a row
            SetCurveKind(*document, kind);
            for (const PointPair p : {PointPair{0.0, 0.0}, {0.05, 0.02}, {0.08, 0.06}, {0.1, 0.0}})
                ApplyPenEvent(p, *document, PenVertex);
            const DeviceRect target = {0, 0, 1920, 1080};
            CountingSurface whole;
            RenderPass unstopped{};
            RenderSceneStrokePart(whole, target, *document, *LastStroke(*document), unstopped,
                                  TopPart::Tail);
            ASSERT_GT(whole.draws, 10) << "rows of copies to stop in";
            constexpr long Allowed = 3;
            CountingSurface surface(Allowed);
            RenderPass pass{};
            pass.stop = &surface.stop;
            if (wholeCopies) {
                RenderSceneStrokePart(surface, target, *document, *LastStroke(*document), pass,
                                      TopPart::Tail);
            } else {
                RenderScene(surface, target, *document, pass);
            }
            EXPECT_EQ(surface.draws, Allowed) << (kind == CurveKind::Polyline ? "lines" : "curves")
                                              << (wholeCopies ? ", whole copies" : ", runs");
        }
    }
}

}  // namespace
