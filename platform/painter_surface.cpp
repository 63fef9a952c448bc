#include "platform/painter_surface.h"

#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QPoint>
#include <QRectF>
#include <QTransform>
#include <algorithm>

namespace {

QColor ToQColor(Colour colour) {
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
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
    ApplyMapping();
}

void PainterSurface::ApplyMapping() {
    const double scaleX = mapping.dotsPerInchX / LogicalUnitsPerInch;
    const double scaleY = mapping.dotsPerInchY / LogicalUnitsPerInch;
    const QTransform logical(scaleX, 0.0, 0.0, -scaleY, mapping.origin.x, mapping.origin.y);
    // Whatever the owner of the painter set up (a page offset, a device pixel ratio)
    // stays underneath the logical mapping.
    painter.setWorldTransform(logical * targetTransform);
    // The thinnest pen that still covers a whole dot, in logical units.
    const double coarsestDpi = std::min(mapping.dotsPerInchX, mapping.dotsPerInchY);
    minimumPenWidth = coarsestDpi > 0.0 ? LogicalUnitsPerInch / coarsestDpi : 0.0;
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
    painter.setPen(
        QPen(ToQColor(colour), logicalWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void PainterSurface::SelectNullPen() {
    painter.setPen(Qt::NoPen);
}

void PainterSurface::Polyline(const LogicalPoint* points, int32_t count) {
    if (count < 2) return;
    pointBuffer.resize(count);
    for (int32_t i = 0; i < count; ++i)
        pointBuffer[i] = QPoint(points[i].x, points[i].y);
    painter.drawPolyline(pointBuffer.constData(), count);
}

void PainterSurface::PolyBezier(const LogicalPoint* points, int32_t count) {
    // A start point and three points per cubic piece; a trailing partial piece is
    // not drawn, as the platform call it replaces would reject it.
    const int32_t pieces = count >= 4 ? (count - 1) / 3 : 0;
    if (pieces == 0) return;
    path.clear();
    path.moveTo(points[0].x, points[0].y);
    for (int32_t piece = 0; piece < pieces; ++piece) {
        const LogicalPoint* p = points + 1 + 3 * piece;
        path.cubicTo(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
    }
    painter.drawPath(path);
}

void PainterSurface::FillRect(const LogicalRect& rect, Colour colour) {
    const QRectF area(QPointF(rect.left, rect.top), QPointF(rect.right, rect.bottom));
    painter.fillRect(area.normalized(), ToQColor(colour));
}
