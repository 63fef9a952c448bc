#include "gui/output/band_workers.h"

#include <QThread>
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/render/scene_layers.h"
#include "gui/platform/kept_threads.h"
#include "gui/platform/paint_tuning.h"
#include "gui/platform/picture_memory.h"
#include "gui/platform/pixel_rows.h"
#include "gui/platform/qt_colour.h"

namespace {

// Bands per worker. Each band is a pass of its own that skips the copies that cannot
// paint within it, but makes again the outline of every copy it meets: rebuild_bench puts
// eight bands of a 1080-row window at about 1.2 times the work of one pass, two at 1.04.
// Two per worker still show the nearest rows first and let the workers end together.
constexpr int BandsPerWorker = 2;
// The least height of a band, logical rows.
constexpr int MinimumBandRows = 64;
// Workers at most; more than the machine's cores only queue.
constexpr int MaxWorkers = 8;
constexpr int MaxNice = 19;

// How many workers paint a base: one per core, at least two, as a base drawn by one
// thread takes about twice as long. Beside the window, once there are cores to spare, one
// stays free for its thread, which can otherwise wait for a core whatever the workers'
// priority.
int WorkersFor(const PaintTuning& tuning, bool besideWindow) {
    if (tuning.besideWorkers > 0) return std::min(tuning.besideWorkers, MaxWorkers);
    const int cores = std::max(1, QThread::idealThreadCount());
    return std::clamp(besideWindow ? cores - 1 : cores, 2, MaxWorkers);
}

void DestroyHandedOver(const Document* copy) {
    DestroyDocument(const_cast<Document*>(copy));
}

void KeepBorrowed(const Document*) {}

}  // namespace

JobDrawing HandedOver(Document* copy) {
    return {copy, DestroyHandedOver};
}

JobDrawing Borrowed(const Document& drawing) {
    return {&drawing, KeepBorrowed};
}

BandWorkers::BandWorkers(BesideJob job, std::function<void()> whenBandDone)
    : kind(job.kind),
      over(std::move(job.over)),
      image(NewPicture(job.target.pixels, kind == BesideKind::ClearBase
                                              ? QImage::Format_ARGB32_Premultiplied
                                              : QImage::Format_RGB32)),
      under(std::move(job.under)),
      target(job.target),
      bandDone(std::move(whenBandDone)) {
    const double ratio = target.ratio;
    image.setDevicePixelRatio(ratio);
    bits = image.bits();
    const int width = static_cast<int>(std::ceil(target.pixels.width() / ratio));
    const int height = static_cast<int>(std::floor(target.pixels.height() / ratio));
    const PaintTuning tuning = CurrentPaintTuning();
    workerCount = WorkersFor(tuning, job.besideWindow);
    niceLevel = job.besideWindow ? std::clamp(tuning.besideNice, 0, MaxNice) : 0;
    const int bandCount = BandsPerWorker * std::max(workerCount, 2);
    const int rows = tuning.bandRows > 0
                         ? tuning.bandRows
                         : std::max(MinimumBandRows, (height + bandCount - 1) / bandCount);
    bands = BandsNear(width, std::max(height, 1), ratio, rows, job.focusRow);
    bandFinished = std::make_unique<std::atomic<bool>[]>(bands.size());
    bandTaken.assign(bands.size(), false);
}

void BandWorkers::Start() {
    if (std::exchange(started, true)) return;
    runningWorkers = workerCount;
    {
        std::lock_guard lock(workers->mutex);
        workers->running = workerCount;
    }
    for (int i = 0; i < workerCount; ++i) {
        // The task keeps the count it takes down alive past this picture's end.
        if (RunBeside(niceLevel, [this, alive = workers] { Work(); })) continue;
        // No more threads to be had: those started share the bands, or this one paints
        // them all when there is none.
        const bool none = i == 0;
        for (int missing = i + (none ? 1 : 0); missing < workerCount; ++missing)
            WorkerLeaves();
        if (none) Work();
        break;
    }
}

BandWorkers::~BandWorkers() {
    Cancel();
    dropped = true;
    Wait();
}

void BandWorkers::Cancel() {
    stop = true;
}

