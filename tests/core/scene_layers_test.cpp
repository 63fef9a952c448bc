#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "core/document/group_index.h"
#include "core/render/scene_layers.h"
#include "support/drawing_builder.h"
#include "support/recording_surface.h"

namespace {

using DrawKey = std::tuple<int, Colour, int32_t, std::vector<std::pair<int32_t, int32_t>>>;

std::multiset<DrawKey> DrawsOf(const RecordingSurface& surface) {
    std::multiset<DrawKey> draws;
    for (const RecordedCall* call : surface.Draws()) {
        std::vector<std::pair<int32_t, int32_t>> points;
        for (const LogicalPoint& point : call->points)
            points.emplace_back(point.x, point.y);
        draws.emplace(call->kind, call->colour, call->width, std::move(points));
    }
    return draws;
}

// A part of the stroke under way shared out by rows: each share draws only calls the whole
// pass makes (a copy that keeps its fixed part on the whole view gives its fixed part and
// its tail there, never itself whole, whatever rows it is met in), fewer than it, and
// together all of them.
TEST(RenderSceneStrokePartRows, EachShareDrawsPartOfTheWholePassAndTogetherAllOfIt) {
    for (const auto& [kind, part] : {std::pair{CurveKind::Polyline, TopPart::Tail},
                                     std::pair{CurveKind::SmoothCurve, TopPart::Tail},
                                     std::pair{CurveKind::SmoothCurve, TopPart::Fixed}}) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << static_cast<int>(kind) << ", part " << static_cast<int>(part));
        DocumentPtr document = MakeDocument();
        document->groupIndex = WallpaperP4m;
        SetCurveKind(*document, kind);
        for (const PointPair point :
             {PointPair{-0.4, -0.3}, PointPair{0.1, -0.35}, PointPair{0.3, 0.05},
              PointPair{-0.05, 0.3}, PointPair{-0.3, 0.1}, PointPair{0.2, 0.2}})
            ApplyPenEvent(point, *document, PenVertex);
        ApplyPenEvent({0.45, -0.1}, *document, PenMove);
        const DeviceRect target = {0, 0, 400, 300};
        RecordingSurface whole(96, 96);
        RenderPass pass{};
        RenderSceneTopPart(whole, target, *document, pass, part);
        const std::multiset<DrawKey> all = DrawsOf(whole);
        ASSERT_FALSE(all.empty());

        std::set<DrawKey> together;
        for (const DeviceRect rows : {DeviceRect{0, 0, 400, 97}, DeviceRect{0, 97, 400, 211},
                                      DeviceRect{0, 211, 400, 300}}) {
            RecordingSurface share(96, 96);
            RenderPass sharePass{};
            RenderSceneStrokePartRows(share, target, rows, *document, *LastStroke(*document),
                                      sharePass, part);
            const std::multiset<DrawKey> drawn = DrawsOf(share);
            EXPECT_LT(drawn.size(), all.size()) << "rows " << rows.top;
            for (const DrawKey& draw : drawn)
                EXPECT_GT(all.count(draw), 0u) << "rows " << rows.top << ": a call not in the pass";
            together.insert(drawn.begin(), drawn.end());
        }
        EXPECT_EQ(together, std::set<DrawKey>(all.begin(), all.end()));
    }
}

// Whether a part draws nothing is what the pass itself would draw: none for a stroke too
// short to have a fixed part or one whose fixed parts miss the view, and at once for one
// with any call.
TEST(StrokePartDrawsNothing, IsWhetherThePassMakesAnyCall) {
    struct Case {
        const char* name;
        CurveKind kind;
        std::vector<PointPair> placed;  // then the pen moves to (0.45, -0.1)
        TopPart part;
        bool nothing;  // on the larger target
    };
    const std::vector<PointPair> six = {{-0.4, -0.3}, {0.1, -0.35}, {0.3, 0.05},
                                        {-0.05, 0.3}, {-0.3, 0.1},  {0.2, 0.2}};
    const Case cases[] = {
        {"lines, one point: no fixed part",
         CurveKind::Polyline,
         {{0.1, 0.1}},
         TopPart::Fixed,
         true},
        {"lines, one point: a tail", CurveKind::Polyline, {{0.1, 0.1}}, TopPart::Tail, false},
        {"lines, two points: a fixed part",
         CurveKind::Polyline,
         {{0.1, 0.1}, {0.2, 0.3}},
         TopPart::Fixed,
         false},
        {"curves, one point: no fixed part",
         CurveKind::SmoothCurve,
         {six.begin(), six.begin() + 1},
         TopPart::Fixed,
         true},
        {"curves, six points: a fixed part", CurveKind::SmoothCurve, six, TopPart::Fixed, false},
        {"curves, six points: a tail", CurveKind::SmoothCurve, six, TopPart::Tail, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentPtr document = MakeDocument();
        document->groupIndex = WallpaperP4m;
        SetCurveKind(*document, c.kind);
        for (const PointPair point : c.placed)
            ApplyPenEvent(point, *document, PenVertex);
        ApplyPenEvent({0.45, -0.1}, *document, PenMove);
        EXPECT_EQ(StrokePartDrawsNothing({0, 0, 400, 300}, 96, 96, *document,
                                         *LastStroke(*document), c.part),
                  c.nothing);
        for (const DeviceRect target : {DeviceRect{0, 0, 400, 300}, DeviceRect{0, 0, 3, 2}}) {
            RecordingSurface recording(96, 96);
            RenderPass pass{};
            RenderSceneTopPart(recording, target, *document, pass, c.part);
            EXPECT_EQ(
                StrokePartDrawsNothing(target, 96, 96, *document, *LastStroke(*document), c.part),
                recording.Draws().empty())
                << "target " << target.right << "x" << target.bottom;
        }
    }
}

}  // namespace
