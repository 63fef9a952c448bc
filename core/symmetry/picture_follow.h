// How a kept picture of the window follows a change of lattice, zoom or pan before the
// window is painted exactly again. The whole pattern is an affine image of drawing space,
// so the picture drawn at one basis and view, its dots mapped by one affine map, is the
// picture at another (but for pen widths, which the map stretches too). Where the mapped
// picture no longer covers the window, the pattern's own translations fill it: the
// mapped picture moved by the new lattice's periods shows what lies there.
#pragma once

#include <cstdint>
#include <vector>

#include "core/document/device_mapping.h"
#include "core/document/geometry.h"

// An affine map of device dots: (x, y) goes to (xx*x + yx*y + dx, xy*x + yy*y + dy), the
// order of QTransform's m11, m12, m21, m22, dx, dy.
struct DeviceAffine {
    double xx;
    double xy;
    double yx;
    double yy;
    double dx;
    double dy;
};

// How a picture of the drawing is (or is to be) drawn: the mapping of its pass and the
// basis of the drawing.
struct PictureSight {
    DeviceMapping mapping;
    Basis basis;
};

// FollowingMap: the map that takes a dot of the picture drawn as `drawn` to where the
// same point of drawing space lies in a picture drawn as `wanted`.
DeviceAffine FollowingMap(const PictureSight& drawn, const PictureSight& wanted);

// CoveringShifts: the offsets by the periods of the group at `groupIndex` (as `wanted`
// has them, in dots) at which `target`, mapped by `map`, still meets `target`: none but
// (0, 0) for a rosette, one row for a frieze. (0, 0) comes first; at most `most` in all.
void CoveringShifts(int32_t groupIndex, const PictureSight& wanted, const DeviceAffine& map,
                    const DeviceRect& target, int32_t most, std::vector<PointPair>& shifts);
