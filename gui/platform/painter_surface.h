// The drawing surface on any Qt paint target: the drawing widget, a QImage, a printer,
// an SVG generator. Logical units become device dots through the target's resolution.
#pragma once

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>
#include <QVarLengthArray>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "core/symmetry/drawing_surface.h"
#include "gui/platform/coverage_ink.h"
#include "gui/platform/pen_coverage.h"
#include "gui/platform/shared_inks.h"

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
    QPolygonF flatScratch;
    QPainterPath path;

    // The engine hands the translated copies of one orbit copy as the same points moved
    // by whole logical units (NoteCopyShift tells by how much). On pixels, in either look,
    // a translated copy is the copy at its own place moved by the whole device pixels
    // nearest its shift, so every translated copy has the very same pixels, moved: the
    // copy is made once (a kept Outline) and placed at each shift. The engine hands only
    // the runs of a copy that can show, which differ from shift to shift, so a few are
    // kept.
    enum class Shape { None, Lines, Curves };
    struct Outline {
        Shape shape = Shape::None;
        QVarLengthArray<LogicalPoint, 64> points;  // the points it was made of
        // Smooth: the filled outline of the stroke, logical units.
        QPainterPath path;
        QRectF bounds;  // control-point bounds, logical units
        // Smooth lines: the outline's coverage, made (or found shared) at its first use;
        // whether that was tried. None when too large to keep.
        std::shared_ptr<const CoverageInk> ink;
        bool inkTried = false;
        // Too large to keep: its edges, for the strips made of it where it shows.
        std::vector<FixedEdge> edges;
        bool edgesMade = false;
        // Hard-edged: the line (thin pens: its pieces, each drawn on its own) or the filled
        // outline (wider ones) in device dots on a grid of 1/64 dot, unmoved, and the dots
        // it may touch.
        QVarLengthArray<QLineF, 64> deviceLine;
        QPainterPath devicePath;
        bool deviceFilled = false;
        QRectF deviceBounds;
    };
    static constexpr int KeptOutlines = 8;
    bool reuseOutlines = false;  // the pen's coverage is followed (raster images, fast painting)
    bool wideOutline = false;    // hard-edged: the selected pen is drawn as a filled outline
    QPen pen{Qt::NoPen};
    QPen devicePen{Qt::NoPen};  // hard-edged, on pixels: the pen drawing in device dots
    QPainterPathStroker stroker;
    std::array<Outline, KeptOutlines> outlines;
    int nextOutline = 0;  // the kept outline a new one replaces
    QRectF visibleArea;   // the target in logical units, with a margin

    PenCoverage coverage;  // raster images only: whether the pen can still change a pixel

    // Smooth lines (raster targets, unless switched off). Every line is the antialiased
    // fill of its outline. Where the target's pixels can be written, its coverage is made
    // once and blended at each place (CoverageInk); elsewhere the painter fills the moved
    // outline.
    bool smooth = false;
    // Hard-edged lines on pixels: drawn by the painter, in device dots on a grid of 1/64
    // dot (Qt's own), so that a move by whole dots moves Qt's pixels exactly; a picture
    // with another centre, or a band of rows, gets the same pixels.
    bool placesOnDots = false;
    QTransform dotsLinear;         // logical units to dots, but for the whole dots of its move
    QPointF dotsOrigin;            // those whole dots
    QRectF visibleDots;            // visibleArea in device dots
    LogicalPoint copyShift{0, 0};  // of the copy being drawn, from the engine
    QVarLengthArray<LogicalPoint, 64> basePoints;
    QTransform deviceMapping;  // logical units to the device's pixels
    QTransform lineMapping;    // the same for the selected pen's lines (UpdateLineMapping)
    QTransform deviceMatrix;   // the painter's own, from its coordinates to the device's
    uchar* inkBits = nullptr;  // the target's pixels, when inks can be blended into them
    qsizetype inkStride = 0;
    std::optional<QRect> inkClip;  // device pixels the painter may change, if a rectangle
    CoverageRaster inkRaster;
    SharedInks* sharedInks = nullptr;  // those of the picture this surface paints part of
    CoverageInk stripInk;              // a part of an ink too large to keep

    void FindInkTarget();
    std::optional<QRect> DeviceClip() const;
    void DrawSmooth(Shape shape, const LogicalPoint* points, int32_t count);
    std::shared_ptr<const CoverageInk> InkOf(const Outline& outline);
    Outline& KeptOutline(Shape shape, const LogicalPoint* points, int32_t count);
    QPainterPath StrokeOutline(Shape shape, const LogicalPoint* points, int32_t count);
    QPoint DeviceShift() const;

    QTransform mappedTransform;     // the logical mapping over the target's transform
    bool transformShifted = false;  // the painter is moved to a translated copy

    void ApplyMapping();
    void UnshiftTransform();
    void UpdatePenKind();
    void UpdateLineMapping();
    void DrawHardEdged(Shape shape, const LogicalPoint* points, int32_t count);
    void MakeHardEdged(Outline& outline);
    QPointF OnDots(QPointF logical) const;
    void PlaceAt(QPoint offset);
    void ForgetOutlines();
    void BuildPath(Shape shape, const LogicalPoint* points, int32_t count);
};

// Lines on pixels are antialiased unless switched off (Options > Smooth Lines), for the
// whole process; a surface reads it when it is made, on any thread.
void SetSmoothLines(bool on);
bool SmoothLines();
