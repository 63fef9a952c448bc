#include "core/symmetry/curve_assembly.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/internal_check.h"
#include "core/symmetry/lattice.h"
#include "core/symmetry/symmetry_group.h"

int32_t PenWidthOf(int32_t widthIndex) {
    return (widthIndex - FirstWidthIndex + 1) * 2;
}

int32_t DevicePointCount(CurveKind curveKind, int32_t pointCount) {
    return curveKind == CurveKind::Polyline ? pointCount : 3 * pointCount - 2;
}

namespace {
// Loaded drawings keep their coordinates in range; this only keeps a value that is not
// from turning into undefined behaviour on the way to an integer.
constexpr double LogicalLimit = 1 << 28;
int32_t TruncateToLogical(double value) {
    if (!(value > -LogicalLimit)) return -static_cast<int32_t>(LogicalLimit);
    if (!(value < LogicalLimit)) return static_cast<int32_t>(LogicalLimit);
    return static_cast<int32_t>(value);
}
}  // namespace

LogicalPoint drawingToLogical(const Document& document, PointPair point) {
    const int32_t* b = document.basis;
    const double x = static_cast<double>(b[0]) * point.x + static_cast<double>(b[2]) * point.y;
    const double y = static_cast<double>(b[1]) * point.x + static_cast<double>(b[3]) * point.y;
    // Truncation toward zero, not rounding: every copy lands on the same integer grid.
    return {TruncateToLogical(x), TruncateToLogical(y)};
}

namespace {
PointPair Blend(double wa, PointPair a, double wb, PointPair b) {
    return {wa * a.x + wb * b.x, wa * a.y + wb * b.y};
}

// The copy in the stage3 positions as integer logical points.
void AssembleDevicePoints(const Document& document, RenderPass& pass) {
    LogicalPoint* out = pass.devicePoints;
    const StagePoint* stages = pass.stages;
    const int32_t count = pass.pointCount;
    if (pass.stroke->style.curveKind == CurveKind::Polyline) {
        for (int32_t i = 0; i < count; ++i) {
            out[i] = drawingToLogical(document, stages[i].stage3);
        }
        return;
    }
    // A chain of cubic pieces: each inner stroke point is a control point, and each
    // junction is the midpoint of the control points beside it, so the curve is smooth.
    PointPair previousB{};
    for (int32_t i = 0; i < count; ++i) {
        if (i + 1 == count) {
            out[3 * i] = drawingToLogical(document, stages[i].stage3);
            continue;
        }
        const PointPair here = stages[i].stage3;
        const PointPair there = stages[i + 1].stage3;
        const PointPair a = Blend(BezierFarWeight, there, BezierNearWeight, here);
        const PointPair b = Blend(BezierFarWeight, here, BezierNearWeight, there);
        out[3 * i + 1] = drawingToLogical(document, a);
        out[3 * i + 2] = drawingToLogical(document, b);
        out[3 * i] = drawingToLogical(document, i == 0 ? here : Blend(0.5, a, 0.5, previousB));
        previousB = b;
    }
}

// Extent of devicePoints, seeded with the view turned inside out so that a copy beyond
// one edge pins the tiling range on that side.
void ComputeBounds(RenderPass& pass) {
    const LogicalRect& view = pass.viewRect;
    StrokeBounds bounds = {view.right, view.bottom, view.left, view.top};
    for (int32_t j = 0; j < pass.devicePointCount; ++j) {
        const LogicalPoint p = pass.devicePoints[j];
        bounds.minX = std::min(bounds.minX, p.x);
        bounds.maxX = std::max(bounds.maxX, p.x);
        bounds.maxY = std::max(bounds.maxY, p.y);
        bounds.minY = std::min(bounds.minY, p.y);
    }
    pass.bounds = bounds;
}

// How far a copy can paint beyond its points.
int32_t PaintPad(const RenderPass& pass, const Stroke& stroke) {
    return PenReach(pass.mapping, PenWidthOf(stroke.style.widthIndex));
}

// The rectangle of devicePoints widened by `pad`: where the copy can paint, unmoved.
LogicalRect PaddedExtent(const RenderPass& pass, int32_t pad) {
    LogicalRect extent{INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX};
    for (int32_t j = 0; j < pass.devicePointCount; ++j) {
        const LogicalPoint p = pass.devicePoints[j];
        extent.left = std::min(extent.left, p.x);
        extent.right = std::max(extent.right, p.x);
        extent.top = std::max(extent.top, p.y);
        extent.bottom = std::min(extent.bottom, p.y);
    }
    return {extent.left - pad, extent.top + pad, extent.right + pad, extent.bottom - pad};
}

// Draws the whole copy at every shift of the lattice at which some piece can show.
void DrawWholeCopies(DrawingSurface& surface, RenderPass& pass, const LatticeSteps& steps,
                     int32_t pad) {
    const bool curves = pass.stroke->style.curveKind != CurveKind::Polyline;
    VisibleShiftSpans(pass.devicePoints, pass.devicePointCount, curves, steps, pass.viewRect, pad,
                      pass.spans);
    for (const ShiftSpan& span : pass.spans) {
        const int32_t dy = span.row * steps.step2y;
        const int32_t sx = span.row * steps.step2x;
        for (int32_t i = span.first; i <= span.last; ++i) {
            // A pass asked to end stops at the next copy, not the next row of them: a
            // picture given up then leaves the cores to the window's frame at once.
            if (surface.PenChangesNothing() || PassStopped(pass)) return;
            drawShiftedCopy(surface, pass, i * steps.step1 + sx, dy);
        }
    }
}

// Pieces `run` of devicePoints moved by (dx, dy) into shiftedPoints, then drawn.
void DrawShiftedRun(DrawingSurface& surface, RenderPass& pass, const PieceRun& run, int32_t dx,
                    int32_t dy) {
    const bool curves = pass.stroke->style.curveKind != CurveKind::Polyline;
    const int32_t stride = curves ? 3 : 1;
    const int32_t from = run.firstPiece * stride;
    const int32_t count = (run.lastPiece - run.firstPiece + 1) * stride + 1;
    for (int32_t j = 0; j < count; ++j) {
        const LogicalPoint p = pass.devicePoints[from + j];
        pass.shiftedPoints[j] = {p.x + dx, p.y + dy};
    }
    surface.NoteCopyShift(dx, dy);
    if (curves) {
        surface.PolyBezier(pass.shiftedPoints, count);
    } else {
        surface.Polyline(pass.shiftedPoints, count);
    }
}

// Draws, at every shift of the lattice at which the copy can show, the runs of its
// pieces that can show there; in rows from the bottom, left to right within a row.
void DrawVisibleShifts(DrawingSurface& surface, RenderPass& pass, const LatticeSteps& steps) {
    const int32_t pad = PaintPad(pass, *pass.stroke);
    if (pass.wholeCopies || surface.KeepsWholeCopies(PaddedExtent(pass, pad))) {
        DrawWholeCopies(surface, pass, steps, pad);
        return;
    }
    const bool curves = pass.stroke->style.curveKind != CurveKind::Polyline;
    VisiblePieceSpans(pass.devicePoints, pass.devicePointCount, curves, steps, pass.viewRect, pad,
                      pass.pieceSpans);
    ForEachShiftInterval(pass.pieceSpans, pass.runSweep,
                         [&](const ShiftInterval& interval, const std::vector<PieceRun>& runs) {
                             const int32_t dy = interval.row * steps.step2y;
                             const int32_t sx = interval.row * steps.step2x;
                             for (int32_t i = interval.first; i <= interval.last; ++i) {
                                 if (surface.PenChangesNothing() || PassStopped(pass)) {
                                     return false;
                                 }
                                 for (const PieceRun& run : runs)
                                     DrawShiftedRun(surface, pass, run, i * steps.step1 + sx, dy);
                             }
                             return true;
                         });
}
}  // namespace

