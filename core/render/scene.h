// The one rendering pass: a whole document into any surface, for the window, the page,
// the vector picture and the bitmap alike.
#pragma once

#include "core/document/document.h"
#include "core/symmetry/drawing_surface.h"

// RenderScene: origin at the centre of `target`, 0.1 mm per unit, y up; records viewRect;
// background, then the guide when showGuide is exactly 1, then the strokes. Leaves the
// surface's mapping as it found it.
void RenderScene(DrawingSurface& surface, const DeviceRect& target, Document& document);

// FillBackground: viewRect in backgroundColour.
void FillBackground(DrawingSurface& surface, Document& document);

// DrawStrokes: every stroke of two or more points through the orbit pipeline, its two
// point arrays taken before and released after it.
void DrawStrokes(DrawingSurface& surface, Document& document);

// DrawOneStroke: one stroke as DrawStrokes draws it; nothing for a one-point stroke.
void DrawOneStroke(DrawingSurface& surface, Document& document, Stroke& stroke);
