// The drawing surface on any Qt paint target: the drawing widget, a QImage, a printer,
// an SVG generator. Logical units become device dots through the target's resolution.
#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>
#include <QPoint>
#include <QRectF>
#include <QTransform>
#include <QVarLengthArray>
#include <array>
#include <optional>

#include "core/symmetry/drawing_surface.h"
#include "gui/platform/coverage_ink.h"
#include "gui/platform/pen_coverage.h"

class PainterSurface final : public DrawingSurface {
  public:
    // `painter` must be active on the target; dpi is the target's resolution (the
    // widget's logical dpi, the printer's resolution, the SVG generator's resolution).
    PainterSurface(QPainter& painter, double dotsPerInchX, double dotsPerInchY);
    // Leaves the painter on the logical mapping, never on a translated copy.
    ~PainterSurface() override { UnshiftTransform(); }

    double DotsPerInchX() const override { return dpiX; }
    double DotsPerInchY() const override { return dpiY; }
    DeviceMapping SetMapping(const DeviceMapping& mapping) override;
    void SelectSolidPen(Colour colour, int32_t width) override;
    void SelectNullPen() override;
    void Polyline(const LogicalPoint* points, int32_t count) override;
    void PolyBezier(const LogicalPoint* points, int32_t count) override;
    void FillRect(const LogicalRect& rect, Colour colour) override;
    bool PenChangesNothing() const override { return coverage.Covered(); }
    void NoteCopyShift(int32_t dx, int32_t dy) override { copyShift = {dx, dy}; }
    bool KeepsWholeCopies(const LogicalRect& extent) const override;

  private:
    QPainter& painter;
    double dpiX;
    double dpiY;
    DeviceMapping mapping;
    QTransform targetTransform;    // the painter's own transform, kept under the mapping
    bool rasterTarget = false;     // pixels (screen, bitmaps), not a vector page or picture
    double minimumPenWidth = 0.0;  // raster targets: logical units that make one device dot
    QVarLengthArray<QPoint, 64> pointBuffer;
    QPainterPath path;

    // The engine hands the translated copies of one orbit copy as the same points moved
    // by whole logical units. On a raster target a pen wider than a dot is drawn there
    // as the fill of its outline, so an outline is made once and filled at every offset:
    // the same pixels for a fraction of the work. The engine hands only the runs of a
    // copy that can show, which differ from shift to shift, so a few outlines are kept.
    enum class Shape { None, Lines, Curves };
    struct Outline {
        Shape shape = Shape::None;
        QVarLengthArray<LogicalPoint, 64> points;  // the points it was made of
        QPainterPath path;
        QRectF bounds;  // control-point bounds, logical units
        // Smooth lines: the outline's coverage, made at its first use; whether it was
        // tried, and whether it could be kept.
        CoverageInk ink;
        bool inkTried = false;
        bool inkMade = false;
    };
    static constexpr int KeptOutlines = 8;
    bool reuseOutlines = false;  // raster targets only; vector targets keep their lines
    bool wideOutline = false;    // the selected pen is drawn as a filled outline
    QPen pen{Qt::NoPen};
    QPainterPathStroker stroker;
    std::array<Outline, KeptOutlines> outlines;
    int nextOutline = 0;  // the kept outline a new one replaces
    QRectF visibleArea;   // the target in logical units, with a margin

    PenCoverage coverage;  // raster images only: whether the pen can still change a pixel

    // Smooth lines (raster targets, unless switched off). Every line is the antialiased
    // fill of its outline; a translated copy is the copy at its own place moved by the
    // whole device pixels nearest its shift, so that all of them have one coverage.
    // Where the target's pixels can be written, that coverage is made once and blended
    // at each place (CoverageInk); elsewhere the painter fills the moved outline.
    bool smooth = false;
    LogicalPoint copyShift{0, 0};  // of the copy being drawn, from the engine
    QVarLengthArray<LogicalPoint, 64> basePoints;
    QTransform deviceMapping;  // logical units to the device's pixels
    QTransform deviceMatrix;   // the painter's own, from its coordinates to the device's
    uchar* inkBits = nullptr;  // the target's pixels, when inks can be blended into them
    qsizetype inkStride = 0;
    std::optional<QRect> inkClip;  // device pixels the painter may change, if a rectangle
    CoverageRaster inkRaster;
    CoverageInk stripInk;  // a part of an ink too large to keep

    void FindInkTarget();
    std::optional<QRect> DeviceClip() const;
    void DrawSmooth(Shape shape, const LogicalPoint* points, int32_t count);
    Outline& KeptOutline(Shape shape, const LogicalPoint* points, int32_t count);
    QPoint DeviceShift() const;

    QTransform mappedTransform;     // the logical mapping over the target's transform
    bool transformShifted = false;  // the painter is moved to a translated copy

    void ApplyMapping();
    void UnshiftTransform();
    void UpdatePenKind();
    bool FillTranslatedOutline(Shape shape, const LogicalPoint* points, int32_t count);
    const Outline* FindOutline(Shape shape, const LogicalPoint* points, int32_t count,
                               QPoint& offset) const;
    void ForgetOutlines();
    void BuildPath(Shape shape, const LogicalPoint* points, int32_t count);
};

// Lines on pixels are antialiased unless switched off (Options > Smooth Lines), for the
// whole process; a surface reads it when it is made, on any thread.
void SetSmoothLines(bool on);
bool SmoothLines();
