// The constant table of symmetry groups: 38 records indexed by a document's
// `groupIndex`, which is also the position of the group's button.
#pragma once

#include <cstdint>

#include "core/document/geometry.h"
#include "core/document/group_index.h"

// Lines that the mirror and glide stages reflect in.
enum ReflectionLine : int32_t {
    None = 0,
    LineX0 = 1,        // x = 0
    LineXQuarter = 2,  // x = 1/4
    LineY0 = 3,        // y = 0
    LineYQuarter = 4,  // y = 1/4
};

// How the copies repeat by translation; the value is the number of translations.
enum GroupFamily : int32_t {
    Rosette = 0,
    Frieze = 1,
    Wallpaper = 2,
};

// A segment of a mirror line, drawn by the lattice guide.
struct GuideSegment {
    double startX;
    double startY;
    double endX;
    double endY;
};

struct SymmetryGroup {
    const char* label;      // orbifold name, for diagnostics only
    int32_t mirror;         // ReflectionLine of the mirror stage
    int32_t glide;          // ReflectionLine of the glide stage
    int32_t rotationOrder;  // copies turned about the origin by 360/n
    int32_t family;         // GroupFamily
    PointPair translation1;
    PointPair translation2;
    // Guide geometry: mirror segments and rotation centres on no mirror.
    int32_t mirrorSegmentCount;
    GuideSegment mirrorSegments[4];
    int32_t gyrationPointCount;
    PointPair gyrationPoints[4];
};

// Indexed by GroupIndex; the first two records stand for the more-choices button and
// the separator and draw nothing of their own.
constexpr int32_t SymmetryGroupCount = LastGroup + 1;

extern const SymmetryGroup SymmetryGroupTable[SymmetryGroupCount];
