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
