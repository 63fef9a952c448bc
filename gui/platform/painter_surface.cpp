#include "gui/platform/painter_surface.h"

#include <QColor>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QPoint>
#include <QRectF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <optional>

#include "gui/platform/outline_flattening.h"
#include "gui/platform/paint_tuning.h"
#include "gui/platform/qt_colour.h"

namespace {

// Whether an engine paints pixels; the ones listed write pages or vector pictures.
bool IsRasterEngine(QPaintEngine::Type type) {
    switch (type) {
        case QPaintEngine::SVG:
        case QPaintEngine::Pdf:
        case QPaintEngine::Picture:
        case QPaintEngine::Windows:
        case QPaintEngine::MacPrinter:
            return false;
        default:
            return true;
    }
}

}  // namespace

PainterSurface::PainterSurface(QPainter& painterOnTarget, double dotsPerInchX, double dotsPerInchY)
    : painter(painterOnTarget),
      dpiX(dotsPerInchX),
      dpiY(dotsPerInchY),
      mapping{{0, 0}, dotsPerInchX, dotsPerInchY},
      targetTransform(painterOnTarget.worldTransform()) {
    // Hairline-thin copies must stay crisp and cheap: aliased, and never a brush on a
    // curve.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::NoPen);
    const QPaintEngine* engine = painter.paintEngine();
    rasterTarget = engine != nullptr && IsRasterEngine(engine->type());
    reuseOutlines = CurrentPaintTuning().fastPainting && engine != nullptr &&
                    engine->type() == QPaintEngine::Raster;
    ApplyMapping();
}

void PainterSurface::ApplyMapping() {
    const double scaleX = mapping.dotsPerInchX / LogicalUnitsPerInch;
    const double scaleY = mapping.dotsPerInchY / LogicalUnitsPerInch;
    const QTransform logical(scaleX, 0.0, 0.0, -scaleY, mapping.origin.x, mapping.origin.y);
    // Whatever the owner of the painter set up (a page offset, a device pixel ratio)
    // stays underneath the logical mapping.
    mappedTransform = logical * targetTransform;
    painter.setWorldTransform(mappedTransform);
    transformShifted = false;
    // The thinnest pen that still covers a whole dot, in logical units. Only pixels need
    // it: a vector page or picture keeps every pen at its true width.
    const double coarsestDpi = std::min(mapping.dotsPerInchX, mapping.dotsPerInchY);
    minimumPenWidth = rasterTarget && coarsestDpi > 0.0 ? LogicalUnitsPerInch / coarsestDpi : 0.0;
    // What can show on the target, in logical units; a margin keeps the culling of
    // translated copies conservative, so a skipped copy is one that paints nothing.
    const QPaintDevice* device = painter.device();
    const QTransform full = painter.worldTransform();
    if (device != nullptr && full.isInvertible()) {
        QRectF area(0.0, 0.0, device->width(), device->height());
        // A painter clipped to part of the target (one of the threads that paint a
        // picture) need not even place the copies that fall outside its part.
        if (painter.hasClipping()) area &= full.mapRect(painter.clipBoundingRect());
        visibleArea = full.inverted().mapRect(area.adjusted(-4.0, -4.0, 4.0, 4.0));
    } else {
        visibleArea = QRectF();
    }
    ForgetOutlines();
    if (reuseOutlines) coverage.Attach(painter);
    coverage.Start(pen.style() == Qt::SolidLine ? pen.color() : QColor());
    UpdatePenKind();
}

void PainterSurface::UpdatePenKind() {
    // The raster engine strokes a pen of one dot or less with its thin-line path and a
    // wider one as the filled outline of the stroke; only the second may be reused.
    // The margin keeps pens near one dot on the thin-line path, where they are cheap.
    const QTransform full = painter.worldTransform();
    const double scale = std::sqrt(std::abs(full.determinant()));
    wideOutline = reuseOutlines && pen.style() == Qt::SolidLine && pen.widthF() * scale > 1.05;
}

DeviceMapping PainterSurface::SetMapping(const DeviceMapping& newMapping) {
    const DeviceMapping previous = mapping;
    mapping = newMapping;
    ApplyMapping();
    return previous;
}

