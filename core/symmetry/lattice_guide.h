// The lattice guide: the group's mirror lines and rotation centres in grey, sent through
// the same orbit pipeline as a stroke so the group itself repeats them.
#pragma once

#include "core/document/document.h"
#include "core/symmetry/drawing_surface.h"
#include "core/symmetry/render_pass.h"

// Offsets of a rotation-centre tick from the centre it marks, drawing space.
constexpr PointPair GuideTickStart = {0.01, 0.01};
constexpr PointPair GuideTickEnd = {0.04, 0.0};

// drawLatticeGuide: one orbit in grey per mirror segment and per rotation centre of the
// current group, over the view of `outer`, the pass it is drawn in, and with its mapping.
// Allocates nothing.
void drawLatticeGuide(DrawingSurface& surface, const Document& document, const RenderPass& outer);
