/*
 * Splits the scene into two passes: the base covers the background, the guide and each stroke that
 * has a successor, the top only the last stroke. Both begin with BeginPass and put the surface's
 * earlier mapping back at the end, but document.viewRect keeps its new value. SceneBaseKey walks
 * the same strokes as RenderSceneBase, so a change to what one covers must be made in the other.
 */
#include "render/scene_layers.h"

#include <bit>

#include "render/scene.h"
#include "symmetry/lattice_guide.h"

namespace {

// Sets the pass's mapping and viewRect as RenderScene does; returns the mapping to put back.
DeviceMapping BeginPass(DrawingSurface& surface, const DeviceRect& target, Document& document) {
    const DeviceMapping mapping =
        CentredMapping(target, surface.DotsPerInchX(), surface.DotsPerInchY());
    const DeviceMapping previous = surface.SetMapping(mapping);
    document.viewRect = LogicalRectOf(mapping, target);
    return previous;
}

}  // namespace

void RenderSceneBase(DrawingSurface& surface, const DeviceRect& target, Document& document) {
    const DeviceMapping previous = BeginPass(surface, target, document);
    FillBackground(surface, document);
    if (document.showGuide == 1) drawLatticeGuide(surface, document);
    // With no stroke or just one, the loop body never runs and the base is background and guide
    // alone.
    for (Stroke* stroke = document.strokes; stroke != nullptr && stroke->next != nullptr;
         stroke = stroke->next) {
        DrawOneStroke(surface, document, *stroke);
    }
    surface.SetMapping(previous);
}

void RenderSceneTop(DrawingSurface& surface, const DeviceRect& target, Document& document) {
    const DeviceMapping previous = BeginPass(surface, target, document);
    if (Stroke* last = LastStroke(document); last != nullptr) {
        DrawOneStroke(surface, document, *last);
    }
    surface.SetMapping(previous);
}

void SceneBaseKey(const Document& document, std::vector<uint64_t>& key) {
    const auto word = [&key](int64_t value) { key.push_back(static_cast<uint64_t>(value)); };
    key.clear();
    word(document.groupIndex);
    word(document.colourBySymmetry);
    word(document.showGuide);
    word(document.backgroundColour);
    for (const int32_t b : document.basis)
        word(b);
    for (const Stroke* stroke = document.strokes; stroke != nullptr && stroke->next != nullptr;
         stroke = stroke->next) {
        word(stroke->colourIndex);
        word(stroke->curveKind);
        word(stroke->widthIndex);
        // The count marks where this stroke's points end, so different divisions of the same
        // points into strokes give different keys.
        word(CountPoints(*stroke));
        for (const StrokePoint* p = stroke->points; p != nullptr; p = p->next) {
            // Bits are compared, not numbers: 0.0 and -0.0 differ, which costs at most a needless
            // redraw.
            key.push_back(std::bit_cast<uint64_t>(p->x));
            key.push_back(std::bit_cast<uint64_t>(p->y));
        }
    }
}
