#include "core/symmetry/view_limits.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/render/scene.h"
#include "core/symmetry/lattice_shape.h"
#include "core/symmetry/symmetry_group.h"
#include "support/drawing_builder.h"
#include "support/recording_surface.h"

namespace {

constexpr DeviceRect Window = {0, 0, 400, 300};
constexpr double Dpi = 96.0;

TEST(ZoomStep, WalksTheLevelsAndStopsAtTheEnds) {
    const struct {
        double from;
        int32_t steps;
        double to;
    } cases[] = {
        {1.0, 1, 1.5},        {1.0, -1, 2.0 / 3}, {1.0, 3, 3.0},         {2.0 / 3, 1, 1.0},
        {0.44, -1, 1.0 / 3},  {0.44, 1, 0.5},     {8.0, 1, 8.0},         {1.0 / 32, -1, 1.0 / 32},
        {1.0, -40, 1.0 / 32}, {1.0, 40, 8.0},     {1.0 / 8, 0, 1.0 / 8},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(ZoomStep(c.from, c.steps), c.to) << c.from << " " << c.steps;
    }
}

// Every copy the pass draws, counted: one drawing call each.
int CopiesDrawn(int32_t group, const Basis& basis, double zoom) {
    DocumentPtr document = MakeDocument();
    document->groupIndex = group;
    SetBasis(*document, basis);
    DrawStroke(*document, {{0.1, 0.05}, {0.2, 0.15}});
    RecordingSurface surface(Dpi, Dpi);
    RenderPass pass{};
    pass.view.zoom = zoom;
    RenderScene(surface, Window, *document, pass);
    return static_cast<int>(surface.Draws().size());
}

// At the least zoom a frame draws no more copies than the standard lattice does at 1/8,
// whatever the lattice; a lattice smaller than the standard one stops sooner.
TEST(ViewLimits, TheLeastZoomDrawsNoMoreCopiesThanTheStandardLatticeAtAnEighth) {
    const struct {
        int32_t group;
        Basis basis;
        double leastZoom;
    } cases[] = {
        {WallpaperP6m, StandardBasis, 1.0 / 8},
        {WallpaperPmm, {100, 0, 0, 200}, std::sqrt(12.5) / 8},  // the reader's smallest
        {WallpaperP4g, {300, 0, 0, 300}, 500.0 / 300 / 8},
        {WallpaperP1, {400, 0, 100, 250}, std::sqrt(2.5) / 8},
        {FriezeP2mm, {250, 0, 0, 250}, 1.0 / 4},
    };
    for (const auto& c : cases) {
        const ViewLimits limits = ViewLimitsOf(c.group, c.basis, Window, Dpi, Dpi);
        EXPECT_NEAR(limits.leastZoom, c.leastZoom, 1e-9) << c.group;
        const int standard = CopiesDrawn(c.group, StandardBasis, CopiesZoom);
        const int drawn = CopiesDrawn(c.group, c.basis, limits.leastZoom);
        // The edges of the view cut the count a little differently.
        EXPECT_LE(drawn, standard * 1.1) << c.group;
        EXPECT_GE(drawn, standard * 0.7) << c.group;
    }
}

TEST(ViewLimits, LargeLatticesAndRosettesZoomOutUntilTheWindowMeetsTheReach) {
    const double zoomForReach = 402 * LogicalUnitsPerInch / Dpi / (2.0 * (ViewReach - 1));
    const ViewLimits large = ViewLimitsOf(WallpaperP4, {5000, 0, 0, 5000}, Window, Dpi, Dpi);
    EXPECT_DOUBLE_EQ(large.leastZoom, std::max(LeastZoom, 1.0 / 80));
    const ViewLimits big =
        ViewLimitsOf(WallpaperP4, {5000, 0, 0, 5000}, {0, 0, 4000, 3000}, Dpi, Dpi);
    EXPECT_DOUBLE_EQ(big.leastZoom, 4002 * LogicalUnitsPerInch / Dpi / (2.0 * (ViewReach - 1)));
    const ViewLimits rosette = ViewLimitsOf(RosetteD6, StandardBasis, Window, Dpi, Dpi);
    EXPECT_DOUBLE_EQ(rosette.leastZoom, std::max(LeastZoom, zoomForReach));
    EXPECT_EQ(rosette.mostZoom, MostZoom);
    EXPECT_EQ(rosette.reach, ViewReach);
}

// However far the view is moved, all it shows stays within the reach.
TEST(BoundedView, KeepsTheWholeWindowWithinTheReach) {
    const ViewLimits limits = ViewLimitsOf(RosetteC3, StandardBasis, Window, Dpi, Dpi);
    const ViewTransform wanted[] = {{1.0, {INT32_MAX, INT32_MIN}},
                                    {limits.leastZoom, {-900000, 5}},
                                    {0.001, {0, 0}},
                                    {100.0, {7, 7}},
                                    {2.0, {-2000, 3000}}};
    for (const ViewTransform& w : wanted) {
        const ViewTransform view = BoundedView(w, limits, Window, Dpi, Dpi);
        EXPECT_GE(view.zoom, limits.leastZoom);
        EXPECT_LE(view.zoom, limits.mostZoom);
        const LogicalRect shown = LogicalRectOf(ViewMapping(Window, Dpi, Dpi, view), Window);
        EXPECT_GE(shown.left, -limits.reach) << w.zoom;
        EXPECT_LE(shown.right, limits.reach) << w.zoom;
        EXPECT_LE(shown.top, limits.reach) << w.zoom;
        EXPECT_GE(shown.bottom, -limits.reach) << w.zoom;
    }
    // Within the reach, a view stays as it is.
    const ViewTransform modest{2.0, {-2000, 3000}};
    EXPECT_EQ(BoundedView(modest, limits, Window, Dpi, Dpi), modest);
}

// Zooming about a dot keeps the logical point under it there, to the nearest dot.
TEST(ZoomedAbout, KeepsThePointUnderTheDot) {
    const ViewTransform views[] = {{1.0, {0, 0}}, {2.0, {37, -15}}, {0.125, {-300, 200}}};
    const double zooms[] = {8.0, 1.5, 1.0 / 3, 1.0 / 32};
    const DevicePoint dots[] = {{0, 0}, {200, 150}, {399, 299}, {61, 250}};
    for (const ViewTransform& view : views) {
        for (const double zoom : zooms) {
            for (const DevicePoint dot : dots) {
                const ViewTransform next = ZoomedAbout(view, zoom, dot, Window);
                EXPECT_EQ(next.zoom, zoom);
                const DeviceMapping before = ViewMapping(Window, Dpi, Dpi, view);
                const DeviceMapping after = ViewMapping(Window, Dpi, Dpi, next);
                // The drawing's point under the dot before, and where it is now.
                const double x = (dot.x - before.origin.x) / before.dotsPerInchX;
                const double y = (dot.y - before.origin.y) / before.dotsPerInchY;
                EXPECT_NEAR(after.origin.x + x * after.dotsPerInchX, dot.x, 0.5);
                EXPECT_NEAR(after.origin.y + y * after.dotsPerInchY, dot.y, 0.5);
            }
        }
    }
}

// A step about the pointer keeps the drawing under it; at the end of the levels the view
// stays as it is; a pan moves by the dots asked, until the reach stops it.
TEST(SteppedView, ZoomsAboutTheDotAndStopsAtTheLimits) {
    const ViewLimits limits = ViewLimitsOf(WallpaperP4, StandardBasis, Window, Dpi, Dpi);
    const DevicePoint dot{300, 80};
    const ViewTransform start{1.0, {10, -20}};
    const ViewTransform in = SteppedView(start, 1, dot, limits, Window, Dpi, Dpi);
    EXPECT_DOUBLE_EQ(in.zoom, 1.5);
    const LogicalPoint before = ClientToLogical(400, 300, Dpi, Dpi, start, dot);
    const PointPair after = LogicalToDevice(ViewMapping(Window, Dpi, Dpi, in), before);
    EXPECT_NEAR(after.x, dot.x, 1.0);
    EXPECT_NEAR(after.y, dot.y, 1.0);
    const ViewTransform most{MostZoom, {3, 4}};
    EXPECT_EQ(SteppedView(most, 2, dot, limits, Window, Dpi, Dpi), most);
    const ViewTransform least = SteppedView(start, -40, dot, limits, Window, Dpi, Dpi);
    EXPECT_DOUBLE_EQ(least.zoom, limits.leastZoom);

    EXPECT_EQ(PannedView(start, 25, -7, limits, Window, Dpi, Dpi), (ViewTransform{1.0, {35, -27}}));
    const ViewTransform far = PannedView(start, INT32_MAX, 0, limits, Window, Dpi, Dpi);
    EXPECT_LT(far.pan.x, 50000);
    EXPECT_EQ(PannedView(far, 1000, 0, limits, Window, Dpi, Dpi), far);
}

}  // namespace
