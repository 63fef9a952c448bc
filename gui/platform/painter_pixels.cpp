#include "gui/platform/painter_pixels.h"

#include <QPaintEngine>
#include <QRegion>
#include <QTransform>
#include <cmath>

namespace {

// Where `transform` puts the origin, in whole device pixels, when it does no more than
// scale by `ratio` and move by whole pixels.
bool WholePixelOffset(const QTransform& transform, double ratio, QPoint& offset) {
    if (transform.type() > QTransform::TxScale || transform.m11() != ratio ||
        transform.m22() != ratio) {
        return false;
    }
    const double dx = transform.dx();
    const double dy = transform.dy();
    if (dx != std::round(dx) || dy != std::round(dy)) return false;
    offset = QPoint(static_cast<int>(dx), static_cast<int>(dy));
    return true;
}

}  // namespace

QImage PainterPixels(const QPainter& painter, const QImage& shape) {
    if (shape.isNull()) return {};
    return PainterPixels(painter, shape.size(), shape.format(), shape.devicePixelRatio());
}

QImage PainterPixels(const QPainter& painter, QSize size, QImage::Format format, double ratio) {
    QPaintEngine* engine = painter.paintEngine();
    if (!painter.isActive() || engine == nullptr || engine->type() != QPaintEngine::Raster ||
        size.isEmpty() || QImage::toPixelFormat(format).alphaUsage() == QPixelFormat::UsesAlpha) {
        return {};
    }
    QPaintDevice* device = engine->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image) return {};
    const auto& pixels = *static_cast<const QImage*>(device);
    // No other image shares them: a painter detaches its image, and Qt copies an image
    // that is being painted in full.
    if (pixels.format() != format || pixels.devicePixelRatio() != ratio) return {};
    // Drawing the image would blend it or clip it.
    if (painter.opacity() != 1.0 || painter.hasClipping() ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
        return {};
    }
    QPoint offset;
    if (!WholePixelOffset(painter.deviceTransform(), ratio, offset)) return {};
    const QRect covered(offset, size);
    if (!pixels.rect().contains(covered)) return {};
    // The system clip is what a widget's painter may paint of the window: all or nothing.
    const QRegion allowed = engine->systemClip();
    if (!allowed.isEmpty() && !QRegion(covered).subtracted(allowed).isEmpty()) return {};
    const int bytesPerPixel = pixels.depth() / 8;
    if (bytesPerPixel * 8 != pixels.depth()) return {};
    // Writing through the painter's device is what the painter itself does.
    auto* first = const_cast<uchar*>(pixels.constScanLine(offset.y())) + offset.x() * bytesPerPixel;
    QImage view(first, size.width(), size.height(), pixels.bytesPerLine(), format);
    view.setDevicePixelRatio(ratio);
    return view;
}
