// The working values of one rendering pass: the view it covers and, for the stroke going
// through the pipeline, its working positions and point arrays. Whoever runs a pass owns
// them, so a pass only reads the Document, and passes over one Document (the two halves
// of a kept picture, painted at once) never meet.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "core/document/device_mapping.h"
#include "core/document/document.h"
#include "core/document/geometry.h"
#include "core/symmetry/visible_runs.h"
#include "core/symmetry/visible_shifts.h"

// Where one point of the stroke stands after each stage of the orbit, drawing space.
struct StagePoint {
    PointPair stage1;  // after the mirror stage
    PointPair stage2;  // after the glide stage
    PointPair stage3;  // after the rotation stage: the copy that is drawn
};

// Extent of one copy in logical units, in this field order.
struct StrokeBounds {
    int32_t minX;
    int32_t maxY;
    int32_t maxX;
    int32_t minY;
};

struct RenderPass {
    LogicalRect viewRect;   // the target of the pass, in logical units
    DeviceMapping mapping;  // of logical units to the target's dots, for this pass
    // The stroke in the pipeline and its arrays, sized for it by the scene pass before
    // it is drawn and released after it.
    const Stroke* stroke;
    int32_t pointCount;                 // points of `stroke`, two or more
    StagePoint* stages;                 // one per point, in the stroke's order
    int32_t devicePointCount;           // DevicePointCount of the stroke's curve kind
    LogicalPoint* devicePoints;         // the current copy in logical units
    LogicalPoint* shiftedPoints;        // the same, moved to one place of the tiling
    StrokeBounds bounds;                // of devicePoints, seeded from the view
    std::vector<ShiftSpan> spans;       // the tiling's shifts of the current copy, reused
    std::vector<PieceSpan> pieceSpans;  // the same, piece by piece, reused
    RunSweep runSweep;                  // the tiling's working lists, reused
    // Every kept shift draws the whole copy, not only its runs that can show: the
    // reference the runs are compared with.
    bool wholeCopies = false;
    // How the caller's window looks at the drawing; true scale, centred, for every other
    // target.
    ViewTransform view{};
    // Set by whoever runs the pass beside the window: once it reads true the pass draws
    // nothing more and ends as soon as it can. Null for a pass that always finishes.
    const std::atomic<bool>* stop = nullptr;
};

// PassStopped: whether the pass has been asked to end early.
inline bool PassStopped(const RenderPass& pass) {
    return pass.stop != nullptr && pass.stop->load(std::memory_order_relaxed);
}
