#include "gui/platform/pixel_rows.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "gui/platform/painter_surface.h"

namespace {

// How far a band's edge may move to fall on a whole device row.
constexpr int AlignSearchRows = 8;

// The logical row nearest `row` (at most AlignSearchRows away) that falls on a whole
// device row at `ratio`, so two bands meet exactly between device rows; -1 when none.
int AlignedRow(int row, double ratio) {
    for (int offset = 0; offset <= AlignSearchRows; ++offset) {
        for (const int candidate : {row - offset, row + offset}) {
            const double deviceRow = candidate * ratio;
            if (deviceRow == std::round(deviceRow)) return candidate;
        }
    }
    return -1;
}

// The device rows [first, end) of the logical `rows` of an image shaped as `shape`.
struct DeviceRows {
    int first;
    int end;
};

DeviceRows DeviceRowsOf(const QImage& shape, const QRect& rows) {
    // Band edges fall on whole device rows; the last band may reach past the image.
    const double ratio = shape.devicePixelRatio();
    const int first =
        std::clamp(static_cast<int>(std::lround(rows.top() * ratio)), 0, shape.height());
    const int end = std::clamp(static_cast<int>(std::lround((rows.bottom() + 1) * ratio)), first,
                               shape.height());
    return {first, end};
}

}  // namespace

std::vector<QRect> BandsNear(int width, int height, double ratio, int bandRows, int focusRow) {
    std::vector<QRect> bands;
    int top = 0;
    while (top < height) {
        int bottom = height;
        for (int nominal = top + bandRows; nominal < height; nominal += bandRows) {
            const int edge = AlignedRow(nominal, ratio);
            if (edge > top && edge < height) {
                bottom = edge;
                break;
            }
        }
        // The last band takes the rows a fractional ratio leaves past the logical height.
        bands.emplace_back(0, top, width, bottom < height ? bottom - top : height - top + 1);
        top = bottom;
    }
    const auto distance = [focusRow](const QRect& band) {
        if (focusRow < band.top()) return band.top() - focusRow;
        if (focusRow > band.bottom()) return focusRow - band.bottom();
        return 0;
    };
    std::stable_sort(bands.begin(), bands.end(),
                     [&](const QRect& a, const QRect& b) { return distance(a) < distance(b); });
    return bands;
}

QImage SharedPixels(uchar* bits, const QImage& shape) {
    QImage view(bits, shape.width(), shape.height(), shape.bytesPerLine(), shape.format());
    view.setDevicePixelRatio(shape.devicePixelRatio());
    return view;
}

void FillDeviceRows(uchar* bits, const QImage& shape, QRgb pixel, const QRect& rows) {
    const DeviceRows device = DeviceRowsOf(shape, rows);
    for (int row = device.first; row < device.end; ++row) {
        auto* line = reinterpret_cast<QRgb*>(bits + row * shape.bytesPerLine());
        std::fill_n(line, shape.width(), pixel);
    }
}

void CopyDeviceRows(uchar* bits, const QImage& shape, const QImage& from, const QRect& rows) {
    const DeviceRows device = DeviceRowsOf(shape, rows);
    const qsizetype rowBytes = std::min(shape.bytesPerLine(), from.bytesPerLine());
    for (int row = device.first; row < device.end; ++row) {
        std::memcpy(bits + row * shape.bytesPerLine(), from.constScanLine(row),
                    static_cast<std::size_t>(rowBytes));
    }
}

void PaintWithinRows(uchar* bits, const QImage& shape, const QImage& under, const QRect& rows,
                     double dpiX, double dpiY,
                     const std::function<void(DrawingSurface&, const DeviceRect&)>& draw) {
    if (!under.isNull()) CopyDeviceRows(bits, shape, under, rows);
    QImage view = SharedPixels(bits, shape);
    QPainter painter(&view);
    painter.setClipRect(rows);
    PainterSurface surface(painter, dpiX, dpiY);
    draw(surface, {rows.left(), rows.top(), rows.right() + 1, rows.bottom() + 1});
}
