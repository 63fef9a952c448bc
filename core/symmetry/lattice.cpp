/*
 * Carries a group's translations through the basis into whole logical units, and finds after how
 * many rows the lattice lines up again.
 */
#include "core/symmetry/lattice.h"

#include "core/symmetry/symmetry_group.h"

LatticeVectors LatticeOf(const Document& document) {
    return LatticeOf(document.groupIndex, document.basis);
}

LatticeVectors LatticeOf(int32_t groupIndex, const int32_t basis[4]) {
    const SymmetryGroup& group = SymmetryGroupTable[groupIndex];
    const int32_t* b = basis;
    const PointPair t2 = group.translation2;
    // Only the x of translation1 is used; the tiling checks that its y is 0.
    return {static_cast<int32_t>(b[0] * group.translation1.x),
            static_cast<int32_t>(b[0] * t2.x + b[2] * t2.y),
            static_cast<int32_t>(b[1] * t2.x + b[3] * t2.y)};
}

int32_t RowsUntilRepeat(const LatticeVectors& lattice) {
    // With t1 = 40 and t2x = 30 the remainders run 30, 20, 10, 0, so the result is 4.
    for (int32_t rows = 1; rows <= MaximumTilePeriods; ++rows) {
        // The periods are integers, so the test is exact.
        if (static_cast<int64_t>(rows) * lattice.t2x % lattice.t1 == 0) return rows;
    }
    return 0;
}
