#include "core/symmetry/picture_follow.h"

#include <algorithm>
#include <cmath>

#include "core/symmetry/lattice.h"
#include "core/symmetry/symmetry_group.h"

namespace {

// Dots per logical unit along each axis; y runs down on the device and up in logical
// units.
double AcrossScale(const DeviceMapping& mapping) {
    return mapping.dotsPerInchX / LogicalUnitsPerInch;
}
double UpScale(const DeviceMapping& mapping) {
    return mapping.dotsPerInchY / LogicalUnitsPerInch;
}

// A dot to drawing space and back, in doubles.
PointPair DotToDrawing(const PictureSight& sight, PointPair dot) {
    const double x = (dot.x - sight.mapping.origin.x) / AcrossScale(sight.mapping);
    const double y = (sight.mapping.origin.y - dot.y) / UpScale(sight.mapping);
    const Basis& b = sight.basis;
    // Row vector times the inverse of [[m00, m01], [m10, m11]].
    const double determinant =
        static_cast<double>(b.m00) * b.m11 - static_cast<double>(b.m01) * b.m10;
    return {(x * b.m11 - y * b.m10) / determinant, (y * b.m00 - x * b.m01) / determinant};
}

PointPair DrawingToDot(const PictureSight& sight, PointPair p) {
    const Basis& b = sight.basis;
    const double x = p.x * b.m00 + p.y * b.m10;
    const double y = p.x * b.m01 + p.y * b.m11;
    return {sight.mapping.origin.x + x * AcrossScale(sight.mapping),
            sight.mapping.origin.y - y * UpScale(sight.mapping)};
}

// The linear part of `map` undone: the vector that `map` takes to `v`.
PointPair Undone(const DeviceAffine& map, PointPair v) {
    const double determinant = map.xx * map.yy - map.yx * map.xy;
    return {(map.yy * v.x - map.yx * v.y) / determinant,
            (map.xx * v.y - map.xy * v.x) / determinant};
}

PointPair Scaled(PointPair v, double by) {
    return {v.x * by, v.y * by};
}

// The multiple of `period` that brings `offset` nearest zero along it.
double NearestMultiple(PointPair offset, PointPair period) {
    return std::nearbyint((offset.x * period.x + offset.y * period.y) /
                          (period.x * period.x + period.y * period.y));
}

}  // namespace

DeviceAffine FollowingMap(const PictureSight& drawn, const PictureSight& wanted) {
    const auto follow = [&](double x, double y) {
        return DrawingToDot(wanted, DotToDrawing(drawn, {x, y}));
    };
    const PointPair at = follow(0.0, 0.0);
    const PointPair across = follow(1.0, 0.0);
    const PointPair down = follow(0.0, 1.0);
    return {across.x - at.x, across.y - at.y, down.x - at.x, down.y - at.y, at.x, at.y};
}

FollowingLookup LookupFor(int32_t groupIndex, const PictureSight& drawn, double drawnRatio,
                          const PictureSight& wanted, double wantedRatio, int32_t width,
                          int32_t height) {
    const DeviceAffine map = FollowingMap(drawn, wanted);
    // A frame's device pixel to the wanted dots, back through the map, to the picture's
    // device pixels.
    const double scale = drawnRatio / wantedRatio;
    const PointPair across = Scaled(Undone(map, {1.0, 0.0}), scale);
    const PointPair down = Scaled(Undone(map, {0.0, 1.0}), scale);
    const PointPair at = Scaled(Undone(map, {-map.dx, -map.dy}), drawnRatio);
    FollowingLookup lookup{
        {across.x, across.y, down.x, down.y, at.x, at.y}, 0, {}, {}, width, height};
    const int32_t family = SymmetryGroupTable[groupIndex].family;
    if (family == Rosette) return lookup;
    const int32_t entries[4] = {wanted.basis.m00, wanted.basis.m01, wanted.basis.m10,
                                wanted.basis.m11};
    const LatticeVectors lattice = LatticeOf(groupIndex, entries);
    const double sx = AcrossScale(wanted.mapping);
    const double sy = UpScale(wanted.mapping);
    // The new lattice's periods in the wanted dots (rows go up, so down the device), as
    // the picture has them.
    lookup.first = Scaled(Undone(map, {lattice.t1 * sx, 0.0}), drawnRatio);
    lookup.second = Scaled(Undone(map, {lattice.t2x * sx, -lattice.t2y * sy}), drawnRatio);
    lookup.periods = family == Wallpaper ? 2 : 1;
    return lookup;
}

void FollowRow(const FollowingLookup& lookup, const uint32_t* picture, int32_t stride,
               uint32_t background, int32_t y, int32_t left, int32_t count, uint32_t* row) {
    const DeviceAffine& back = lookup.back;
    const double width = lookup.width;
    const double height = lookup.height;
    const PointPair middle{width / 2.0, height / 2.0};
    const PointPair first = lookup.first;
    const PointPair second = lookup.second;
    const double rows = first.x * second.y - first.y * second.x;
    const bool shifts = lookup.periods > 0 && first.x * first.x + first.y * first.y > 0.0 &&
                        (lookup.periods == 1 || rows != 0.0);
    // The centre of the row's first pixel, then one pixel along at a time.
    const double cy = y + 0.5;
    double px = back.xx * (left + 0.5) + back.yx * cy + back.dx;
    double py = back.xy * (left + 0.5) + back.yy * cy + back.dy;
    for (int32_t i = 0; i < count; ++i, px += back.xx, py += back.xy) {
        double x = px;
        double yy = py;
        if (!(x >= 0.0 && x < width && yy >= 0.0 && yy < height)) {
            if (!shifts) {
                row[i] = background;
                continue;
            }
            PointPair offset{x - middle.x, yy - middle.y};
            if (lookup.periods == 2) {
                // The row of the lattice nearest the middle, then the place along it.
                const double k = std::nearbyint((first.x * offset.y - first.y * offset.x) / rows);
                offset = {offset.x - k * second.x, offset.y - k * second.y};
            }
            const double j = NearestMultiple(offset, first);
            x = middle.x + offset.x - j * first.x;
            yy = middle.y + offset.y - j * first.y;
            if (!(x >= 0.0 && x < width && yy >= 0.0 && yy < height)) {
                row[i] = background;
                continue;
            }
        }
        row[i] = picture[static_cast<int64_t>(yy) * stride + static_cast<int32_t>(x)];
    }
}
