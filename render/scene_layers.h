// The scene in two layers, for a target that keeps a picture between passes. The base
// (background, guide and every stroke but the last) changes only when the drawing does;
// the top, the last stroke, is the one under way and follows the mouse. The base with
// the top drawn over it is exactly what RenderScene draws.
#pragma once

#include <cstdint>
#include <vector>

#include "document/document.h"
#include "symmetry/drawing_surface.h"

// RenderSceneBase: what RenderScene draws, less the last stroke.
void RenderSceneBase(DrawingSurface& surface, const DeviceRect& target, Document& document);

// RenderSceneTop: the last stroke alone, on the same mapping; records viewRect.
void RenderSceneTop(DrawingSurface& surface, const DeviceRect& target, Document& document);

// SceneBaseKey: every value of the document that the base picture depends on, as bit
// patterns. Equal keys on the same target mean equal base pictures, so a kept picture
// is valid exactly while its key stays the same, whatever changed the drawing.
void SceneBaseKey(const Document& document, std::vector<uint64_t>& key);
