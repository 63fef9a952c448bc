/*
 * Draws the guide by rewriting the two ends of a single stack stroke for each mirror segment and
 * rotation centre, and running generateOrbit after each rewrite. The pass keeps pointing at that
 * stroke and its buffers throughout.
 */
#include "core/symmetry/lattice_guide.h"

#include "core/symmetry/orbit.h"
#include "core/symmetry/symmetry_group.h"

void drawLatticeGuide(DrawingSurface& surface, const Document& document, const RenderPass& outer) {
    const SymmetryGroup& group = SymmetryGroupTable[document.groupIndex];

    // A throw-away two-point polyline and its pass on the stack: not in the drawing, not
    // counted.
    StrokePoint second{};
    StrokePoint first{};
    first.next = &second;
    Stroke guide{};
    // Thin straight lines; the colour is the grey that generateOrbit is asked for.
    guide.style = {FirstColourIndex, CurveKind::Polyline, FirstWidthIndex};
    guide.points = &first;
    guide.lastPoint = &second;
    StagePoint stages[2]{};
    LogicalPoint devicePoints[2]{};
    LogicalPoint shiftedPoints[2]{};
    RenderPass pass{};
    // Tiling covers viewRect, and PenReach takes the dot size from the mapping, so both must match
    // the outer pass.
    pass.viewRect = outer.viewRect;
    pass.mapping = outer.mapping;
    pass.stroke = &guide;
    pass.pointCount = 2;
    pass.stages = stages;
    // Must equal DevicePointCount, which renderCopy checks: 2 for this polyline, where a smooth
    // curve would need 3 * 2 - 2 = 4.
    pass.devicePointCount = 2;
    pass.devicePoints = devicePoints;
    pass.shiftedPoints = shiftedPoints;

    for (int32_t i = 0; i < group.mirrorSegmentCount; ++i) {
        const GuideSegment& segment = group.mirrorSegments[i];
        first.x = segment.startX;
        first.y = segment.startY;
        second.x = segment.endX;
        second.y = segment.endY;
        generateOrbit(surface, document, pass, -1);
    }
    for (int32_t j = 0; j < group.gyrationPointCount; ++j) {
        const PointPair centre = group.gyrationPoints[j];
        // Both ends lie off the centre, so a half turn about it moves the tick: offset (0.01,
        // 0.01) goes to (-0.01, -0.01).
        first.x = centre.x + GuideTickStart.x;
        first.y = centre.y + GuideTickStart.y;
        second.x = centre.x + GuideTickEnd.x;
        second.y = centre.y + GuideTickEnd.y;
        generateOrbit(surface, document, pass, -1);
    }
}
