#include "core/render/scene_layers.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "core/document/device_mapping.h"
#include "core/render/scene.h"
#include "core/symmetry/curve_assembly.h"
#include "core/symmetry/lattice_guide.h"

namespace {

// Hands each copy of the stroke under way to `inner` as its fixed part or its tail.
class SplitSurface final : public DrawingSurface {
  public:
    // `pass` is the pass that draws through this surface; its view is read as it draws.
    SplitSurface(DrawingSurface& innerSurface, const RenderPass& drawingPass, TopPart drawnPart)
        : inner(innerSurface), pass(drawingPass), part(drawnPart) {}

    double DotsPerInchX() const override { return inner.DotsPerInchX(); }
    double DotsPerInchY() const override { return inner.DotsPerInchY(); }
    DeviceMapping SetMapping(const DeviceMapping& mapping) override {
        return inner.SetMapping(mapping);
    }
    void SelectSolidPen(Colour colour, int32_t width) override {
        penWidth = width;
        boxes.count = 0;  // a pen for another copy: its points are others
        inner.SelectSolidPen(colour, width);
    }
    void SelectNullPen() override { inner.SelectNullPen(); }
    void Polyline(const LogicalPoint* points, int32_t count) override {
        Split(false, points, count);
    }
    void PolyBezier(const LogicalPoint* points, int32_t count) override {
        Split(true, points, count);
    }
    void FillRect(const LogicalRect& rect, Colour colour) override { inner.FillRect(rect, colour); }
    // A part keeps the shift of its copy, so that it lies where the copy's own pixels do.
    void NoteCopyShift(int32_t dx, int32_t dy) override {
        shift = {dx, dy};
        inner.NoteCopyShift(dx, dy);
    }

    // Which copies keep a fixed part is decided on `view`, the whole view, not on the
    // pass's view (narrowed to some rows, it says only which shifts are visited).
    void DecideKeptOn(const LogicalRect& view) { keptView = view; }

  private:
    DrawingSurface& inner;
    const RenderPass& pass;
    TopPart part;
    int32_t penWidth = 0;  // of the pen selected last
    LogicalRect keptView{};
    LogicalPoint shift{};  // of the copy drawn now

    // What the pen paints beyond a copy's points, for the pen and the dots it was found for.
    struct Reach {
        int32_t width = -1;
        double dpiX = 0.0;
        double dpiY = 0.0;
        int32_t pad = 0;
    };
    mutable Reach reach;

    // The tiling draws one copy's points at shift after shift (each view of a part
    // visits thousands at a small zoom): the boxes of the ranges of its points found at
    // one shift are moved to the next rather than found again. Kept while the pen, the
    // number of points and the first point (less the shift) stay.
    static constexpr int32_t KeptRanges = 4;
    struct RangeBox {
        int32_t from;
        int32_t count;
        StrokeBounds box;  // at the shift `Boxes::at`
    };
    struct Boxes {
        int32_t count = 0;  // of the ranges kept
        int32_t points = 0;
        LogicalPoint first{};
        LogicalPoint at{};
        RangeBox ranges[KeptRanges];
    };
    Boxes boxes;
    const LogicalPoint* drawn = nullptr;  // the points of the call under way

    static StrokeBounds BoxOf(const LogicalPoint* points, int32_t count) {
        StrokeBounds box{points[0].x, points[0].y, points[0].x, points[0].y};
        for (int32_t i = 1; i < count; ++i) {
            box.minX = std::min(box.minX, points[i].x);
            box.maxX = std::max(box.maxX, points[i].x);
            box.minY = std::min(box.minY, points[i].y);
            box.maxY = std::max(box.maxY, points[i].y);
        }
        return box;
    }

    static StrokeBounds Moved(const StrokeBounds& box, int32_t dx, int32_t dy) {
        return {box.minX + dx, box.maxY + dy, box.maxX + dx, box.minY + dy};
    }

    // Begins a call on `points`: the boxes kept stay if they are this copy's.
    void BeginCall(const LogicalPoint* points, int32_t count) {
        drawn = points;
        const LogicalPoint first{points[0].x - shift.x, points[0].y - shift.y};
        if (boxes.count > 0 && boxes.points == count && boxes.first.x == first.x &&
            boxes.first.y == first.y) {
            return;
        }
        boxes.count = 0;
        boxes.points = count;
        boxes.first = first;
        boxes.at = shift;
    }

    // BoxOf the `count` points from `points`, within the call's points.
    StrokeBounds RangeBoxOf(const LogicalPoint* points, int32_t count) {
        const auto from = static_cast<int32_t>(points - drawn);
        const int32_t dx = shift.x - boxes.at.x;
        const int32_t dy = shift.y - boxes.at.y;
        for (int32_t i = 0; i < boxes.count; ++i) {
            const RangeBox& range = boxes.ranges[i];
            if (range.from == from && range.count == count) return Moved(range.box, dx, dy);
        }
        const StrokeBounds box = BoxOf(points, count);
        if (boxes.count < KeptRanges) {
            boxes.ranges[boxes.count++] = {from, count, Moved(box, -dx, -dy)};
        }
        return box;
    }