void PainterSurface::SelectSolidPen(Colour colour, int32_t width) {
    // A pen thinner than one dot is drawn washed out by Qt; a full dot keeps the
    // colour solid, as a geometric pen does on any device.
    const double logicalWidth = std::max(static_cast<double>(width), minimumPenWidth);
    pen = QPen(ToQColor(colour), logicalWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    stroker.setWidth(pen.widthF());
    stroker.setCapStyle(pen.capStyle());
    stroker.setJoinStyle(pen.joinStyle());
    coverage.Start(pen.color());
    ForgetOutlines();
    UpdatePenKind();
}

void PainterSurface::SelectNullPen() {
    pen = QPen(Qt::NoPen);
    painter.setPen(pen);
    coverage.Start(QColor());
    ForgetOutlines();
    UpdatePenKind();
}

void PainterSurface::BuildPath(Shape shape, const LogicalPoint* points, int32_t count) {
    path.clear();
    path.moveTo(points[0].x, points[0].y);
    if (shape == Shape::Lines) {
        for (int32_t i = 1; i < count; ++i)
            path.lineTo(points[i].x, points[i].y);
        return;
    }
    const int32_t pieces = (count - 1) / 3;
    for (int32_t piece = 0; piece < pieces; ++piece) {
        const LogicalPoint* p = points + 1 + 3 * piece;
        path.cubicTo(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
    }
}

void PainterSurface::ForgetOutlines() {
    for (Outline& outline : outlines)
        outline.shape = Shape::None;
}

// The kept outline whose points are `points` moved back by `offset`, if any.
const PainterSurface::Outline* PainterSurface::FindOutline(Shape shape, const LogicalPoint* points,
                                                           int32_t count, QPoint& offset) const {
    for (const Outline& outline : outlines) {
        if (outline.shape != shape || outline.points.size() != count) continue;
        const int32_t dx = points[0].x - outline.points[0].x;
        const int32_t dy = points[0].y - outline.points[0].y;
        bool shifted = true;
        for (int32_t i = 1; shifted && i < count; ++i) {
            shifted =
                points[i].x - outline.points[i].x == dx && points[i].y - outline.points[i].y == dy;
        }
        if (!shifted) continue;
        offset = QPoint(dx, dy);
        return &outline;
    }
    return nullptr;
}

bool PainterSurface::FillTranslatedOutline(Shape shape, const LogicalPoint* points, int32_t count) {
    if (!wideOutline) return false;
    QPoint offset;
    const Outline* found = FindOutline(shape, points, count, offset);
    if (found == nullptr) {
        BuildPath(shape, points, count);
        // A path of one point (every point the same) is left to the painter's own
        // stroke, which draws it as a dot.
        if (path.elementCount() < 2) return false;
        Outline& made = outlines[nextOutline];
        nextOutline = (nextOutline + 1) % KeptOutlines;
        made.path = stroker.createStroke(path);
        made.bounds = made.path.controlPointRect();
        // Flattened here once, rather than by the engine at every copy.
        if (const std::optional<double> tolerance =
                EngineCurveTolerance(painter.deviceTransform())) {
            made.path = FlattenedOutline(made.path, *tolerance);
        }
        made.points.resize(count);
        std::copy(points, points + count, made.points.begin());
        made.shape = shape;
        found = &made;
        offset = QPoint(0, 0);
    }
    if (!found->bounds.translated(offset).intersects(visibleArea)) return true;
    // Moving the painter is cheaper than moving the outline, and gives the same pixels.
    painter.setWorldTransform(QTransform::fromTranslate(offset.x(), offset.y()) * mappedTransform);
    transformShifted = true;
    painter.fillPath(found->path, pen.brush());
    return true;
}

void PainterSurface::UnshiftTransform() {
    if (!transformShifted) return;
    painter.setWorldTransform(mappedTransform);
    transformShifted = false;
}

void PainterSurface::Polyline(const LogicalPoint* points, int32_t count) {
    if (count < 2 || coverage.Covered()) return;
    if (!FillTranslatedOutline(Shape::Lines, points, count)) {
        UnshiftTransform();
        pointBuffer.resize(count);
        for (int32_t i = 0; i < count; ++i)
            pointBuffer[i] = QPoint(points[i].x, points[i].y);
        painter.drawPolyline(pointBuffer.constData(), count);
    }
    coverage.NoteDraw();
}

void PainterSurface::PolyBezier(const LogicalPoint* points, int32_t count) {
    // A start point and three points per cubic piece; a trailing partial piece is
    // not drawn, as the platform call it replaces would reject it.
    const int32_t pieces = count >= 4 ? (count - 1) / 3 : 0;
    if (pieces == 0 || coverage.Covered()) return;
    if (!FillTranslatedOutline(Shape::Curves, points, count)) {
        UnshiftTransform();
        BuildPath(Shape::Curves, points, count);
        painter.drawPath(path);
    }
    coverage.NoteDraw();
}

void PainterSurface::FillRect(const LogicalRect& rect, Colour colour) {
    UnshiftTransform();
    const QRectF area(QPointF(rect.left, rect.top), QPointF(rect.right, rect.bottom));
    painter.fillRect(area.normalized(), ToQColor(colour));
    // Pixels may have left the pen's colour: they are read again from the first.
    coverage.Start(pen.style() == Qt::SolidLine ? pen.color() : QColor());
}
