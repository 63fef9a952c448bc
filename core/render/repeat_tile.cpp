#include "core/render/repeat_tile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/document/drawing_codec.h"
#include "core/render/scene.h"
#include "core/symmetry/lattice.h"
#include "core/symmetry/symmetry_group.h"

namespace {

// A surface that draws nothing and hands every drawing call's points, with the pen width
// then selected, to Take: the base of the two measures below.
class InkMeasuringSurface : public DrawingSurface {
  public:
    explicit InkMeasuringSurface(const DeviceMapping& start)
        : dotsPerInchX(start.dotsPerInchX), dotsPerInchY(start.dotsPerInchY), mapping(start) {}
    double DotsPerInchX() const override { return dotsPerInchX; }
    double DotsPerInchY() const override { return dotsPerInchY; }
    DeviceMapping SetMapping(const DeviceMapping& next) override {
        const DeviceMapping previous = mapping;
        mapping = next;
        return previous;
    }
    void SelectSolidPen(Colour, int32_t width) override { penWidth = width; }
    void SelectNullPen() override { penWidth = 0; }
    void Polyline(const LogicalPoint* points, int32_t count) override { Take(points, count); }
    void PolyBezier(const LogicalPoint* points, int32_t count) override { Take(points, count); }
    void FillRect(const LogicalRect&, Colour) override {}

  protected:
    const double dotsPerInchX;
    const double dotsPerInchY;
    DeviceMapping mapping;
    int32_t penWidth = 0;

  private:
    virtual void Take(const LogicalPoint* points, int32_t count) = 0;
};

// How far from the origin the pass puts ink: every point of every drawing call (a
// Bezier's control points bound its curve) and half the widest pen around them.
class InkExtentSurface final : public InkMeasuringSurface {
  public:
    InkExtentSurface() : InkMeasuringSurface({{0, 0}, LogicalUnitsPerInch, LogicalUnitsPerInch}) {}

    bool inked = false;
    int64_t reachX = 0;  // the largest |x| of ink, logical units
    int64_t reachY = 0;

  private:
    void Take(const LogicalPoint* points, int32_t count) override {
        // Round half up, so an odd pen's half still covers its ink.
        const int64_t halfPen = (penWidth + 1) / 2;
        for (int32_t i = 0; i < count; ++i) {
            reachX = std::max(reachX, std::abs(int64_t{points[i].x}) + halfPen);
            reachY = std::max(reachY, std::abs(int64_t{points[i].y}) + halfPen);
        }
        inked = inked || count > 0;
    }
};

// The largest width or height of the ink of one drawing call, pen included, in dots.
class CallInkSurface final : public InkMeasuringSurface {
  public:
    CallInkSurface(double dpiX, double dpiY) : InkMeasuringSurface({{0, 0}, dpiX, dpiY}) {}

    double largest = 0.0;

  private:
    void Take(const LogicalPoint* points, int32_t count) override {
        if (count <= 0) return;
        int64_t left = points[0].x, right = points[0].x, bottom = points[0].y, top = points[0].y;
        for (int32_t i = 1; i < count; ++i) {
            left = std::min<int64_t>(left, points[i].x);
            right = std::max<int64_t>(right, points[i].x);
            bottom = std::min<int64_t>(bottom, points[i].y);
            top = std::max<int64_t>(top, points[i].y);
        }
        const double across = static_cast<double>(right - left + penWidth);
        const double down = static_cast<double>(top - bottom + penWidth);
        largest = std::max({largest, across * mapping.dotsPerInchX / LogicalUnitsPerInch,
                            down * mapping.dotsPerInchY / LogicalUnitsPerInch});
    }
};

// Far enough that no ink of a valid drawing lies beyond it: every point is within
// MaximumLogicalReach once mapped, and a copy moves it at most that far again.
constexpr int32_t InkViewReach = static_cast<int32_t>(4 * MaximumLogicalReach);

// The ink of one pass whose view is `halfWidth` either side of the origin and reaches every
// ink up and down (one logical unit per dot). The view must hold the ink, since the pass
// leaves out copies that cannot show; a frieze's row and a rosette cost the same whatever
// the view's height.
InkExtentSurface MeasureInk(const Document& document, int32_t halfWidth) {
    InkExtentSurface surface;
    RenderPass pass{};
    RenderScene(surface, {-halfWidth, -InkViewReach, halfWidth, InkViewReach}, document, pass);
    return surface;
}

// Clamped so that a tile side always fits a 32-bit logical rectangle.
int32_t Side(int64_t reach) {
    constexpr int64_t Largest = INT32_MAX / 2;
    return static_cast<int32_t>(2 * std::min(reach, Largest));
}

}  // namespace

RepeatTileResult FindRepeatTile(const Document& document, RepeatTile& tile) {
    const int32_t family = SymmetryGroupTable[document.groupIndex].family;
    const LatticeVectors lattice = LatticeOf(document);
    if (family == Wallpaper) {
        const int32_t rows = RowsUntilRepeat(lattice);
        if (rows == 0) return RepeatTileResult::TooManyPeriods;
        tile = {lattice.t1, rows * lattice.t2y, true, true};
        return RepeatTileResult::Made;
    }
    if (family == Frieze) {
        const InkExtentSurface ink = MeasureInk(document, lattice.t1);
        const int32_t height = ink.inked ? Side(ink.reachY) : lattice.t1;
        tile = {lattice.t1, std::max(height, 1), true, false};
        return RepeatTileResult::Made;
    }
    const int32_t unit = std::max(document.basis[0], 1);
    const InkExtentSurface ink = MeasureInk(document, InkViewReach);
    const int32_t side = ink.inked ? Side(std::max(ink.reachX, ink.reachY)) : unit;
    tile = {std::max(side, 1), std::max(side, 1), false, false};
    return RepeatTileResult::Made;
}

LogicalRect TileArea(const RepeatTile& tile) {
    const int32_t left = -(tile.width / 2);
    const int32_t top = tile.height / 2;
    return {left, top, left + tile.width, top - tile.height};
}

int64_t LargestCallInk(const Document& document, const DeviceRect& target, double dpiX,
                       double dpiY) {
    CallInkSurface surface(dpiX, dpiY);
    RenderPass pass{};
    RenderScene(surface, target, document, pass);
    return static_cast<int64_t>(std::ceil(surface.largest));
}
