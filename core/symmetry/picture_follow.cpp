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

struct Box {
    double left;
    double top;
    double right;
    double bottom;
};

PointPair Apply(const DeviceAffine& map, double x, double y) {
    return {map.xx * x + map.yx * y + map.dx, map.xy * x + map.yy * y + map.dy};
}

Box MappedBox(const DeviceAffine& map, const DeviceRect& target) {
    Box box{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const int32_t x : {target.left, target.right}) {
        for (const int32_t y : {target.top, target.bottom}) {
            const PointPair p = Apply(map, x, y);
            box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
                   std::max(box.bottom, p.y)};
        }
    }
    return box;
}

// The whole k with low < k * step < high, for step > 0.
void StepsWithin(double low, double high, double step, int64_t& first, int64_t& last) {
    first = static_cast<int64_t>(std::floor(low / step)) + 1;
    last = static_cast<int64_t>(std::ceil(high / step)) - 1;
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

void CoveringShifts(int32_t groupIndex, const PictureSight& wanted, const DeviceAffine& map,
                    const DeviceRect& target, int32_t most, std::vector<PointPair>& shifts) {
    shifts.clear();
    shifts.push_back({0.0, 0.0});
    const int32_t family = SymmetryGroupTable[groupIndex].family;
    if (family == Rosette) return;
    const int32_t entries[4] = {wanted.basis.m00, wanted.basis.m01, wanted.basis.m10,
                                wanted.basis.m11};
    const LatticeVectors lattice = LatticeOf(groupIndex, entries);
    const double sx = AcrossScale(wanted.mapping);
    const double sy = UpScale(wanted.mapping);
    const double step1 = lattice.t1 * sx;
    const double step2x = lattice.t2x * sx;
    const double step2y = lattice.t2y * sy;  // rows go up, so down the device
    if (!(step1 > 0.0)) return;
    const Box box = MappedBox(map, target);
    int64_t firstRow = 0;
    int64_t lastRow = 0;
    if (family == Wallpaper && step2y > 0.0) {
        // Row j lies j * step2y dots higher; it meets the target while its box does.
        StepsWithin(box.top - target.bottom, box.bottom - target.top, step2y, firstRow, lastRow);
    }
    for (int64_t row = firstRow; row <= lastRow; ++row) {
        const double dy = -static_cast<double>(row) * step2y;
        const double rowShift = static_cast<double>(row) * step2x;
        int64_t first = 0;
        int64_t last = 0;
        StepsWithin(target.left - box.right - rowShift, target.right - box.left - rowShift, step1,
                    first, last);
        for (int64_t column = first; column <= last; ++column) {
            if (row == 0 && column == 0) continue;
            if (static_cast<int32_t>(shifts.size()) >= most) return;
            shifts.push_back({static_cast<double>(column) * step1 + rowShift, dy});
        }
    }
}
