/*
 * Turns the group's translations into the integer steps between tiled copies.
 */
#include "core/symmetry/lattice.h"

#include "core/symmetry/symmetry_group.h"

LatticeVectors LatticeOf(const Document& document) {
    const SymmetryGroup& group = SymmetryGroupTable[document.groupIndex];
    const int32_t* b = document.basis;
    const PointPair t2 = group.translation2;
    // Takes x alone: tileFrieze and tileWallpaper check that translation1.y and b[1] are 0.
    return {static_cast<int32_t>(b[0] * group.translation1.x),
            static_cast<int32_t>(b[0] * t2.x + b[2] * t2.y),
            static_cast<int32_t>(b[1] * t2.x + b[3] * t2.y)};
}
