// The translations of a document's group in logical units: the lattice that the tiling
// repeats every copy over, and that a repeat tile is cut to.
#pragma once

#include <cstdint>

#include "core/document/document.h"

// (t1, 0) and (t2x, t2y), each truncated toward zero, as the tiling places the copies.
// A frieze has only t1 (the other two are 0); a rosette has none.
struct LatticeVectors {
    int32_t t1;
    int32_t t2x;
    int32_t t2y;
};

// LatticeOf: the group's translation1 and translation2 through the document's basis.
LatticeVectors LatticeOf(const Document& document);
// The same for the group at `groupIndex` and `basis` (m00, m01, m10, m11).
LatticeVectors LatticeOf(int32_t groupIndex, const int32_t basis[4]);

// A repeat tile taller than this many rows of the lattice is refused: its picture would
// be huge, and only a lattice whose rows drift by an awkward fraction of the period
// asks for one.
constexpr int32_t MaximumTilePeriods = 16;

// RowsUntilRepeat: the least k >= 1 with k * t2x a whole multiple of t1, so that row k
// starts straight above row 0; 0 when that takes more than MaximumTilePeriods rows. t1
// must be positive.
int32_t RowsUntilRepeat(const LatticeVectors& lattice);
