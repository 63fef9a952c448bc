#include "gui/output/tails_frame.h"

#include <QPainter>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <system_error>
#include <thread>
#include <vector>

#include "core/render/scene_layers.h"
#include "gui/output/base_rebuild.h"
#include "gui/platform/painter_surface.h"

namespace {

// More threads than this gain little: each visits again the copies that straddle its rows.
constexpr int MaxThreads = 4;
// A share smaller than this is not worth a thread's hand-over.
constexpr int MinimumRowsPerThread = 64;
int threadsChosen = 0;  // 0: one per core

// The logical rows of a picture of `pixels` at its pixel ratio.
int LogicalHeightOf(const QImage& pixels) {
    return std::max(static_cast<int>(std::floor(pixels.height() / pixels.devicePixelRatio())), 1);
}

int ThreadsFor(int height) {
    const int wanted =
        threadsChosen > 0 ? threadsChosen : std::min(MaxThreads, QThread::idealThreadCount());
    return std::clamp(height / MinimumRowsPerThread, 1, std::max(wanted, 1));
}

// One thread's share: its rows of `fixed`, then the tails clipped to them.
void PaintRows(uchar* bits, const QImage& shape, const QImage& fixed, const QRect& rows,
               const DeviceRect& target, const Document& document, const Stroke& stroke,
               double dpiX, double dpiY) {
    CopyDeviceRows(bits, shape, fixed, rows);
    QImage view = SharedPixels(bits, shape);
    QPainter painter(&view);
    painter.setClipRect(rows);
    PainterSurface surface(painter, dpiX, dpiY);
    RenderPass pass{};
    RenderSceneTailRows(surface, target, DeviceRectOf(rows), document, stroke, pass);
}

}  // namespace

bool TailsFrameShared(const QImage& fixed) {
    return ThreadsFor(LogicalHeightOf(fixed)) > 1;
}

void SetTailsFrameThreads(int threads) {
    threadsChosen = std::max(threads, 0);
}

void PaintTailsFrame(QImage& frame, const QImage& fixed, const DeviceRect& target,
                     const Document& document, const Stroke& stroke, double dpiX, double dpiY) {
    if (frame.size() != fixed.size() || frame.format() != fixed.format()) {
        frame = QImage(fixed.size(), fixed.format());
    }
    frame.setDevicePixelRatio(fixed.devicePixelRatio());
    uchar* const bits = frame.bits();  // detached here, before any other thread
    const double ratio = fixed.devicePixelRatio();
    const int width = static_cast<int>(std::ceil(fixed.width() / ratio));
    const int height = LogicalHeightOf(fixed);
    const int threads = ThreadsFor(height);
    const std::vector<QRect> bands =
        BandsNear(width, height, ratio, (height + threads - 1) / threads, 0);
    const auto paint = [&](const QRect& rows) {
        PaintRows(bits, frame, fixed, rows, target, document, stroke, dpiX, dpiY);
    };
    // The other shares go to threads of their own (a thread costs far less than a share);
    // one that cannot be had is painted here.
    std::vector<std::thread> helpers;
    for (std::size_t share = 1; share < bands.size(); ++share) {
        try {
            helpers.emplace_back(paint, bands[share]);
        } catch (const std::system_error&) {
            paint(bands[share]);
        }
    }
    paint(bands.front());
    for (std::thread& helper : helpers)
        helper.join();
}
