// The scene in two layers, for a target that keeps a picture between passes. The base
// (background, guide and every stroke but the last) changes only when the drawing does;
// the top, the last stroke, is the one under way and follows the mouse. The base with
// the top drawn over it is exactly what RenderScene draws.
#pragma once

#include <cstdint>

#include "core/document/document.h"
#include "core/symmetry/drawing_surface.h"
#include "core/symmetry/render_pass.h"

// RenderSceneBase: what RenderScene draws, less the last stroke.
void RenderSceneBase(DrawingSurface& surface, const DeviceRect& target, const Document& document,
                     RenderPass& pass);

// RenderSceneBaseRows: RenderSceneBase for a surface clipped to `rows` of the target:
// background and guide as for the whole target, the strokes only at the shifts that can
// paint within the rows. The pixels inside the rows are those of RenderSceneBase.
void RenderSceneBaseRows(DrawingSurface& surface, const DeviceRect& target, const DeviceRect& rows,
                         const Document& document, RenderPass& pass);

// RenderSceneBaseRowsOnClear: RenderSceneBaseRows without the background, for a clear
// picture: the guide and the strokes but the last.
void RenderSceneBaseRowsOnClear(DrawingSurface& surface, const DeviceRect& target,
                                const DeviceRect& rows, const Document& document, RenderPass& pass);

// RenderSceneStrokesRows: RenderSceneBaseRows without the background and guide: the
// strokes alone, for a surface that already holds the picture they go over.
void RenderSceneStrokesRows(DrawingSurface& surface, const DeviceRect& target,
                            const DeviceRect& rows, const Document& document, RenderPass& pass);

// RenderSceneTop: the last stroke alone, on the same mapping and view.
void RenderSceneTop(DrawingSurface& surface, const DeviceRect& target, const Document& document,
                    RenderPass& pass);

// RenderSceneStroke: one stroke alone, on the same mapping and view. Drawn over a base
// that ends just before it, it gives the base that holds it too.
void RenderSceneStroke(DrawingSurface& surface, const DeviceRect& target, const Document& document,
                       const Stroke& stroke, RenderPass& pass);

// The stroke under way split for a target that follows the pen: each copy's fixed part
// (a polyline but its last segment; a Bezier chain but its last two pieces, whose shared
// junction moves with the tracking point) no longer changes while the pen moves, and
// its tail does. Fixed: the fixed part of every copy whose fixed points lie inside the
// view, a set that no position of the tracking point can shrink. Tail: over a picture
// drawn with Fixed, the tail of those copies and every other copy whole. Fixed and Tail
// together cover what RenderSceneTop draws; only the pixels where the two parts meet may
// be flattened differently. The order of the copies is lost: where copies of another
// colour cross a tail, the tail shows over a copy the whole pass draws after it.
// FixedGrowth: over a picture drawn with Fixed when the stroke had one point fewer (the
// point since placed was then its tracking point), what the fixed parts gained: past the
// old junction for copies kept then, the whole fixed part for copies kept only now. The
// picture is then Fixed's but at the old junctions, flattened a little differently.
enum class TopPart { Fixed, Tail, FixedGrowth };
void RenderSceneTopPart(DrawingSurface& surface, const DeviceRect& target, const Document& document,
                        RenderPass& pass, TopPart part);

// RenderSceneStrokePartRows: RenderSceneStrokePart for a surface clipped to `rows` of the
// target: the same copies keep their fixed part as on the whole target, and only the
// shifts that can paint within the rows are visited. The pixels inside the rows are
// those of RenderSceneStrokePart.
void RenderSceneStrokePartRows(DrawingSurface& surface, const DeviceRect& target,
                               const DeviceRect& rows, const Document& document,
                               const Stroke& stroke, RenderPass& pass, TopPart part);

// RenderSceneStrokePart: RenderSceneTopPart for `stroke`, the stroke under way or one
// that has just ended with the same points.
void RenderSceneStrokePart(DrawingSurface& surface, const DeviceRect& target,
                           const Document& document, const Stroke& stroke, RenderPass& pass,
                           TopPart part);

// StrokePartDrawsNothing: whether RenderSceneStrokePart would draw nothing at all for
// `part` of `stroke` on `target` at `dpiX` x `dpiY` through `view`: a picture drawn with it is then
// the picture underneath. It walks the same copies, drawing none, and stops at the first that
// draws.
bool StrokePartDrawsNothing(const DeviceRect& target, double dpiX, double dpiY,
                            const Document& document, const Stroke& stroke, TopPart part,
                            const ViewTransform& view = TrueScaleView);

// FixedPointCount: how many leading points of a copy of `count` points form its fixed
// part (the tail starts at the last of them); 0 when the copy is too short to split.
int32_t FixedPointCount(bool curves, int32_t count);
