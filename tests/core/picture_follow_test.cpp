#include "core/symmetry/picture_follow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/document/document.h"
#include "core/symmetry/symmetry_group.h"

namespace {

constexpr DeviceRect Window = {0, 0, 400, 300};

PictureSight Sight(const ViewTransform& view, const Basis& basis) {
    return {ViewMapping(Window, 96.0, 96.0, view), basis};
}

// Where drawing point p lies in a picture drawn as `sight`.
PointPair Dot(const PictureSight& sight, PointPair p) {
    const Basis& b = sight.basis;
    const double s = sight.mapping.dotsPerInchX / LogicalUnitsPerInch;
    return {sight.mapping.origin.x + (p.x * b.m00 + p.y * b.m10) * s,
            sight.mapping.origin.y - (p.x * b.m01 + p.y * b.m11) * s};
}

PointPair Apply(const DeviceAffine& m, PointPair p) {
    return {m.xx * p.x + m.yx * p.y + m.dx, m.xy * p.x + m.yy * p.y + m.dy};
}

const struct FollowCase {
    const char* what;
    ViewTransform fromView;
    Basis fromBasis;
    ViewTransform toView;
    Basis toBasis;
} Cases[] = {
    {"a larger square lattice", {}, StandardBasis, {}, {800, 0, 0, 800}},
    {"a slanted lattice",
     {1.0, {20, -10}},
     {500, 0, 125, 400},
     {1.0, {20, -10}},
     {600, 0, -150, 700}},
    {"zoomed out about a point", {}, StandardBasis, {0.25, {90, -40}}, StandardBasis},
    {"zoomed in and moved",
     {0.5, {-30, 12}},
     {300, 0, 0, 600},
     {3.0, {200, 150}},
     {300, 0, 0, 600}},
};

// A point of drawing space goes from where the old picture has it to where the new one
// has it, whatever changed.
TEST(FollowingMap, TakesEachPointOfTheDrawingWhereTheNewPictureHasIt) {
    const PointPair points[] = {{0, 0}, {1, 0}, {0.3, -0.7}, {-2.5, 1.25}, {4, 4}};
    for (const FollowCase& c : Cases) {
        const PictureSight from = Sight(c.fromView, c.fromBasis);
        const PictureSight to = Sight(c.toView, c.toBasis);
        const DeviceAffine map = FollowingMap(from, to);
        for (const PointPair p : points) {
            const PointPair mapped = Apply(map, Dot(from, p));
            const PointPair wanted = Dot(to, p);
            EXPECT_NEAR(mapped.x, wanted.x, 1e-6) << c.what;
            EXPECT_NEAR(mapped.y, wanted.y, 1e-6) << c.what;
        }
    }
}

// The mapped window, moved by the shifts, covers every dot of the window for a frieze
// row's band and a wallpaper's plane, and a rosette keeps the one picture.
TEST(CoveringShifts, CoverTheWindowWithThePatternsOwnPeriods) {
    for (const FollowCase& c : Cases) {
        const PictureSight from = Sight(c.fromView, c.fromBasis);
        const PictureSight to = Sight(c.toView, c.toBasis);
        const DeviceAffine map = FollowingMap(from, to);
        // The map's inverse, to ask whether a dot lies in a moved copy of the window.
        const double det = map.xx * map.yy - map.xy * map.yx;
        const auto inside = [&](PointPair dot, PointPair shift) {
            const double x = dot.x - shift.x - map.dx;
            const double y = dot.y - shift.y - map.dy;
            const double u = (x * map.yy - y * map.yx) / det;
            const double v = (y * map.xx - x * map.xy) / det;
            return u >= Window.left && u <= Window.right && v >= Window.top && v <= Window.bottom;
        };
        std::vector<PointPair> shifts;
        CoveringShifts(WallpaperP1, to, map, Window, 4096, shifts);
        ASSERT_FALSE(shifts.empty());
        EXPECT_EQ(shifts.front().x, 0.0);
        for (int x = 0; x <= 400; x += 10) {
            for (int y = 0; y <= 300; y += 10) {
                bool covered = false;
                for (const PointPair& shift : shifts)
                    covered = covered || inside({double(x), double(y)}, shift);
                EXPECT_TRUE(covered) << c.what << " at " << x << ", " << y;
            }
        }
        CoveringShifts(RosetteC4, to, map, Window, 4096, shifts);
        EXPECT_EQ(shifts.size(), 1u);
        CoveringShifts(FriezeP1, to, map, Window, 4096, shifts);
        for (const PointPair& shift : shifts)
            EXPECT_EQ(shift.y, 0.0) << c.what;
    }
}

TEST(CoveringShifts, StopAtTheMostAsked) {
    const PictureSight from = Sight({}, StandardBasis);
    const PictureSight to = Sight({1.0 / 32, {0, 0}}, StandardBasis);
    std::vector<PointPair> shifts;
    CoveringShifts(WallpaperP4, to, FollowingMap(from, to), Window, 50, shifts);
    EXPECT_EQ(shifts.size(), 50u);
}

}  // namespace