    int32_t PadNow() const {
        if (reach.width != penWidth || reach.dpiX != pass.mapping.dotsPerInchX ||
            reach.dpiY != pass.mapping.dotsPerInchY) {
            reach = {penWidth, pass.mapping.dotsPerInchX, pass.mapping.dotsPerInchY,
                     PenReach(pass.mapping, penWidth)};
        }
        return reach.pad;
    }

    // Strictly inside on every side: then the tiling draws this copy whatever the rest
    // of the stroke is, as the range it covers only grows with the copy's extent.
    bool InsideView(const LogicalPoint* points, int32_t count) {
        const StrokeBounds box = RangeBoxOf(points, count);
        return box.maxX > keptView.left && box.minX < keptView.right &&
               box.maxY > keptView.bottom && box.minY < keptView.top;
    }

    // Whether these points, padded by what the pen paints beyond them, reach the view.
    // The tiling keeps a copy for the whole of it; a tail or a fixed part alone that
    // misses the view paints nothing there, however long the copy (a stroke across the
    // window has its copies kept at many shifts where only a far part of them shows).
    bool ReachesView(const LogicalPoint* points, int32_t count) {
        const StrokeBounds box = RangeBoxOf(points, count);
        const int32_t pad = PadNow();
        const LogicalRect& view = pass.viewRect;
        return box.maxX >= view.left - pad && box.minX <= view.right + pad &&
               box.maxY >= view.bottom - pad && box.minY <= view.top + pad;
    }

    void Draw(bool curves, const LogicalPoint* points, int32_t count) {
        if (curves) {
            inner.PolyBezier(points, count);
        } else {
            inner.Polyline(points, count);
        }
    }

    // The fixed part of a copy kept now, less what a Fixed pass drew of it when the
    // stroke had one point fewer (a copy's first points do not depend on the later ones).
    void Grow(bool curves, const LogicalPoint* points, int32_t count, int32_t fixed) {
        const int32_t stride = curves ? 3 : 1;
        const int32_t before = count > stride ? FixedPointCount(curves, count - stride) : 0;
        if (before == 0 || !InsideView(points, before)) {
            if (ReachesView(points, fixed)) Draw(curves, points, fixed);
            return;
        }
        const LogicalPoint* grown = points + before - 1;
        const int32_t grownCount = fixed - before + 1;
        if (grownCount >= 2 && ReachesView(grown, grownCount)) Draw(curves, grown, grownCount);
    }

    void Split(bool curves, const LogicalPoint* points, int32_t count) {
        BeginCall(points, count);
        const int32_t fixed = FixedPointCount(curves, count);
        const bool kept = fixed > 0 && InsideView(points, fixed);
        if (part == TopPart::FixedGrowth) {
            if (kept) Grow(curves, points, count, fixed);
        } else if (part == TopPart::Fixed) {
            if (kept && ReachesView(points, fixed)) Draw(curves, points, fixed);
        } else if (kept) {
            const LogicalPoint* tail = points + fixed - 1;
            const int32_t tailCount = count - fixed + 1;
            if (ReachesView(tail, tailCount)) Draw(curves, tail, tailCount);
        } else {
            Draw(curves, points, count);
        }
    }
};

}  // namespace

namespace {

// Takes a pass's calls without drawing them, noting whether any would draw; the first ends
// the pass.
class DrawWatch final : public DrawingSurface {
  public:
    DrawWatch(double dotsPerInchX, double dotsPerInchY) : dpiX(dotsPerInchX), dpiY(dotsPerInchY) {}

    std::atomic<bool> drew{false};  // the pass's stop flag too

    double DotsPerInchX() const override { return dpiX; }
    double DotsPerInchY() const override { return dpiY; }
    DeviceMapping SetMapping(const DeviceMapping& next) override {
        return std::exchange(mapping, next);
    }
    void SelectSolidPen(Colour, int32_t) override {}
    void SelectNullPen() override {}
    void Polyline(const LogicalPoint*, int32_t) override { drew = true; }
    void PolyBezier(const LogicalPoint*, int32_t) override { drew = true; }
    void FillRect(const LogicalRect&, Colour) override { drew = true; }

  private:
    double dpiX;
    double dpiY;
    DeviceMapping mapping{};
};

}  // namespace

bool StrokePartDrawsNothing(const DeviceRect& target, double dpiX, double dpiY,
                            const Document& document, const Stroke& stroke, TopPart part,
                            const ViewTransform& view) {
    // Every copy has the stroke's points: too few for a fixed part in one, too few in all,
    // and the walk over the copies (every shift of a far-reaching one) is saved.
    const bool curves = stroke.style.curveKind != CurveKind::Polyline;
    if (part != TopPart::Tail &&
        FixedPointCount(curves, DevicePointCount(stroke.style.curveKind, CountPoints(stroke))) == 0)
        return true;
    DrawWatch watch(dpiX, dpiY);
    RenderPass pass{};
    pass.view = view;
    pass.stop = &watch.drew;
    RenderSceneStrokePart(watch, target, document, stroke, pass, part);
    return !watch.drew;
}