int32_t PenReach(const DeviceMapping& mapping, int32_t penWidth) {
    const double coarsestDpi = std::min(mapping.dotsPerInchX, mapping.dotsPerInchY);
    const double dot = coarsestDpi > 0.0 ? LogicalUnitsPerInch / coarsestDpi : 0.0;
    const double pen = std::max(static_cast<double>(penWidth), dot);
    return static_cast<int32_t>(std::ceil(pen / 2.0 + 2.0 * dot)) + 1;
}

void renderCopy(DrawingSurface& surface, const Document& document, RenderPass& pass, Colour rgb) {
    const Stroke& stroke = *pass.stroke;
    surface.SelectSolidPen(rgb, PenWidthOf(stroke.style.widthIndex));
    InternalCheck(pass.devicePointCount ==
                  DevicePointCount(stroke.style.curveKind, pass.pointCount));
    AssembleDevicePoints(document, pass);
    ComputeBounds(pass);
    switch (SymmetryGroupTable[document.groupIndex].family) {
        case Rosette:
            tileRosette(surface, document, pass);
            break;
        case Frieze:
            tileFrieze(surface, document, pass);
            break;
        case Wallpaper:
            tileWallpaper(surface, document, pass);
            break;
        default:
            break;
    }
    surface.SelectNullPen();
}

void tileRosette(DrawingSurface& surface, const Document& /*document*/, RenderPass& pass) {
    drawShiftedCopy(surface, pass, 0, 0);
}

void tileFrieze(DrawingSurface& surface, const Document& document, RenderPass& pass) {
    const SymmetryGroup& group = SymmetryGroupTable[document.groupIndex];
    InternalCheck(group.translation1.y == 0.0);
    InternalCheck(document.basis[1] == 0);
    const int32_t period = LatticeOf(document).t1;
    InternalCheck(period > 0);
    DrawVisibleShifts(surface, pass, {period, 0, 0});
}

void tileWallpaper(DrawingSurface& surface, const Document& document, RenderPass& pass) {
    const SymmetryGroup& group = SymmetryGroupTable[document.groupIndex];
    InternalCheck(group.translation1.y == 0.0);
    InternalCheck(document.basis[1] == 0);
    const auto [t1, t2x, t2y] = LatticeOf(document);
    InternalCheck(t1 > 0);
    InternalCheck(t2y > 0);
    DrawVisibleShifts(surface, pass, {t1, t2x, t2y});
}

void drawShiftedCopy(DrawingSurface& surface, RenderPass& pass, int32_t dx, int32_t dy) {
    const int32_t count = pass.devicePointCount;
    for (int32_t j = 0; j < count; ++j) {
        pass.shiftedPoints[j] = {pass.devicePoints[j].x + dx, pass.devicePoints[j].y + dy};
    }
    surface.NoteCopyShift(dx, dy);
    if (pass.stroke->style.curveKind == CurveKind::Polyline) {
        surface.Polyline(pass.shiftedPoints, count);
    } else {
        surface.PolyBezier(pass.shiftedPoints, count);
    }
}
