#include "gui/output/base_rebuild.h"

#include <QPainter>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "core/render/scene_layers.h"
#include "gui/platform/kept_threads.h"
#include "gui/platform/painter_surface.h"
#include "gui/platform/picture_memory.h"
#include "gui/platform/qt_colour.h"

namespace {

bool twoThreadBase = true;

// Bands per worker. Each band is a pass of its own that skips the copies that cannot
// paint within it, but makes again the outline of every copy it meets: rebuild_bench puts
// eight bands of a 1080-row window at about 1.2 times the work of one pass, two at 1.04.
// Two per worker still show the nearest rows first and let the workers end together.
constexpr int BandsPerWorker = 2;
// The least height of a band, logical rows.
constexpr int MinimumBandRows = 64;
int bandRowsChosen = 0;  // 0: from the height and the workers
// How far a band's edge may move to fall on a whole device row.
constexpr int AlignSearchRows = 8;
// Workers at most; more than the machine's cores only queue.
constexpr int MaxWorkers = 8;
// How much a worker beside the window yields to it (a nice level, Linux only).
constexpr int DefaultBesideWindowNice = 5;
int besideWindowNice = DefaultBesideWindowNice;
constexpr int MaxNice = 19;

// How many workers paint a base: one per core, at least two, as a base drawn by one
// thread takes about twice as long. Beside the window, once there are cores to spare, one
// stays free for its thread, which can otherwise wait for a core whatever the workers'
// priority.
int WorkersFor(bool besideWindow) {
    if (!twoThreadBase) return 1;
    const int cores = std::max(1, QThread::idealThreadCount());
    return std::clamp(besideWindow ? cores - 1 : cores, 2, MaxWorkers);
}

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

void CopyDeviceRows(uchar* bits, const QImage& shape, const QImage& from, const QRect& rows) {
    const DeviceRows device = DeviceRowsOf(shape, rows);
    const qsizetype rowBytes = std::min(shape.bytesPerLine(), from.bytesPerLine());
    for (int row = device.first; row < device.end; ++row) {
        std::memcpy(bits + row * shape.bytesPerLine(), from.constScanLine(row),
                    static_cast<std::size_t>(rowBytes));
    }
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

void SetTwoThreadBase(bool on) {
    twoThreadBase = on;
}

bool TwoThreadBase() {
    return twoThreadBase;
}

void SetBaseBandRows(int rows) {
    bandRowsChosen = std::max(rows, 0);
}

void SetBesideWindowNice(int nice) {
    besideWindowNice = nice < 0 ? DefaultBesideWindowNice : std::min(nice, MaxNice);
}

BaseRebuild::BaseRebuild(const Document& drawing, Document* owned, QSize pixelSize, double ratio,
                         const DeviceRect& rect, double dotsPerInchX, double dotsPerInchY,
                         int focusRow, bool besideWindow, QImage picturedUnder)
    : document(drawing),
      ownedDocument(owned),
      image(NewPicture(pixelSize, QImage::Format_RGB32)),
      under(std::move(picturedUnder)),
      target(rect),
      dpiX(dotsPerInchX),
      dpiY(dotsPerInchY),
      lowPriority(besideWindow) {
    clock.start();
    image.setDevicePixelRatio(ratio);
    bits = image.bits();
    const int width = static_cast<int>(std::ceil(pixelSize.width() / ratio));
    const int height = static_cast<int>(std::floor(pixelSize.height() / ratio));
    workerCount = WorkersFor(besideWindow);
    const int bandCount = BandsPerWorker * std::max(workerCount, 2);
    const int rows = bandRowsChosen > 0
                         ? bandRowsChosen
                         : std::max(MinimumBandRows, (height + bandCount - 1) / bandCount);
    bands = BandsNear(width, std::max(height, 1), ratio, rows, focusRow);
    bandDone = std::make_unique<std::atomic<bool>[]>(bands.size());
    bandTaken.assign(bands.size(), false);
}

void BaseRebuild::Start() {
    if (std::exchange(started, true)) return;
    runningWorkers = workerCount;
    {
        std::lock_guard lock(workers->mutex);
        workers->running = workerCount;
    }
    const int nice = lowPriority ? besideWindowNice : 0;
    for (int i = 0; i < workerCount; ++i) {
        // The task keeps the count it takes down alive past this picture's end.
        if (RunBeside(nice, [this, alive = workers] { Work(); })) continue;
        // No more threads to be had: those started share the bands, or this one paints
        // them all when there is none.
        const bool none = i == 0;
        for (int missing = i + (none ? 1 : 0); missing < workerCount; ++missing)
            WorkerLeaves();
        if (none) Work();
        break;
    }
}

BaseRebuild::~BaseRebuild() {
    Cancel();
    dropped = true;
    Wait();
    if (!started && ownedDocument != nullptr) DestroyDocument(ownedDocument);
}

void BaseRebuild::Cancel() {
    stop = true;
}

void BaseRebuild::CancelKeepingPages() {
    keepPages = true;
    Cancel();
}

void BaseRebuild::Wait() {
    std::unique_lock lock(workers->mutex);
    workers->allGone.wait(lock, [this] { return workers->running == 0; });
}

void BaseRebuild::Work() {
    for (;;) {
        if (stop.load(std::memory_order_relaxed)) break;
        const int band = nextBand.fetch_add(1);
        if (band >= static_cast<int>(bands.size())) break;
        PaintBand(bands[band]);
        if (stop.load(std::memory_order_relaxed)) break;  // the band may be unfinished
        bandDone[band].store(true, std::memory_order_release);
        finishedCount.fetch_add(1, std::memory_order_acq_rel);
    }
#ifdef __linux__
    // Only there is freed picture memory kept for the next picture (NewPicture). The
    // window has just been given something to paint: this yields to it, and to any other
    // thread, on a thread at the lowest priority.
    if (keepPages.load() && RunBeside(MaxNice, [this, alive = workers] {
            TouchBandsNotStarted();
            WorkerLeaves();
        })) {
        return;
    }
#endif
    WorkerLeaves();
}

void BaseRebuild::TouchBandsNotStarted() {
    // The pages of the bands never started are brought in here, beside the window, rather
    // than by the thread that next paints this memory. A band started has set all its rows
    // first. It stops when the picture is dropped, which is then not worth it.
    constexpr QRgb AnyPixel = 0;
    for (int band = nextBand.fetch_add(1);
         band < static_cast<int>(bands.size()) && !dropped.load(std::memory_order_relaxed);
         band = nextBand.fetch_add(1)) {
        FillDeviceRows(bits, image, AnyPixel, bands[band]);
    }
}

void BaseRebuild::WorkerLeaves() {
    // Under the count's lock: Wait, and so the end of this picture, cannot pass before the
    // lock is let go, and then this worker no longer touches the picture.
    std::lock_guard lock(workers->mutex);
    if (--runningWorkers == 0 && ownedDocument != nullptr) {
        // No one reads the copy any more; the window may count its memory at once.
        DestroyDocument(ownedDocument);
        ownedDocument = nullptr;
    }
    if (--workers->running == 0) workers->allGone.notify_all();
}

void BaseRebuild::PaintBand(const QRect& rows) {
    // At a fractional pixel ratio the background's logical rectangle can stop short of the
    // last device row and column; they show the background, not whatever memory held.
    // The band sets its own rows (over a picture, it copies them instead): the new
    // picture's memory is first touched here, beside the window, not by the thread that
    // asked for it. (QImage::fill gives an RGB32 picture the same opaque pixel.)
    if (under.isNull())
        FillDeviceRows(bits, image, ToQColor(document.backgroundColour).rgb(), rows);
    PaintWithinRows(bits, image, under, rows, dpiX, dpiY,
                    [this](DrawingSurface& surface, const DeviceRect& band) {
                        RenderPass pass{};
                        pass.stop = &stop;
                        if (under.isNull()) {
                            RenderSceneBaseRows(surface, target, band, document, pass);
                        } else if (fixedPartOnly) {
                            RenderSceneStrokePartRows(surface, target, band, document,
                                                      *document.strokes, pass, TopPart::Fixed);
                        } else {
                            RenderSceneStrokesRows(surface, target, band, document, pass);
                        }
                    });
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

void BaseRebuild::TakeFinishedBands(std::vector<QRect>& rows) {
    for (std::size_t band = 0; band < bands.size(); ++band) {
        if (bandTaken[band] || !bandDone[band].load(std::memory_order_acquire)) continue;
        bandTaken[band] = true;
        rows.push_back(bands[band]);
    }
}

double BaseRebuild::Progress() const {
    return bands.empty() ? 1.0
                         : static_cast<double>(finishedCount.load(std::memory_order_acquire)) /
                               static_cast<double>(bands.size());
}

void PaintSceneBase(QImage& image, const DeviceRect& target, const Document& document, double dpiX,
                    double dpiY) {
    const double ratio = image.devicePixelRatio();
    const int centreRow = static_cast<int>(image.height() / ratio / 2.0);
    BaseRebuild rebuild(document, nullptr, image.size(), ratio, target, dpiX, dpiY, centreRow,
                        false);
    rebuild.Start();
    rebuild.Wait();
    image = rebuild.TakeImage();
}
