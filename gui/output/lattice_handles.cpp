/*
 * Places, finds and draws the handles, all through one array of dots in widget pixels. HandleDots
 * fills it from logical positions, HandleAt returns an index into it, and PaintLatticeHandles
 * takes such an index as the lit one, so the order must stay the same between calls.
 */
#include "gui/output/lattice_handles.h"

#include <QBrush>
#include <QColor>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QRectF>

namespace {
// Dark ring, light disc: seen on any background and over any ink.
const QColor HandleRing(40, 40, 40);
const QColor HandleFill(255, 255, 255);
const QColor LitFill(255, 200, 0);
constexpr double RingWidth = 1.5;
}  // namespace

void HandleDots(const HandleSpot* spots, int32_t count, const DeviceMapping& mapping,
                QPointF* dots) {
    for (int32_t i = 0; i < count; ++i) {
        const PointPair dot = LogicalToDevice(mapping, spots[i].position);
        dots[i] = QPointF(dot.x, dot.y);
    }
}

int32_t HandleAt(const QPointF* dots, int32_t count, QPointF pointer) {
    int32_t nearest = -1;
    double nearestDistance = HandleReach;
    for (int32_t i = 0; i < count; ++i) {
        const double distance = QLineF(dots[i], pointer).length();
        // Starting from HandleReach, a dot exactly 9 pixels away still counts; of two equally
        // near, the later wins.
        if (distance <= nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    return nearest;
}

QRect HandleArea(QPointF dot) {
    // The ring's outer edge, and a pixel of antialiasing beyond it.
    const double reach = HandleRadius + RingWidth / 2 + 1.0;
    // The reach is 5 + 0.75 + 1 = 6.75, so a dot at 20 spans 13.25 to 26.75, widened outward to
    // whole pixels 13 to 27.
    return QRectF(dot.x() - reach, dot.y() - reach, 2 * reach, 2 * reach).toAlignedRect();
}

void PaintLatticeHandles(QPainter& painter, const QPointF* dots, int32_t count, int32_t lit) {
    painter.save();
    // The dots are already in widget pixels, so a transform left on the painter would move them
    // twice.
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(HandleRing, RingWidth));
    for (int32_t i = 0; i < count; ++i) {
        painter.setBrush(i == lit ? LitFill : HandleFill);
        painter.drawEllipse(dots[i], HandleRadius, HandleRadius);
    }
    painter.restore();
}
