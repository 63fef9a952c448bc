#include "gui/platform/pen_coverage.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QRectF>
#include <QTransform>
#include <algorithm>

namespace {

// Pixels read for each draw: a small share of what a draw across the view paints.
constexpr qsizetype PixelsPerDraw = 4096;
// A clip edge a rounding error past a pixel border does not take in that pixel's row.
constexpr double ClipSlack = 1e-3;

bool StoresOpaqueColourAsIs(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

void PenCoverage::Attach(const QPainter& painter) {
    canvas = nullptr;
    watching = covered = false;
    const QPaintDevice* device = painter.device();
    const QPaintEngine* engine = painter.paintEngine();
    if (device == nullptr || device->devType() != QInternal::Image || engine == nullptr ||
        engine->type() != QPaintEngine::Raster)
        return;
    // Only plain opaque aliased drawing writes the pen's colour itself into a pixel.
    if (painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.opacity() != 1.0 || painter.testRenderHint(QPainter::Antialiasing))
        return;
    const QImage* image = static_cast<const QImage*>(device);
    if (!StoresOpaqueColourAsIs(image->format())) return;
    area = image->rect();
    if (painter.hasClipping()) {
        const QRectF clip = painter.deviceTransform().mapRect(painter.clipBoundingRect());
        area &= clip.adjusted(ClipSlack, ClipSlack, -ClipSlack, -ClipSlack).toAlignedRect();
    }
    if (area.isEmpty()) return;
    canvas = image;
}

void PenCoverage::Start(const QColor& colour) {
    watching = canvas != nullptr && colour.isValid() && colour.alpha() == 255;
    covered = false;
    checked = 0;
    budget = 0;
    penPixel = colour.rgba();
}

void PenCoverage::NoteDraw() {
    if (!watching || covered) return;
    budget += PixelsPerDraw;
    const qsizetype width = area.width();
    const qsizetype total = width * area.height();
    while (checked < total && budget > 0) {
        const qsizetype row = checked / width;
        const qsizetype column = checked % width;
        const QRgb* line = reinterpret_cast<const QRgb*>(
            canvas->constScanLine(area.top() + static_cast<int>(row)));
        const QRgb* from = line + area.left() + column;
        const QRgb* to = from + std::min(width - column, budget);
        const QRgb* mismatch = std::find_if(from, to, [this](QRgb p) { return p != penPixel; });
        checked += mismatch - from;
        budget -= mismatch - from;
        if (mismatch != to) return;  // not yet: read on from here after the next draw
    }
    covered = checked == total;
}