int32_t FixedPointCount(bool curves, int32_t count) {
    if (!curves) return count >= 3 ? count - 1 : 0;
    const int32_t pieces = count >= 4 ? (count - 1) / 3 : 0;
    return pieces >= 3 ? 3 * (pieces - 2) + 1 : 0;
}

void RenderSceneTopPart(DrawingSurface& surface, const DeviceRect& target, const Document& document,
                        RenderPass& pass, TopPart part) {
    if (const Stroke* last = LastStroke(document); last != nullptr) {
        RenderSceneStrokePart(surface, target, document, *last, pass, part);
    }
}

void RenderSceneStrokePart(DrawingSurface& surface, const DeviceRect& target,
                           const Document& document, const Stroke& stroke, RenderPass& pass,
                           TopPart part) {
    RenderSceneStrokePartRows(surface, target, target, document, stroke, pass, part);
}

void RenderSceneStrokePartRows(DrawingSurface& surface, const DeviceRect& target,
                               const DeviceRect& rows, const Document& document,
                               const Stroke& stroke, RenderPass& pass, TopPart part) {
    SplitSurface split(surface, pass, part);
    // The split takes each call for a whole copy, its last piece the tail.
    pass.wholeCopies = true;
    const DeviceMapping previous = BeginPass(split, target, pass);
    split.DecideKeptOn(pass.viewRect);
    pass.viewRect = LogicalRectOf(PassMapping(surface, target, pass), rows);
    DrawOneStroke(split, document, stroke, pass);
    split.SetMapping(previous);
    pass.wholeCopies = false;
}

namespace {
// The base's strokes, each drawn where the pass's view can show it.
void DrawBaseStrokes(DrawingSurface& surface, const Document& document, RenderPass& pass) {
    for (const Stroke* stroke = document.strokes; stroke != nullptr && stroke->next != nullptr;
         stroke = stroke->next) {
        if (PassStopped(pass)) break;
        DrawOneStroke(surface, document, *stroke, pass);
    }
}
}  // namespace

void RenderSceneBase(DrawingSurface& surface, const DeviceRect& target, const Document& document,
                     RenderPass& pass) {
    const DeviceMapping previous = BeginPass(surface, target, pass);
    FillBackground(surface, document, pass);
    if (document.showGuide == 1) drawLatticeGuide(surface, document, pass);
    DrawBaseStrokes(surface, document, pass);
    surface.SetMapping(previous);
}

namespace {
// The base's strokes at the shifts that can paint within `rows`, in a pass begun for
// `target`.
void DrawBaseStrokesInRows(DrawingSurface& surface, const DeviceRect& target,
                           const DeviceRect& rows, const Document& document, RenderPass& pass) {
    // A copy is skipped only when, padded by its pen's reach, it misses the rows; what
    // it would paint there it paints whatever view it was found for.
    pass.viewRect = LogicalRectOf(PassMapping(surface, target, pass), rows);
    DrawBaseStrokes(surface, document, pass);
}
}  // namespace

namespace {
void RenderBaseRows(DrawingSurface& surface, const DeviceRect& target, const DeviceRect& rows,
                    const Document& document, RenderPass& pass, bool fillBackground) {
    const DeviceMapping previous = BeginPass(surface, target, pass);
    if (fillBackground) FillBackground(surface, document, pass);
    // The guide's lines keep the ends they have on the whole target, so its pixels do.
    if (document.showGuide == 1) drawLatticeGuide(surface, document, pass);
    DrawBaseStrokesInRows(surface, target, rows, document, pass);
    surface.SetMapping(previous);
}
}  // namespace

void RenderSceneBaseRows(DrawingSurface& surface, const DeviceRect& target, const DeviceRect& rows,
                         const Document& document, RenderPass& pass) {
    RenderBaseRows(surface, target, rows, document, pass, true);
}

void RenderSceneBaseRowsOnClear(DrawingSurface& surface, const DeviceRect& target,
                                const DeviceRect& rows, const Document& document,
                                RenderPass& pass) {
    RenderBaseRows(surface, target, rows, document, pass, false);
}

void RenderSceneStrokesRows(DrawingSurface& surface, const DeviceRect& target,
                            const DeviceRect& rows, const Document& document, RenderPass& pass) {
    const DeviceMapping previous = BeginPass(surface, target, pass);
    DrawBaseStrokesInRows(surface, target, rows, document, pass);
    surface.SetMapping(previous);
}

void RenderSceneTop(DrawingSurface& surface, const DeviceRect& target, const Document& document,
                    RenderPass& pass) {
    if (const Stroke* last = LastStroke(document); last != nullptr) {
        RenderSceneStroke(surface, target, document, *last, pass);
    }
}

void RenderSceneStroke(DrawingSurface& surface, const DeviceRect& target, const Document& document,
                       const Stroke& stroke, RenderPass& pass) {
    const DeviceMapping previous = BeginPass(surface, target, pass);
    DrawOneStroke(surface, document, stroke, pass);
    surface.SetMapping(previous);
}
