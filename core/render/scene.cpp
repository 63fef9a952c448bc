/*
 * Draws a document onto a surface in one pass, laying down background, optional guide and strokes
 * in that order, so later layers cover earlier ones. The caller's pass carries the state:
 * BeginPass resets it and sets the mapping and view rectangle, which the drawing steps then read,
 * so it must run before them. Each stroke borrows three point arrays through the pass, goes
 * through generateOrbit and gives them back before the next stroke starts.
 */
#include "core/render/scene.h"

#include "core/internal_check.h"
#include "core/memory_balance.h"
#include "core/symmetry/curve_assembly.h"
#include "core/symmetry/lattice_guide.h"
#include "core/symmetry/orbit.h"

DeviceMapping PassMapping(const DrawingSurface& surface, const DeviceRect& target,
                          const RenderPass& pass) {
    return ViewMapping(target, surface.DotsPerInchX(), surface.DotsPerInchY(), pass.view);
}

DeviceMapping BeginPass(DrawingSurface& surface, const DeviceRect& target, RenderPass& pass) {
    // Worked out before the reset below, because PassMapping reads pass.view.
    const DeviceMapping mapping = PassMapping(surface, target, pass);
    const DeviceMapping previous = surface.SetMapping(mapping);
    const std::atomic<bool>* const stop = pass.stop;  // the caller's, kept for this pass
    const bool wholeCopies = pass.wholeCopies;        // the caller's choice, kept
    const ViewTransform view = pass.view;             // the caller's, kept
    // Clears counts and array pointers left by an earlier pass; a caller's setting survives only
    // if it is copied out above and put back below.
    pass = RenderPass{};
    pass.stop = stop;
    pass.wholeCopies = wholeCopies;
    pass.view = view;
    pass.mapping = mapping;
    pass.viewRect = LogicalRectOf(mapping, target);
    return previous;
}

namespace {
void RenderLayers(DrawingSurface& surface, const DeviceRect& target, const Document& document,
                  RenderPass& pass, bool fillBackground) {
    const DeviceMapping previous = BeginPass(surface, target, pass);
    if (fillBackground) FillBackground(surface, document, pass);
    if (document.showGuide == 1) drawLatticeGuide(surface, document, pass);
    DrawStrokes(surface, document, pass);
    surface.SetMapping(previous);
}
}  // namespace

void RenderScene(DrawingSurface& surface, const DeviceRect& target, const Document& document,
                 RenderPass& pass) {
    RenderLayers(surface, target, document, pass, true);
}

void RenderSceneOnClear(DrawingSurface& surface, const DeviceRect& target, const Document& document,
                        RenderPass& pass) {
    RenderLayers(surface, target, document, pass, false);
}

void FillBackground(DrawingSurface& surface, const Document& document, const RenderPass& pass) {
    // Fills pass.viewRect, which is empty of meaning until BeginPass has set it.
    surface.FillRect(pass.viewRect, document.backgroundColour);
}

void DrawStrokes(DrawingSurface& surface, const Document& document, RenderPass& pass) {
    // List order is painting order: a later stroke covers an earlier one where they cross.
    for (const Stroke* stroke = document.strokes; stroke != nullptr; stroke = stroke->next) {
        DrawOneStroke(surface, document, *stroke, pass);
    }
}

void DrawOneStroke(DrawingSurface& surface, const Document& document, const Stroke& stroke,
                   RenderPass& pass) {
    pass.stroke = &stroke;
    pass.pointCount = CountPoints(stroke);
    InternalCheck(pass.pointCount > 0);
    if (pass.pointCount == 1) return;  // only a tracking point: nothing to see
    // Sizes the two device arrays; the stages array goes by pointCount instead, one entry per
    // stroke point.
    pass.devicePointCount = DevicePointCount(stroke.style.curveKind, pass.pointCount);
    // The two point arrays first and one after the other, as the copy loop that reads
    // one and writes the other runs measurably faster so (render_bench, engine only).
    pass.devicePoints = NewCountedArray<LogicalPoint>(pass.devicePointCount);
    pass.shiftedPoints = NewCountedArray<LogicalPoint>(pass.devicePointCount);
    pass.stages = NewCountedArray<StagePoint>(pass.pointCount);
    // If any of the three allocations gave null, this stroke is left out and the pass goes on to
    // the next.
    if (pass.stages != nullptr && pass.devicePoints != nullptr && pass.shiftedPoints != nullptr) {
        generateOrbit(surface, document, pass, stroke.style.colourIndex);
    }
    // Released in every case, so the balance counts only blocks still held.
    FreeCountedArray(pass.stages);
    FreeCountedArray(pass.devicePoints);
    FreeCountedArray(pass.shiftedPoints);
    // The pass outlives this call, so its pointers must not keep pointing at released blocks.
    pass.stages = nullptr;
    pass.devicePoints = nullptr;
    pass.shiftedPoints = nullptr;
}