void BandWorkers::CancelKeepingPages() {
    keepPages = true;
    Cancel();
}

void BandWorkers::Wait() {
    std::unique_lock lock(workers->mutex);
    workers->allGone.wait(lock, [this] { return workers->running == 0; });
}

void BandWorkers::Work() {
    const ScopedSharedInks sharing(&inks);
    for (;;) {
        if (stop.load(std::memory_order_relaxed)) break;
        const int band = nextBand.fetch_add(1);
        if (band >= static_cast<int>(bands.size())) break;
        PaintBand(bands[band]);
        if (stop.load(std::memory_order_relaxed)) break;  // the band may be unfinished
        bandFinished[band].store(true, std::memory_order_release);
        finishedCount.fetch_add(1, std::memory_order_acq_rel);
        if (bandDone) bandDone();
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

void BandWorkers::TouchBandsNotStarted() {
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

void BandWorkers::WorkerLeaves() {
    // Under the count's lock: Wait, and so the end of this picture, cannot pass before the
    // lock is let go, and then this worker no longer touches the picture.
    std::lock_guard lock(workers->mutex);
    if (--runningWorkers == 0) {
        // No one reads a copy handed over any more; the window may count its memory at once,
        // and forget the job.
        over.reset();
        if (bandDone) bandDone();
    }
    if (--workers->running == 0) workers->allGone.notify_all();
}

void BandWorkers::PaintBand(const QRect& rows) {
    // At a fractional pixel ratio the background's logical rectangle can stop short of the
    // last device row and column; they show the background, not whatever memory held.
    // The band sets its own rows (over a picture, it copies them instead): the new
    // picture's memory is first touched here, beside the window, not by the thread that
    // asked for it. (QImage::fill gives an RGB32 picture the same opaque pixel.)
    const Document& drawing = *over;
    constexpr QRgb Clear = 0;  // premultiplied: no colour, no alpha
    if (kind == BesideKind::WholeBase)
        FillDeviceRows(bits, image, ToQColor(drawing.backgroundColour).rgb(), rows);
    if (kind == BesideKind::ClearBase) FillDeviceRows(bits, image, Clear, rows);
    PaintWithinRows(bits, image, under, rows, target.dpiX, target.dpiY,
                    [&](DrawingSurface& surface, const DeviceRect& band) {
                        RenderPass pass{};
                        pass.stop = &stop;
                        pass.view = target.view;
                        switch (kind) {
                            case BesideKind::WholeBase:
                                RenderSceneBaseRows(surface, target.rect, band, drawing, pass);
                                break;
                            case BesideKind::ClearBase:
                                RenderSceneBaseRowsOnClear(surface, target.rect, band, drawing,
                                                           pass);
                                break;
                            case BesideKind::StrokesOver:
                                RenderSceneStrokesRows(surface, target.rect, band, drawing, pass);
                                break;
                            case BesideKind::FixedPartOver:
                                RenderSceneStrokePartRows(surface, target.rect, band, drawing,
                                                          *drawing.strokes, pass, TopPart::Fixed);
                                break;
                        }
                    });
}

void BandWorkers::TakeFinishedBands(std::vector<QRect>& rows) {
    for (std::size_t band = 0; band < bands.size(); ++band) {
        if (bandTaken[band] || !bandFinished[band].load(std::memory_order_acquire)) continue;
        bandTaken[band] = true;
        rows.push_back(bands[band]);
    }
}

double BandWorkers::Progress() const {
    return bands.empty() ? 1.0
                         : static_cast<double>(finishedCount.load(std::memory_order_acquire)) /
                               static_cast<double>(bands.size());
}

void PaintSceneBase(QImage& image, const DeviceRect& target, const Document& document, double dpiX,
                    double dpiY, const ViewTransform& view, BesideKind kind) {
    const double ratio = image.devicePixelRatio();
    BesideJob job;
    job.kind = kind;
    job.target = {image.size(), ratio, target, dpiX, dpiY, view};
    job.over = Borrowed(document);
    job.focusRow = static_cast<int>(image.height() / ratio / 2.0);
    job.besideWindow = false;
    BandWorkers workers(std::move(job));
    workers.Start();
    workers.Wait();
    image = workers.TakeImage();
}
