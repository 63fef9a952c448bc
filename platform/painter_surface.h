// The drawing surface on any Qt paint target: the drawing widget, a QImage, a printer,
// an SVG generator. Logical units become device dots through the target's resolution.
#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QPoint>
#include <QTransform>
#include <QVarLengthArray>

#include "symmetry/drawing_surface.h"

class PainterSurface final : public DrawingSurface {
public:
    // `painter` must be active on the target; dpi is the target's resolution (the
    // widget's logical dpi, the printer's resolution, the SVG generator's resolution).
    PainterSurface(QPainter& painter, double dotsPerInchX, double dotsPerInchY);

    double DotsPerInchX() const override { return dpiX; }
    double DotsPerInchY() const override { return dpiY; }
    DeviceMapping SetMapping(const DeviceMapping& mapping) override;
    void SelectSolidPen(Colour colour, int32_t width) override;
    void SelectNullPen() override;
    void Polyline(const LogicalPoint* points, int32_t count) override;
    void PolyBezier(const LogicalPoint* points, int32_t count) override;
    void FillRect(const LogicalRect& rect, Colour colour) override;

private:
    QPainter& painter;
    double dpiX;
    double dpiY;
    DeviceMapping mapping;
    QTransform targetTransform;    // the painter's own transform, kept under the mapping
    double minimumPenWidth = 0.0;  // logical units that make one device dot
    QVarLengthArray<QPoint, 64> pointBuffer;
    QPainterPath path;

    void ApplyMapping();
};
