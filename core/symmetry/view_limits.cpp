#include "core/symmetry/view_limits.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>

#include "core/symmetry/lattice.h"
#include "core/symmetry/lattice_shape.h"
#include "core/symmetry/symmetry_group.h"

namespace {

constexpr double ZoomLevels[] = {1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 6,
                                 1.0 / 4,  1.0 / 3,  1.0 / 2,  2.0 / 3,  1.0,     3.0 / 2,
                                 2.0,      3.0,      4.0,      6.0,      8.0};
// A zoom this close to a level counts as that level.
constexpr double LevelTolerance = 1e-9;

// The zoom at which a frame draws as many copies as the standard lattice does at
// CopiesZoom: the copies grow with the view's area over the cell's (a frieze's, with its
// width over the period), and the view's area with one over the zoom squared.
double ZoomForCopies(int32_t groupIndex, const Basis& basis) {
    const int32_t family = SymmetryGroupTable[groupIndex].family;
    if (family == Rosette) return 0.0;
    const int32_t entries[4] = {basis.m00, basis.m01, basis.m10, basis.m11};
    const int32_t standardEntries[4] = {StandardBasis.m00, StandardBasis.m01, StandardBasis.m10,
                                        StandardBasis.m11};
    const LatticeVectors lattice = LatticeOf(groupIndex, entries);
    const LatticeVectors standard = LatticeOf(groupIndex, standardEntries);
    if (family == Frieze) {
        return CopiesZoom * static_cast<double>(standard.t1) / std::max(lattice.t1, 1);
    }
    const double cell = static_cast<double>(lattice.t1) * std::max(lattice.t2y, 1);
    const double standardCell = static_cast<double>(standard.t1) * standard.t2y;
    return CopiesZoom * std::sqrt(standardCell / cell);
}

// The range of the origin along one axis that keeps the target's edges `low` and `high`
// (dots) within `reach` logical units of it, at `dotsPerUnit`.
struct Range {
    int64_t least;
    int64_t most;
};
Range OriginRange(int32_t low, int32_t high, double reach, double dotsPerUnit) {
    const double span = reach * dotsPerUnit;
    return {static_cast<int64_t>(std::ceil(high - span)),
            static_cast<int64_t>(std::floor(low + span))};
}

int32_t PanWithin(int32_t centre, int32_t pan, Range range) {
    if (range.least > range.most) return 0;  // the target is wider than the reach: centred
    return static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{centre} + pan, range.least, range.most) - centre);
}

}  // namespace

double ZoomStep(double zoom, int32_t steps) {
    const double* first = std::begin(ZoomLevels);
    const double* last = std::end(ZoomLevels) - 1;
    for (; steps > 0; --steps) {
        const double* next = std::find_if(
            first, last, [&](double level) { return level > zoom * (1 + LevelTolerance); });
        zoom = *next;
    }
    for (; steps < 0; ++steps) {
        const double* next = last;
        while (next != first && !(*next < zoom * (1 - LevelTolerance)))
            --next;
        zoom = *next;
    }
    return zoom;
}

ViewLimits ViewLimitsOf(int32_t groupIndex, const Basis& basis, const DeviceRect& target,
                        double dotsPerInchX, double dotsPerInchY) {
    const int32_t reach = std::max(ViewableReachOf(basis), 2);
    // A dot more either way than the target, for the rounding of its edges.
    const double across = (target.right - target.left + 2) * LogicalUnitsPerInch / dotsPerInchX;
    const double up = (target.bottom - target.top + 2) * LogicalUnitsPerInch / dotsPerInchY;
    const double zoomForReach = std::max(across, up) / (2.0 * (reach - 1));
    const double least = std::max({LeastZoom, ZoomForCopies(groupIndex, basis), zoomForReach});
    return {std::min(least, MostZoom), MostZoom, reach};
}

ViewTransform BoundedView(const ViewTransform& wanted, const ViewLimits& limits,
                          const DeviceRect& target, double dotsPerInchX, double dotsPerInchY) {
    ViewTransform view;
    view.zoom = std::clamp(wanted.zoom, limits.leastZoom, limits.mostZoom);
    const DeviceMapping centred = CentredMapping(target, dotsPerInchX, dotsPerInchY);
    // One unit short of the reach, for the rounding of a dot to whole units.
    const double reach = limits.reach - 1;
    const Range across = OriginRange(target.left, target.right, reach,
                                     dotsPerInchX * view.zoom / LogicalUnitsPerInch);
    const Range up = OriginRange(target.top, target.bottom, reach,
                                 dotsPerInchY * view.zoom / LogicalUnitsPerInch);
    view.pan.x = PanWithin(centred.origin.x, wanted.pan.x, across);
    view.pan.y = PanWithin(centred.origin.y, wanted.pan.y, up);
    return view;
}

ViewTransform ZoomedAbout(const ViewTransform& view, double zoom, DevicePoint fixed,
                          const DeviceRect& target) {
    const DeviceMapping centred = CentredMapping(target, 1.0, 1.0);
    const double ratio = zoom / view.zoom;
    const auto moved = [&](int32_t centre, int32_t pan, int32_t at) {
        const double origin = static_cast<double>(centre) + pan;
        const double next = at - (at - origin) * ratio;
        const double clamped = std::clamp(std::round(next) - centre, -1e9, 1e9);
        return static_cast<int32_t>(clamped);
    };
    return {zoom,
            {moved(centred.origin.x, view.pan.x, fixed.x),
             moved(centred.origin.y, view.pan.y, fixed.y)}};
}

ViewTransform SteppedView(const ViewTransform& view, int32_t steps, DevicePoint fixed,
                          const ViewLimits& limits, const DeviceRect& target, double dotsPerInchX,
                          double dotsPerInchY) {
    const double zoom = std::clamp(ZoomStep(view.zoom, steps), limits.leastZoom, limits.mostZoom);
    return BoundedView(ZoomedAbout(view, zoom, fixed, target), limits, target, dotsPerInchX,
                       dotsPerInchY);
}

ViewTransform PannedView(const ViewTransform& view, int32_t dx, int32_t dy,
                         const ViewLimits& limits, const DeviceRect& target, double dotsPerInchX,
                         double dotsPerInchY) {
    const auto moved = [](int32_t pan, int32_t by) {
        return static_cast<int32_t>(std::clamp<int64_t>(int64_t{pan} + by, INT32_MIN, INT32_MAX));
    };
    const ViewTransform wanted{view.zoom, {moved(view.pan.x, dx), moved(view.pan.y, dy)}};
    return BoundedView(wanted, limits, target, dotsPerInchX, dotsPerInchY);
}
