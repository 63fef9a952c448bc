#include "core/render/scene.h"

#include "core/internal_check.h"
#include "core/memory_balance.h"
#include "core/symmetry/curve_assembly.h"
#include "core/symmetry/lattice_guide.h"
#include "core/symmetry/orbit.h"

void RenderScene(DrawingSurface& surface, const DeviceRect& target, Document& document) {
    const DeviceMapping mapping =
        CentredMapping(target, surface.DotsPerInchX(), surface.DotsPerInchY());
    const DeviceMapping previous = surface.SetMapping(mapping);
    document.viewRect = LogicalRectOf(mapping, target);
    FillBackground(surface, document);
    if (document.showGuide == 1) drawLatticeGuide(surface, document);
    DrawStrokes(surface, document);
    surface.SetMapping(previous);
}

void FillBackground(DrawingSurface& surface, Document& document) {
    surface.FillRect(document.viewRect, document.backgroundColour);
}

void DrawStrokes(DrawingSurface& surface, Document& document) {
    for (Stroke* stroke = document.strokes; stroke != nullptr; stroke = stroke->next) {
        DrawOneStroke(surface, document, *stroke);
    }
}

void DrawOneStroke(DrawingSurface& surface, Document& document, Stroke& stroke) {
    stroke.pointCount = CountPoints(stroke);
    InternalCheck(stroke.pointCount > 0);
    if (stroke.pointCount == 1) return;  // only a tracking point: nothing to see
    stroke.devicePointCount = DevicePointCount(stroke.style.curveKind, stroke.pointCount);
    stroke.devicePoints = NewCountedArray<LogicalPoint>(stroke.devicePointCount);
    stroke.shiftedPoints = NewCountedArray<LogicalPoint>(stroke.devicePointCount);
    if (stroke.devicePoints != nullptr && stroke.shiftedPoints != nullptr) {
        generateOrbit(surface, document, stroke, stroke.style.colourIndex);
    }
    // Released in every case, so the balance counts only blocks still held.
    FreeCountedArray(stroke.devicePoints);
    FreeCountedArray(stroke.shiftedPoints);
    stroke.devicePoints = nullptr;
    stroke.shiftedPoints = nullptr;
}
