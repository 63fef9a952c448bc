// The one mapping between device pixels and logical units (0.1 mm, y upward, origin at
// the centre of the target). Painting and pen input both use it, so the tracking point
// stays under the cursor at any resolution.
#pragma once

#include "core/document/geometry.h"

// Where logical (0, 0) sits on the device and how many dots make an inch.
struct DeviceMapping {
    DevicePoint origin;
    double dotsPerInchX;
    double dotsPerInchY;
};

constexpr double LogicalUnitsPerInch = 254.0;  // 0.1 mm units

// How far from the drawing's centre a window may ever show, in logical units either way
// (5 m): zoom and pan keep the view within it, and every lattice the user shapes maps
// all of it to points that a drawing file can hold.
constexpr int32_t ViewReach = 50000;

// How a window looks at the drawing: magnified by `zoom` and moved by `pan`. It belongs to
// the window, never to the drawing: files, prints, copies and repeat tiles are at true
// scale, centred.
struct ViewTransform {
    double zoom = 1.0;      // device dots per logical unit, relative to true scale
    DevicePoint pan{0, 0};  // where the drawing's centre sits, in dots from the target's
    friend bool operator==(const ViewTransform&, const ViewTransform&) = default;
};
constexpr ViewTransform TrueScaleView{};

// ViewMapping: the one mapping of a target seen through `view`: origin at
// ((left + right) / 2, (top + bottom) / 2) (integer division truncating toward zero)
// moved by the pan, resolution times the zoom. Painting and pen input both use it.
DeviceMapping ViewMapping(const DeviceRect& target, double dotsPerInchX, double dotsPerInchY,
                          const ViewTransform& view);

// CentredMapping: ViewMapping at true scale, centred.
DeviceMapping CentredMapping(const DeviceRect& target, double dotsPerInchX, double dotsPerInchY);

// DeviceToLogical: a device point in logical units, rounded to the nearest unit.
LogicalPoint DeviceToLogical(const DeviceMapping& mapping, DevicePoint point);

// LogicalToDevice: where a logical point lies on the device, in dots (not rounded).
PointPair LogicalToDevice(const DeviceMapping& mapping, LogicalPoint point);

// LogicalRectOf: the target's corners in logical units (top > bottom).
LogicalRect LogicalRectOf(const DeviceMapping& mapping, const DeviceRect& target);

// ClientToLogical: a pixel of a client area of the given size, with the client area's
// resolution, in logical units of the mapping the renderer uses for that area seen
// through `view`.
LogicalPoint ClientToLogical(int32_t clientWidth, int32_t clientHeight, double dotsPerInchX,
                             double dotsPerInchY, const ViewTransform& view, DevicePoint client);
