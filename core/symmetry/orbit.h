// Orbit generation: the mirrored, glided and rotated copies of one stroke with their
// colours, computed in the pass's working positions and handed to renderCopy.
#pragma once

#include <array>
#include <cstdint>

#include "core/document/document.h"
#include "core/symmetry/drawing_surface.h"
#include "core/symmetry/render_pass.h"

// cos and sin of 360/n, indexed by the rotation order n (0..6); exact where exact.
extern const double RotationCos[7];
extern const double RotationSin[7];

constexpr int HueWheelSize = 60;
// 60 hues round the colour wheel, six sectors of ten; entry 10*c is colour index c.
extern const std::array<Colour, HueWheelSize> HueWheel;
// The colour of the value -1: the guide's grey.
constexpr Colour GuideGrey = MakeColour(128, 128, 128);

// generateOrbit: draws every copy of the pass's stroke (pointCount >= 2, arrays sized) in
// the colour of `colour` (0..5, or -1 for grey). Same as mirrorStage.
void generateOrbit(DrawingSurface& surface, const Document& document, RenderPass& pass,
                   int32_t colour);
void mirrorStage(DrawingSurface& surface, const Document& document, RenderPass& pass,
                 int32_t colour);
void glideStage(DrawingSurface& surface, const Document& document, RenderPass& pass,
                int32_t colour);
void rotationStage(DrawingSurface& surface, const Document& document, RenderPass& pass,
                   int32_t colour);
