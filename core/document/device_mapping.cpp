/*
 * Converts between device pixels and logical units by way of a DeviceMapping, which ViewMapping
 * builds from a target, its resolution and a view. CentredMapping and ClientToLogical both go
 * through ViewMapping, and LogicalRectOf converts two corners with DeviceToLogical, so a change to
 * the origin or to the rounding here reaches them too.
 */
#include "core/document/device_mapping.h"

#include <cmath>

DeviceMapping ViewMapping(const DeviceRect& target, double dotsPerInchX, double dotsPerInchY,
                          const ViewTransform& view) {
    DeviceMapping mapping{};
    // Halved before the pan is added: a target from 0 to 801 gives 400, and a pan of 10 then makes
    // 410.
    mapping.origin.x = (target.left + target.right) / 2 + view.pan.x;
    mapping.origin.y = (target.top + target.bottom) / 2 + view.pan.y;
    mapping.dotsPerInchX = dotsPerInchX * view.zoom;
    mapping.dotsPerInchY = dotsPerInchY * view.zoom;
    return mapping;
}

DeviceMapping CentredMapping(const DeviceRect& target, double dotsPerInchX, double dotsPerInchY) {
    return ViewMapping(target, dotsPerInchX, dotsPerInchY, TrueScaleView);
}

LogicalPoint DeviceToLogical(const DeviceMapping& mapping, DevicePoint point) {
    const double x = (point.x - mapping.origin.x) * LogicalUnitsPerInch / mapping.dotsPerInchX;
    // Device y grows downward, so the operands swap: at 96 dots per inch, a pixel 48 above the
    // origin gives 48 * 254 / 96 = 127.
    const double y = (mapping.origin.y - point.y) * LogicalUnitsPerInch / mapping.dotsPerInchY;
    // lround takes halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
    return {static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y))};
}

PointPair LogicalToDevice(const DeviceMapping& mapping, LogicalPoint point) {
    return {mapping.origin.x + point.x * mapping.dotsPerInchX / LogicalUnitsPerInch,
            mapping.origin.y - point.y * mapping.dotsPerInchY / LogicalUnitsPerInch};
}

LogicalRect LogicalRectOf(const DeviceMapping& mapping, const DeviceRect& target) {
    const LogicalPoint topLeft = DeviceToLogical(mapping, {target.left, target.top});
    const LogicalPoint bottomRight = DeviceToLogical(mapping, {target.right, target.bottom});
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

LogicalPoint ClientToLogical(int32_t clientWidth, int32_t clientHeight, double dotsPerInchX,
                             double dotsPerInchY, const ViewTransform& view, DevicePoint client) {
    const DeviceMapping mapping =
        ViewMapping({0, 0, clientWidth, clientHeight}, dotsPerInchX, dotsPerInchY, view);
    return DeviceToLogical(mapping, client);
}
