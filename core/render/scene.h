// The one rendering pass: a whole document into any surface, for the window, the page,
// the vector picture and the bitmap alike. The caller owns the pass's working values
// (RenderPass); the document is only read.
#pragma once

#include "core/document/document.h"
#include "core/symmetry/drawing_surface.h"
#include "core/symmetry/render_pass.h"

// RenderScene: origin at the centre of `target` (moved and zoomed by pass.view), 0.1 mm per
// unit at true scale, y up; the view goes into `pass`; background, then the guide when showGuide is
// exactly 1, then the strokes. Leaves the surface's mapping as it found it.
void RenderScene(DrawingSurface& surface, const DeviceRect& target, const Document& document,
                 RenderPass& pass);

// RenderSceneOnClear: RenderScene without the background, for a picture whose
// background stays transparent.
void RenderSceneOnClear(DrawingSurface& surface, const DeviceRect& target, const Document& document,
                        RenderPass& pass);

// PassMapping: the mapping a pass sets for `target` on `surface`, seen through the pass's
// view.
DeviceMapping PassMapping(const DrawingSurface& surface, const DeviceRect& target,
                          const RenderPass& pass);

// BeginPass: the mapping RenderScene sets for `target`, and a fresh `pass` whose view is
// the target in logical units (its stop flag, wholeCopies choice and view transform
// kept). Returns the mapping to put back when the pass is done.
DeviceMapping BeginPass(DrawingSurface& surface, const DeviceRect& target, RenderPass& pass);

// FillBackground: the view in backgroundColour.
void FillBackground(DrawingSurface& surface, const Document& document, const RenderPass& pass);

// DrawStrokes: every stroke of two or more points through the orbit pipeline, its arrays
// taken before and released after it.
void DrawStrokes(DrawingSurface& surface, const Document& document, RenderPass& pass);

// DrawOneStroke: one stroke as DrawStrokes draws it; nothing for a one-point stroke.
// Afterwards `pass` still holds the stroke's counts, its arrays are released.
void DrawOneStroke(DrawingSurface& surface, const Document& document, const Stroke& stroke,
                   RenderPass& pass);
