#include "gui/platform/coverage_ink.h"

#include <QColor>
#include <QPainter>
#include <algorithm>
#include <cstring>

namespace {

// Full coverage: the pixel takes the colour itself.
constexpr uint8_t Opaque = 255;
constexpr qsizetype WordBytes = sizeof(uint64_t);

// The first byte at or after `from` (before `end`) that is not zero, word by word over
// the empty stretches, which are most of a thin line's mask.
const uint8_t* FirstInk(const uint8_t* from, const uint8_t* end) {
    while (from + WordBytes <= end) {
        uint64_t word = 0;
        std::memcpy(&word, from, WordBytes);
        if (word != 0) break;
        from += WordBytes;
    }
    while (from < end && *from == 0)
        ++from;
    return from;
}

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

bool CoverageInk::Make(const QPainterPath& outline, const QTransform& device, QImage& scratch,
                       const QRect& within) {
    runs.clear();
    rowStarts.clear();
    coverage.clear();
    extent = ExtentOf(outline, device) & within;
    if (extent.isEmpty()) {
        rowStarts.push_back(0);
        return true;
    }
    if (static_cast<int64_t>(extent.width()) * extent.height() > LargestInkPixels) {
        extent = QRect();
        return false;
    }
    if (scratch.width() < extent.width() || scratch.height() < extent.height()) {
        scratch = QImage(std::max(scratch.width(), extent.width()),
                         std::max(scratch.height(), extent.height()), QImage::Format_Alpha8);
        if (scratch.isNull()) {
            extent = QRect();
            return false;
        }
    }
    const qsizetype stride = scratch.bytesPerLine();
    uchar* bits = scratch.bits();
    for (int row = 0; row < extent.height(); ++row)
        std::memset(bits + row * stride, 0, static_cast<std::size_t>(extent.width()));
    {
        QImage mask(bits, extent.width(), extent.height(), stride, QImage::Format_Alpha8);
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        // The mask's corner is a whole pixel of the device, so its pixels are the device's.
        painter.setTransform(device * QTransform::fromTranslate(-extent.left(), -extent.top()));
        painter.fillPath(outline, QColor(0, 0, 0));
    }
    rowStarts.reserve(static_cast<std::size_t>(extent.height()) + 1);
    for (int row = 0; row < extent.height(); ++row) {
        rowStarts.push_back(static_cast<int32_t>(runs.size()));
        const uint8_t* line = bits + row * stride;
        const uint8_t* end = line + extent.width();
        for (const uint8_t* from = FirstInk(line, end); from < end; from = FirstInk(from, end)) {
            const uint8_t* to = std::find(from, end, uint8_t{0});
            runs.push_back({extent.left() + static_cast<int32_t>(from - line),
                            static_cast<int32_t>(to - from),
                            static_cast<int32_t>(coverage.size())});
            coverage.insert(coverage.end(), from, to);
            from = to;
        }
    }
    rowStarts.push_back(static_cast<int32_t>(runs.size()));
    return true;
}

void CoverageInk::Blend(uchar* bits, qsizetype bytesPerLine, const QRect& clip, QPoint offset,
                        QRgb colour) const {
    const QRect placed = extent.translated(offset) & clip;
    if (placed.isEmpty() || runs.empty()) return;
    for (int y = placed.top(); y <= placed.bottom(); ++y) {
        const int row = y - offset.y() - extent.top();
        auto* line = reinterpret_cast<QRgb*>(bits + y * bytesPerLine);
        for (int32_t r = rowStarts[row]; r < rowStarts[row + 1]; ++r) {
            const Run& run = runs[r];
            const int first = std::max(run.x + offset.x(), placed.left());
            const int end = std::min(run.x + offset.x() + run.length, placed.right() + 1);
            const uint8_t* weight = coverage.data() + run.coverage + (first - run.x - offset.x());
            for (int x = first; x < end; ++x, ++weight) {
                line[x] = *weight == Opaque ? colour : Mix(colour, *weight, line[x]);
            }
        }
    }
}
