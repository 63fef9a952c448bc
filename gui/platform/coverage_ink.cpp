#include "gui/platform/coverage_ink.h"

#include <algorithm>

namespace {

// Full coverage: the pixel takes the colour itself.
constexpr uint8_t Opaque = 255;

// `colour` weighted by `a`, `pixel` by 255 - a, per channel and rounded, two channels at
// a time (as Qt's raster engine blends coverage).
QRgb Mix(QRgb colour, uint32_t a, QRgb pixel) {
    const uint32_t b = Opaque - a;
    uint32_t low = (colour & 0xff00ff) * a + (pixel & 0xff00ff) * b;
    low = ((low + ((low >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    uint32_t high = ((colour >> 8) & 0xff00ff) * a + ((pixel >> 8) & 0xff00ff) * b;
    high = (high + ((high >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return high | low;
}

}  // namespace

bool BlendsInto(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

QRect CoverageInk::ExtentOf(const QPainterPath& outline, const QTransform& device) {
    // A pixel is covered only where the outline crosses it; one more all round is slack
    // for the rasteriser's rounding.
    return device.mapRect(outline.controlPointRect()).toAlignedRect().adjusted(-1, -1, 1, 1);
}

bool CoverageInk::Make(const QPainterPath& outline, const QTransform& device,
                       CoverageRaster& raster, const QRect& within) {
    const QRect extent = ExtentOf(outline, device) & within;
    if (static_cast<int64_t>(extent.width()) * extent.height() > LargestInkPixels) {
        ink.Clear(QRect());
        ink.rowStarts.push_back(0);
        return false;
    }
    raster.Fill(outline, device, extent, ink);
    return true;
}

void CoverageInk::Blend(uchar* bits, qsizetype bytesPerLine, const QRect& clip, QPoint offset,
                        QRgb colour) const {
    const QRect placed = ink.area.translated(offset) & clip;
    if (placed.isEmpty() || ink.runs.empty()) return;
    for (int y = placed.top(); y <= placed.bottom(); ++y) {
        const int row = y - offset.y() - ink.area.top();
        auto* line = reinterpret_cast<QRgb*>(bits + y * bytesPerLine);
        for (int32_t r = ink.rowStarts[row]; r < ink.rowStarts[row + 1]; ++r) {
            const CoverageRun& run = ink.runs[r];
            const int first = std::max(run.x + offset.x(), placed.left());
            const int end = std::min(run.x + offset.x() + run.length, placed.right() + 1);
            const uint8_t* weight =
                ink.coverage.data() + run.coverage + (first - run.x - offset.x());
            for (int x = first; x < end; ++x, ++weight) {
                line[x] = *weight == Opaque ? colour : Mix(colour, *weight, line[x]);
            }
        }
    }
}
