// Curve assembly and tiling: one orbit copy becomes integer logical points (a polyline or
// a Bezier chain) and is drawn once, along a row or over the lattice to cover the view.
#pragma once

#include <cstdint>

#include "core/document/document.h"
#include "core/symmetry/drawing_surface.h"
#include "core/symmetry/render_pass.h"

// PenWidthOf: 2, 4, 6 or 8 logical units for the widths from thin to very thick.
int32_t PenWidthOf(int32_t widthIndex);

// PenReach: how far, in logical units, a pen `penWidth` wide can paint beyond the points
// it is drawn through on a target with `mapping`: half the pen, which is at least one dot
// wide on pixels, and two dots more for the rasteriser's rounding.
int32_t PenReach(const DeviceMapping& mapping, int32_t penWidth);

// DevicePointCount: the points a copy of `pointCount` stroke points takes: one each for a
// polyline, a start point and three per cubic piece for a smooth curve.
int32_t DevicePointCount(CurveKind curveKind, int32_t pointCount);

// drawingToLogical: through `basis`, each coordinate truncated toward zero.
LogicalPoint drawingToLogical(const Document& document, PointPair point);

// renderCopy: draws the copy in the pass's stage3 positions wherever the group's
// translations repeat it over the pass's view. Needs the stroke, its counts and the
// arrays set up by the scene pass.
void renderCopy(DrawingSurface& surface, const Document& document, RenderPass& pass, Colour rgb);

void tileRosette(DrawingSurface& surface, const Document& document, RenderPass& pass);
void tileFrieze(DrawingSurface& surface, const Document& document, RenderPass& pass);
void tileWallpaper(DrawingSurface& surface, const Document& document, RenderPass& pass);

// drawShiftedCopy: devicePoints moved by (dx, dy) into shiftedPoints, then drawn.
void drawShiftedCopy(DrawingSurface& surface, RenderPass& pass, int32_t dx, int32_t dy);
