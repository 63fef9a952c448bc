#include "core/render/scene_layers.h"

#include <algorithm>

#include "core/document/device_mapping.h"
#include "core/render/scene.h"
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

  private:
    DrawingSurface& inner;
    const RenderPass& pass;
    TopPart part;

    // Strictly inside on every side: then the tiling draws this copy whatever the rest
    // of the stroke is, as the range it covers only grows with the copy's extent.
    bool InsideView(const LogicalPoint* points, int32_t count) const {
        int32_t minX = points[0].x;
        int32_t maxX = points[0].x;
        int32_t minY = points[0].y;
        int32_t maxY = points[0].y;
        for (int32_t i = 1; i < count; ++i) {
            minX = std::min(minX, points[i].x);
            maxX = std::max(maxX, points[i].x);
            minY = std::min(minY, points[i].y);
            maxY = std::max(maxY, points[i].y);
        }
        const LogicalRect& view = pass.viewRect;
        return maxX > view.left && minX < view.right && maxY > view.bottom && minY < view.top;
    }

    void Draw(bool curves, const LogicalPoint* points, int32_t count) {
        if (curves) {
            inner.PolyBezier(points, count);
        } else {
            inner.Polyline(points, count);
        }
    }

    void Split(bool curves, const LogicalPoint* points, int32_t count) {
        const int32_t fixed = FixedPointCount(curves, count);
        const bool kept = fixed > 0 && InsideView(points, fixed);
        if (part == TopPart::Fixed) {
            if (kept) Draw(curves, points, fixed);
        } else if (kept) {
            Draw(curves, points + fixed - 1, count - fixed + 1);
        } else {
            Draw(curves, points, count);
        }
    }
};

}  // namespace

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
    SplitSurface split(surface, pass, part);
    // The split takes each call for a whole copy, its last piece the tail.
    pass.wholeCopies = true;
    RenderSceneStroke(split, target, document, stroke, pass);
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
    if (document.showGuide == 1) drawLatticeGuide(surface, document, pass.viewRect);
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
    pass.viewRect =
        LogicalRectOf(CentredMapping(target, surface.DotsPerInchX(), surface.DotsPerInchY()), rows);
    DrawBaseStrokes(surface, document, pass);
}
}  // namespace

void RenderSceneBaseRows(DrawingSurface& surface, const DeviceRect& target, const DeviceRect& rows,
                         const Document& document, RenderPass& pass) {
    const DeviceMapping previous = BeginPass(surface, target, pass);
    FillBackground(surface, document, pass);
    // The guide's lines keep the ends they have on the whole target, so its pixels do.
    if (document.showGuide == 1) drawLatticeGuide(surface, document, pass.viewRect);
    DrawBaseStrokesInRows(surface, target, rows, document, pass);
    surface.SetMapping(previous);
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
