// How a kept picture of the window follows a change of lattice, zoom or pan before the
// window is painted exactly again. The whole pattern is an affine image of drawing space,
// so the picture drawn at one basis and view, its dots mapped by one affine map, is the
// picture at another (but for pen widths, which the map stretches too). Where the mapped
// picture no longer covers the window, the pattern's own translations fill it: the
// mapped picture moved by the new lattice's periods shows what lies there.
#pragma once

#include <cstdint>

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

// How a frame that follows finds each of its pixels in the picture kept: `back` takes the
// centre of a frame's device pixel to the point of the picture's device pixels that shows
// it, and a point beyond the picture is brought back into it by whole periods of the
// pattern, as the picture's device pixels have them (none for a rosette, the first for a
// frieze, both for a wallpaper), the one nearest the picture's middle taken.
struct FollowingLookup {
    DeviceAffine back;
    int32_t periods;
    PointPair first;   // along the rows
    PointPair second;  // from one row to the next
    int32_t width;     // the picture's device pixels
    int32_t height;
};

// LookupFor: the lookup of a frame drawn as `wanted` at `wantedRatio` device pixels per
// logical one, from a picture of `width` x `height` device pixels drawn as `drawn` at
// `drawnRatio`, of the group at `groupIndex`.
FollowingLookup LookupFor(int32_t groupIndex, const PictureSight& drawn, double drawnRatio,
                          const PictureSight& wanted, double wantedRatio, int32_t width,
                          int32_t height);

// FollowRow: the device row `y` of a frame, `count` pixels from `left` on, into `row`:
// each the nearest pixel of `picture` (RGB32 rows of `stride` pixels) that the lookup
// finds for it, `background` where none is found. A frame's pixels come from the picture
// by nearest pixels: it follows the hand, and the exact picture follows at rest.
void FollowRow(const FollowingLookup& lookup, const uint32_t* picture, int32_t stride,
               uint32_t background, int32_t y, int32_t left, int32_t count, uint32_t* row);
