// The repeat tile of a drawing: the smallest rectangle that repeats the whole pattern by
// translation alone, so tiles laid side by side give the window's pattern without a
// seam. A frieze repeats along its row only, a rosette not at all.
#pragma once

#include <cstdint>

#include "core/document/document.h"
#include "core/document/geometry.h"
#include "core/symmetry/lattice.h"

enum class RepeatTileResult {
    Made,
    TooManyPeriods,  // the lattice needs more than MaximumTilePeriods rows
};

// The tile, in logical units: `width` by `height`, centred on the drawing's origin.
// A side that repeats is exactly one period of the pattern in that direction.
struct RepeatTile {
    int32_t width;
    int32_t height;
    bool repeatsAcross;  // width is a period (wallpaper and frieze)
    bool repeatsDown;    // height is a period (wallpaper)
};

// FindRepeatTile: for a wallpaper group with lattice vectors (t1, 0) and (t2x, t2y), t1
// wide and k*t2y high for the least k with k*t2x a multiple of t1 (the periods are
// integers, so the test is exact). For a frieze, one period wide and the band that holds
// all the ink the pass draws (strokes, and the guide when it is on), symmetric about the
// row's axis. For a rosette, the square about the centre that holds all the ink. Empty
// drawings get one period (or one drawing unit) of height.
RepeatTileResult FindRepeatTile(const Document& document, RepeatTile& tile);

// The tile's rectangle about the origin, split as the pass splits a target of that many
// dots at one dot per unit: the left half and the top half take the smaller half of
// an odd side.
LogicalRect TileArea(const RepeatTile& tile);

// LargestCallInk: the largest width or height, in dots, of the ink of any one drawing call
// (half the pen around its points) that the pass over `target` at `dpiX` by `dpiY` makes.
int64_t LargestCallInk(const Document& document, const DeviceRect& target, double dpiX,
                       double dpiY);
