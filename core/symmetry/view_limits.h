// How far a window may zoom and where it may be moved. Zooming out shows more copies of
// every stroke, so the least zoom is where a frame draws as many copies as the window
// would draw at 1/8 zoom with the group's standard lattice: a lattice smaller than the
// standard one stops sooner, a larger one goes further. The view never shows more than
// ViewableReachOf the basis from the centre, so every point the pen places there is one
// a drawing file can hold.
#pragma once

#include <cstdint>

#include "core/document/device_mapping.h"
#include "core/document/document.h"
#include "core/document/geometry.h"

constexpr double LeastZoom = 1.0 / 32;
// The drawing's points are whole logical units; beyond this their grid would show.
constexpr double MostZoom = 8.0;
// The copies a frame may draw: those of the standard lattice at this zoom.
constexpr double CopiesZoom = 1.0 / 8;

// ZoomStep: `steps` steps in (positive) or out (negative) from `zoom` through the fixed
// levels 1/32 .. 1/8, 1/6, 1/4, 1/3, 1/2, 2/3, 1, 3/2, 2, 3, 4, 6, 8; a zoom between two
// levels takes the next one in that direction first. Stops at the ends.
double ZoomStep(double zoom, int32_t steps);

struct ViewLimits {
    double leastZoom;
    double mostZoom;
    int32_t reach;  // logical units either way from the drawing's centre
};

// ViewLimitsOf: the limits for the group at `groupIndex` with `basis` on a target of that
// size and resolution.
ViewLimits ViewLimitsOf(int32_t groupIndex, const Basis& basis, const DeviceRect& target,
                        double dotsPerInchX, double dotsPerInchY);

// BoundedView: `wanted` with its zoom within the limits, then moved (as little as may be)
// so that the whole target stays within the reach.
ViewTransform BoundedView(const ViewTransform& wanted, const ViewLimits& limits,
                          const DeviceRect& target, double dotsPerInchX, double dotsPerInchY);

// ZoomedAbout: `view` at `zoom`, moved so that the drawing stays put under the dot
// `fixed` of the target (to the nearest dot).
ViewTransform ZoomedAbout(const ViewTransform& view, double zoom, DevicePoint fixed,
                          const DeviceRect& target);

// SteppedView: `view` zoomed `steps` levels in or out (ZoomStep) about the dot `fixed`,
// within the limits: the drawing stays under `fixed` unless the reach moves it.
ViewTransform SteppedView(const ViewTransform& view, int32_t steps, DevicePoint fixed,
                          const ViewLimits& limits, const DeviceRect& target, double dotsPerInchX,
                          double dotsPerInchY);

// PannedView: `view` moved by (dx, dy) dots, within the limits.
ViewTransform PannedView(const ViewTransform& view, int32_t dx, int32_t dy,
                         const ViewLimits& limits, const DeviceRect& target, double dotsPerInchX,
                         double dotsPerInchY);
