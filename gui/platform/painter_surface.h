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

#include "core/symmetry/drawing_surface.h"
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
