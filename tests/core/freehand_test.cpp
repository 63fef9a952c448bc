// Freehand paths: the pointer's way, sampled in whole pixels, becomes a few points whose
// stroke, drawn by the engine as a smooth curve, follows the way; and each event of the
// left button's drag gets its plan.
#include "core/document/freehand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "core/render/scene.h"
#include "support/drawing_builder.h"
#include "support/drawn_curves.h"
#include "support/recording_surface.h"

namespace {

// The widget's tolerance at one device pixel per pixel: half a pixel, and the half pixel
// the samples are rounded to.
constexpr double Tolerance = 1.0;

std::vector<PointPair> WholePixels(const std::vector<PointPair>& way) {
    std::vector<PointPair> samples;
    for (const PointPair& p : way) {
        const PointPair q = {std::round(p.x), std::round(p.y)};
        if (samples.empty() || q.x != samples.back().x || q.y != samples.back().y) {
            samples.push_back(q);
        }
    }
    return samples;
}

// The points a drag along `samples` places: the press, those the path keeps, the release.
std::vector<PointPair> Thinned(const std::vector<PointPair>& samples) {
    FreehandPath path;
    StartFreehandPath(path, samples.front());
    std::vector<PointPair> points = {samples.front()};
    for (size_t i = 1; i < samples.size(); ++i) {
        PointPair placed[FreehandMostPlaced];
        const int32_t count = FollowFreehandPath(path, samples[i], Tolerance, placed);
        points.insert(points.end(), placed, placed + count);
    }
    points.push_back(samples.back());
    return points;
}

double DistanceToSegment(PointPair p, PointPair a, PointPair b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    const double t =
        length > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

double DistanceToLine(PointPair p, const std::vector<PointPair>& line) {
    double nearest = HUGE_VAL;
    for (size_t i = 0; i + 1 < line.size(); ++i)
        nearest = std::min(nearest, DistanceToSegment(p, line[i], line[i + 1]));
    return nearest;
}

// The farthest any point of `from` lies from the line through `to`.
double Farthest(const std::vector<PointPair>& from, const std::vector<PointPair>& to) {
    double farthest = 0.0;
    for (const PointPair& p : from)
        farthest = std::max(farthest, DistanceToLine(p, to));
    return farthest;
}

// The stroke of `points` (in pixels) as the engine draws it with `kind`, in pixels: a
// drawing of one copy (rosette C1) whose drawing units are pixels, ten logical units
// each, so that the engine's integer points keep a tenth of a pixel.
std::vector<PointPair> Drawn(const std::vector<PointPair>& points, CurveKind kind) {
    constexpr int32_t UnitsPerPixel = 10;
    DocumentPtr document = MakeDocument();
    document->groupIndex = RosetteC1;
    SetBasis(*document, {UnitsPerPixel, 0, 0, UnitsPerPixel});
    SetCurveKind(*document, kind);
    for (size_t i = 0; i < points.size(); ++i)
        ApplyPenEvent(points[i], *document, i + 1 < points.size() ? PenVertex : PenEndStroke);
    RecordingSurface surface;  // 254 dpi: a device dot is a logical unit
    RenderPass pass{};
    RenderScene(surface, {0, 0, 20000, 20000}, *document, pass);
    const std::vector<std::vector<PointPair>> curves = DrawnCurves(surface);
    EXPECT_EQ(curves.size(), 1u);
    std::vector<PointPair> drawn;
    for (const PointPair& p : curves.front())
        drawn.push_back({p.x / UnitsPerPixel, p.y / UnitsPerPixel});
    return drawn;
}

std::vector<PointPair> Loop(PointPair centre, double radius, int samples) {
    std::vector<PointPair> way;
    for (int i = 0; i <= samples; ++i) {
        const double a = 2.0 * std::numbers::pi * i / samples;
        way.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return way;
}

// Five seconds of a hand scribbling loops, sampled at 60 per second.
std::vector<PointPair> Scribble() {
    std::vector<PointPair> way;
    for (int i = 0; i <= 300; ++i) {
        const double t = i / 60.0;
        way.push_back({200 * std::sin(2.6 * t) + 60 * std::sin(7.1 * t),
                       120 * std::sin(3.4 * t + 1) + 50 * std::cos(5.3 * t)});
    }
    return way;
}

// A square drawn with sharp corners, 7.5 pixels a sample.
std::vector<PointPair> Square() {
    const PointPair corners[] = {{-150, -150}, {150, -150}, {150, 150}, {-150, 150}, {-150, -150}};
    std::vector<PointPair> way;
    for (int side = 0; side < 4; ++side) {
        const PointPair a = corners[side];
        const PointPair b = corners[side + 1];
        for (int i = 0; i < 40; ++i)
            way.push_back({a.x + (b.x - a.x) * i / 40.0, a.y + (b.y - a.y) * i / 40.0});
    }
    way.push_back(corners[4]);
    return way;
}

// A zigzag drawn fast: one sample at each of its sharp corners, 30 pixels apart.
std::vector<PointPair> FastZigzag() {
    std::vector<PointPair> way;
    for (int i = 0; i <= 12; ++i)
        way.push_back({-180.0 + 30.0 * i, i % 2 == 0 ? 0.0 : 20.0});
    return way;
}

// A slow, shallow straight line: its whole pixels step, but it is one line.
std::vector<PointPair> ShallowLine() {
    std::vector<PointPair> way;
    for (int i = 0; i <= 200; ++i)
        way.push_back({-500.0 + 5.0 * i, 0.37 * i});
    return way;
}

// Few points, and a smooth curve through them that runs along the way, both ways
// round: no piece of the curve far from the way, no piece of the way far from the curve.
TEST(FreehandPath, FewPointsWhoseSmoothCurveFollowsTheWay) {
    struct Case {
        const char* name;
        std::function<std::vector<PointPair>()> way;
        size_t mostPoints;
        // Pixels between the curve and the way, at most: a smooth curve runs inside its
        // points by about 1.4 times the chord's tolerance where the way bends evenly.
        double reach;
    };
    const Case cases[] = {
        {"a loop",
         [] {
             return Loop({0, 0}, 150, 120);
         },
         40, 1.6},
        {"a small loop",
         [] {
             return Loop({30, -20}, 40, 60);
         },
         20, 1.6},
        {"a five-second scribble", Scribble, 90, 1.8},
        {"a square with sharp corners", Square, 16, 1.5},
        {"a fast zigzag", FastZigzag, 40, 1.2},
        {"a shallow line", ShallowLine, 10, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<PointPair> way = c.way();
        const std::vector<PointPair> samples = WholePixels(way);
        const std::vector<PointPair> points = Thinned(samples);
        EXPECT_LE(points.size(), c.mostPoints) << "of " << samples.size() << " samples";
        // The points' polyline stays within the tolerance of every sample.
        EXPECT_LE(Farthest(samples, points), Tolerance + 0.5);
        const std::vector<PointPair> curve = Drawn(points, CurveKind::SmoothCurve);
        EXPECT_LE(Farthest(curve, way), c.reach);
        EXPECT_LE(Farthest(way, curve), c.reach);
    }
}

// A sharp turn between long runs gets a point close before it and one close after it,
// so the smooth curve turns there too rather than cutting across.
TEST(FreehandPath, ASharpTurnGetsPointsCloseOnBothSides) {
    const std::vector<PointPair> points = Thinned(WholePixels(Square()));
    const PointPair corner = {150, -150};
    int near = 0;
    for (const PointPair& p : points) {
        const double d = std::hypot(p.x - corner.x, p.y - corner.y);
        if (d > 0.0 && d < 10.0) ++near;
    }
    EXPECT_EQ(near, 2);
}

// Samples that do not move place nothing, and a long straight run makes a point once
// the held samples fill up.
TEST(FreehandPath, StillSamplesPlaceNothingAndAVeryLongRunIsCut) {
    FreehandPath path;
    StartFreehandPath(path, {0, 0});
    PointPair placed[FreehandMostPlaced];
    EXPECT_EQ(FollowFreehandPath(path, {0, 0}, Tolerance, placed), 0);
    int total = 0;
    for (int i = 1; i <= FreehandSampleCapacity + 1; ++i) {
        EXPECT_EQ(FollowFreehandPath(path, {static_cast<double>(i), 0}, Tolerance, placed),
                  i == FreehandSampleCapacity + 1 ? 1 : 0)
            << i;
        EXPECT_EQ(FollowFreehandPath(path, {static_cast<double>(i), 0}, Tolerance, placed), 0);
        total += i == FreehandSampleCapacity + 1 ? 1 : 0;
    }
    EXPECT_EQ(total, 1);
    EXPECT_EQ(placed[0].x, FreehandSampleCapacity);
}

// Each event of the left button in each state: a press always places a point, and in
// freehand mode starts a path that a drag beyond the start-drag distance follows and
// the release ends; a shorter drag is a click; anything else changing the stroke ends
// the path.
TEST(PlanDrag, EachEventInEachState) {
    constexpr DrawingMode Click = DrawingMode::ClickPoints;
    constexpr DrawingMode Free = DrawingMode::Freehand;
    struct Case {
        DragState state;
        DragEvent event;
        DrawingMode mode;
        bool beyond;
        DragPlan plan;
    };
    const Case cases[] = {
        {DragState::Idle,
         DragEvent::Press,
         Click,
         false,
         {DragState::Idle, DragAction::PlacePoint}},
        {DragState::Idle,
         DragEvent::Press,
         Free,
         false,
         {DragState::Pressed, DragAction::PlacePathStart}},
        {DragState::Idle, DragEvent::Move, Click, true, {DragState::Idle, DragAction::MovePen}},
        {DragState::Idle, DragEvent::Move, Free, true, {DragState::Idle, DragAction::MovePen}},
        {DragState::Idle, DragEvent::Release, Free, true, {DragState::Idle, DragAction::Nothing}},
        {DragState::Pressed,
         DragEvent::Move,
         Free,
         false,
         {DragState::Pressed, DragAction::HoldSample}},
        {DragState::Pressed,
         DragEvent::Move,
         Free,
         true,
         {DragState::Drawing, DragAction::FollowPath}},
        {DragState::Pressed,
         DragEvent::Release,
         Free,
         false,
         {DragState::Idle, DragAction::Nothing}},
        {DragState::Pressed,
         DragEvent::Release,
         Free,
         true,
         {DragState::Idle, DragAction::EndAtRelease}},
        {DragState::Drawing,
         DragEvent::Move,
         Free,
         false,
         {DragState::Drawing, DragAction::FollowPath}},
        {DragState::Drawing,
         DragEvent::Release,
         Free,
         false,
         {DragState::Idle, DragAction::EndAtRelease}},
        {DragState::Drawing,
         DragEvent::Interrupted,
         Free,
         true,
         {DragState::Idle, DragAction::Nothing}},
        {DragState::Pressed,
         DragEvent::Interrupted,
         Free,
         false,
         {DragState::Idle, DragAction::Nothing}},
        // The mode chosen in the middle of a drag does not change it.
        {DragState::Drawing,
         DragEvent::Move,
         Click,
         true,
         {DragState::Drawing, DragAction::FollowPath}},
    };
    for (const Case& c : cases) {
        const DragPlan plan = PlanDrag(c.state, c.event, c.mode, c.beyond);
        EXPECT_EQ(plan.next, c.plan.next) << static_cast<int>(&c - cases);
        EXPECT_EQ(plan.action, c.plan.action) << static_cast<int>(&c - cases);
    }
}

}  // namespace
