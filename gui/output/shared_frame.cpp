/*
 * Paints a picture by cutting its logical rows into bands and running one paint function on the
 * bands across several threads. ShareRows does the cutting and takes the pixel pointer once; the
 * functions that copy, relay or paint a stroke hand it a lambda for one band. FrameShared asks the
 * same ThreadsFor that sets the split, so its answer agrees with what ShareRows then plans. A
 * window budget, when given, is shared by all the bands of a frame.
 */
#include "gui/output/shared_frame.h"

#include <QPainter>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "gui/output/window_budget.h"
#include "gui/platform/kept_threads.h"
#include "gui/platform/paint_tuning.h"
#include "gui/platform/picture_memory.h"
#include "gui/platform/pixel_rows.h"

namespace {

// A share smaller than this is not worth a thread's hand-over.
constexpr int MinimumRowsPerThread = 64;

// The logical rows of a picture of `deviceRows` at `ratio`.
int LogicalHeightOf(int deviceRows, double ratio) {
    // Rounded down, but at least 1: 1001 device rows at ratio 1.5 give 667.
    return std::max(static_cast<int>(std::floor(deviceRows / ratio)), 1);
}

int LogicalHeightOf(const QImage& pixels) {
    return LogicalHeightOf(pixels.height(), pixels.devicePixelRatio());
}

// With 8 threads wanted, 1000 rows give 15 shares' worth and so 8 threads, 200 rows give 3, and 50
// rows give 0, raised to 1.
int ThreadsFor(int height) {
    // Each thread visits again the copies that straddle its rows, yet the frame keeps
    // getting shorter: at 3840x2160 a frame that followed the pen took 15.6 ms on 4 threads,
    // 10.3 on 8 and 6.8 on 12 of a 15-core machine.
    const int chosen = CurrentPaintTuning().frameThreads;
    const int wanted =
        std::min(MaxSharingThreads, chosen > 0 ? chosen : QThread::idealThreadCount());
    // The inner max keeps the upper bound from falling below 1, which std::clamp does not allow.
    return std::clamp(height / MinimumRowsPerThread, 1, std::max(wanted, 1));
}

// One thread's share: its rows of `under` (unless null), then the part clipped to them,
// within `budget` unless it is null.
void PaintRows(uchar* bits, const QImage& shape, const QImage& under, const QRect& rows,
               const DeviceRect& target, const Document& document, const Stroke& stroke,
               TopPart part, double dpiX, double dpiY, const ViewTransform& view,
               WindowBudget* budget) {
    PaintWithinRows(
        bits, shape, under, rows, dpiX, dpiY, [&](DrawingSurface& surface, const DeviceRect& band) {
            RenderPass pass{};
            pass.view = view;
            if (budget == nullptr) {
                RenderSceneStrokePartRows(surface, target, band, document, stroke, pass, part);
                return;
            }
            // Made inside the share, on the thread that paints it, because its constructor reads
            // that thread's own clock.
            BudgetedSurface budgeted(surface, *budget);
            // The surface alone would only refuse each draw; the flag lets the pass itself end
            // early.
            pass.stop = budget->StopFlag();
            RenderSceneStrokePartRows(budgeted, target, band, document, stroke, pass, part);
        });
}

}  // namespace

void ShareRows(QImage& frame, const std::function<void(uchar*, const QRect&)>& paint) {
    uchar* const bits = frame.bits();
    const double ratio = frame.devicePixelRatio();
    // Rounded up, unlike the height, so that a partial last column is still covered: 1001 pixels
    // at ratio 1.5 give 668.
    const int width = static_cast<int>(std::ceil(frame.width() / ratio));
    const int height = LogicalHeightOf(frame);
    const int threads = ThreadsFor(height);
    // The band height is rounded up: 1001 rows on 8 threads ask for 126, since 125 would leave a
    // row over for a ninth band.
    const std::vector<QRect> bands =
        BandsNear(width, height, ratio, (height + threads - 1) / threads, 0);
    // The lambda refers to locals of this function, so RunShares must not return before the last
    // share has ended.
    RunShares(static_cast<int>(bands.size()), [&](int share) { paint(bits, bands[share]); });
}

bool FrameShared(const QImage& picture) {
    return ThreadsFor(LogicalHeightOf(picture)) > 1;
}

bool FrameShared(QSize pixels, double ratio) {
    return ThreadsFor(LogicalHeightOf(pixels.height(), ratio)) > 1;
}

bool PaintPartShared(QImage& frame, const QImage& under, const DeviceRect& target,
                     const Document& document, const Stroke& stroke, TopPart part, double dpiX,
                     double dpiY, const ViewTransform& view, WindowBudget* budget) {
    QImage none;
    return PaintPartSharedShown(frame, under, none, target, document, stroke, part, dpiX, dpiY,
                                view, budget);
}

bool PaintPartSharedShown(QImage& frame, const QImage& under, QImage& window,
                          const DeviceRect& target, const Document& document, const Stroke& stroke,
                          TopPart part, double dpiX, double dpiY, const ViewTransform& view,
                          WindowBudget* budget) {
    if (!under.isNull()) {
        if (frame.size() != under.size() || frame.format() != under.format()) {
            // Replaced only when the shape differs, so successive frames reuse their pixels; the
            // old content does not matter, as each share lays down its rows of `under` first.
            frame = NewPicture(under.size(), under.format());
        }
        // Must come before ShareRows, which divides by this ratio to find the logical rows.
        frame.setDevicePixelRatio(under.devicePixelRatio());
    }
    // Taken once on this thread, since bits() may detach the image, which must not happen inside
    // the shares.
    uchar* const windowBits = window.isNull() ? nullptr : window.bits();
    ShareRows(frame, [&](uchar* bits, const QRect& rows) {
        PaintRows(bits, frame, under, rows, target, document, stroke, part, dpiX, dpiY, view,
                  budget);
        // Done even when the budget has run out, so after a false return the window may hold
        // unfinished rows.
        if (windowBits != nullptr) CopyDeviceRows(windowBits, window, frame, rows);
    });
    return budget == nullptr || !budget->Spent();
}

void CopyPictureShared(QImage& frame, const QImage& picture) {
    // `frame` is not reshaped here, so it must already match `picture`.
    ShareRows(frame,
              [&](uchar* bits, const QRect& rows) { CopyDeviceRows(bits, frame, picture, rows); });
}

void RelayPictureShared(QImage& frame, QRgb background, const QImage& from, QPoint offset) {
    if (frame.isNull()) return;  // no memory for it
    ShareRows(frame, [&](uchar* bits, const QRect& rows) {
        FillDeviceRows(bits, frame, background, rows);
        if (from.isNull()) return;
        // Each share has its own image and painter over the common pixels, as one painter cannot
        // serve several threads; the clip keeps `from` inside the share's rows.
        QImage view = SharedPixels(bits, frame);
        QPainter painter(&view);
        painter.setClipRect(rows);
        painter.drawImage(offset, from);
    });
}
