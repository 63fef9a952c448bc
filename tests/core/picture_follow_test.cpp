#include "core/symmetry/picture_follow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/document/document.h"
#include "core/symmetry/lattice.h"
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

// A picture of the lattice itself: each cell of the group's lattice cut into 8 x 8
// squares of their own colour, so that a pixel's colour says where in its cell it lies.
// A frieze repeats only along its rows, a rosette not at all: there the squares are
// numbered on.
uint32_t CellColour(int32_t group, const PictureSight& sight, PointPair dot) {
    const double s = sight.mapping.dotsPerInchX / LogicalUnitsPerInch;
    const double x = (dot.x - sight.mapping.origin.x) / s;
    const double y = (sight.mapping.origin.y - dot.y) / s;
    const int32_t entries[4] = {sight.basis.m00, sight.basis.m01, sight.basis.m10, sight.basis.m11};
    const LatticeVectors lattice = LatticeOf(group, entries);
    const int32_t family = SymmetryGroupTable[group].family;
    const auto square = [](double t, bool repeated) {
        return static_cast<uint32_t>((repeated ? t - std::floor(t) : t + 64) * 8);
    };
    // A frieze's and a rosette's squares across are as tall as the first period is long.
    const double b = family == Wallpaper ? y / lattice.t2y : y / lattice.t1;
    const double a = (x - (family == Wallpaper ? b * lattice.t2x : 0.0)) / lattice.t1;
    return (square(a, family != Rosette) << 10) | square(b, family == Wallpaper);
}

constexpr uint32_t Background = 0xff00ff;

// Device pixels of a window of Window's logical size at `ratio`.
int32_t Pixels(int32_t logical, double ratio) {
    return static_cast<int32_t>(logical * ratio);
}

std::vector<uint32_t> LatticePicture(int32_t group, const PictureSight& sight, double ratio) {
    const int32_t width = Pixels(Window.right, ratio);
    const int32_t height = Pixels(Window.bottom, ratio);
    std::vector<uint32_t> picture(static_cast<size_t>(width) * height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x)
            picture[y * width + x] =
                CellColour(group, sight, {(x + 0.5) / ratio, (y + 0.5) / ratio});
    }
    return picture;
}

const struct RowCase {
    const char* what;
    int32_t group;
    double fromRatio;
    ViewTransform fromView;
    Basis fromBasis;
    double toRatio;
    ViewTransform toView;
    Basis toBasis;
    bool everywhere;  // every pixel of the frame is found in the picture
} RowCases[] = {
    {"a wallpaper zoomed out to a quarter",
     WallpaperP1,
     1.0,
     {},
     {400, 0, 0, 300},
     1.0,
     {0.25, {30, -20}},
     {400, 0, 0, 300},
     true},
    {"a wallpaper moved far",
     WallpaperP1,
     1.0,
     {},
     {400, 0, 0, 300},
     1.0,
     {1.0, {700, 450}},
     {400, 0, 0, 300},
     true},
    {"a slanted lattice made larger",
     WallpaperP1,
     1.0,
     {},
     {400, 0, 120, 300},
     1.0,
     {},
     {600, 0, -100, 500},
     true},
    {"a wallpaper zoomed in at two pixels a dot",
     WallpaperP1,
     2.0,
     {},
     {400, 0, 0, 300},
     2.0,
     {2.0, {-50, 10}},
     {400, 0, 0, 300},
     true},
    {"a picture at one pixel a dot shown at two",
     WallpaperP1,
     1.0,
     {},
     {400, 0, 0, 300},
     2.0,
     {0.5, {0, 0}},
     {400, 0, 0, 300},
     true},
    {"a frieze moved along and across",
     FriezeP1,
     1.0,
     {},
     {400, 0, 0, 300},
     1.0,
     {1.0, {900, 120}},
     {400, 0, 0, 300},
     false},
    {"a rosette moved",
     RosetteC4,
     1.0,
     {},
     StandardBasis,
     1.0,
     {1.0, {150, 80}},
     StandardBasis,
     false},
};

// Each pixel of a frame that follows shows the place of the lattice's cell that the
// wanted picture has there, by nearest pixels: a wallpaper's everywhere, a frieze's
// within its band, a rosette's where the picture reaches; elsewhere the background.
TEST(FollowRow, ShowsWhatTheWantedPictureHasThereByThePatternsPeriods) {
    for (const RowCase& c : RowCases) {
        const PictureSight from = Sight(c.fromView, c.fromBasis);
        const PictureSight to = Sight(c.toView, c.toBasis);
        const std::vector<uint32_t> picture = LatticePicture(c.group, from, c.fromRatio);
        const int32_t width = Pixels(Window.right, c.fromRatio);
        const int32_t height = Pixels(Window.bottom, c.fromRatio);
        const FollowingLookup lookup =
            LookupFor(c.group, from, c.fromRatio, to, c.toRatio, width, height);
        const int32_t frameWidth = Pixels(Window.right, c.toRatio);
        const int32_t frameHeight = Pixels(Window.bottom, c.toRatio);
        std::vector<uint32_t> row(frameWidth);
        int32_t wrong = 0;
        int32_t missing = 0;
        for (int32_t y = 0; y < frameHeight; ++y) {
            FollowRow(lookup, picture.data(), width, Background, y, 0, frameWidth, row.data());
            for (int32_t x = 0; x < frameWidth; ++x) {
                const uint32_t wanted =
                    CellColour(c.group, to, {(x + 0.5) / c.toRatio, (y + 0.5) / c.toRatio});
                if (row[x] == Background) {
                    ++missing;
                } else if (row[x] != wanted) {
                    ++wrong;
                }
            }
        }
        const int32_t all = frameWidth * frameHeight;
        // Nearest pixels may take the neighbouring square where squares meet.
        EXPECT_LT(wrong, all / 20) << c.what;
        if (c.everywhere) {
            EXPECT_EQ(missing, 0) << c.what;
        } else {
            EXPECT_GT(missing, all / 20) << c.what << ": beyond the band or the picture";
            EXPECT_LT(missing, all * 19 / 20) << c.what;
        }
    }
}

}  // namespace
