// The base of the scene (what RenderSceneBase draws) painted beside the window: worker
// threads paint it in horizontal bands, nearest a chosen row first, while the window
// goes on showing what it has. The window's thread looks in now and then, takes the
// bands finished since it last looked, and keeps the picture once every band is done.
//
// Each band is painted by a painter clipped to its rows, in a pass of its own over the
// one document; a clip on whole device rows gives the pixels one painter would, so the
// finished picture is exactly the straight pass's base.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "core/document/document.h"
#include "core/document/geometry.h"
#include "core/symmetry/drawing_surface.h"

class BaseRebuild {
  public:
    // Sets up painting the base of `drawing` for `target` at `dpiX` x `dpiY` into a new
    // image of `pixelSize` device pixels at `ratio`, bands nearest `focusRow` (logical)
    // first; Start sets it going. `owned`, when not null, is `drawing` itself, handed over: it
    // is freed once no worker reads it, before the workers are done. Without it the caller
    // keeps `drawing` unchanged until Wait returns. `besideWindow` leaves a core to the
    // window's thread when there are more than two, and lowers the workers' priority below it
    // (both as CurrentPaintTuning says).
    // `under`, when not null, is a picture of `pixelSize` at `ratio` that the finished strokes
    // of `drawing` go over: each band starts from its rows, and no background or guide is
    // drawn. The workers only read it (it is shared, not copied).
    BaseRebuild(const Document& drawing, Document* owned, QSize pixelSize, double ratio,
                const DeviceRect& target, double dpiX, double dpiY, int focusRow, bool besideWindow,
                QImage under = QImage());
    // Cancels and waits for the workers; frees `owned` if they never started.
    ~BaseRebuild();
    // Starts the workers; a second call does nothing. The window's thread may first paint
    // its frame, so that the workers do not compete with it for the cores and for new pages.
    // When no thread can be had, every band is painted before it returns.
    void Start();
    BaseRebuild(const BaseRebuild&) = delete;
    BaseRebuild& operator=(const BaseRebuild&) = delete;

    // Over `under`, paints only the fixed part (what a frame that follows the pen draws its
    // tails over) of the first finished stroke of `drawing`, a stroke under way as
    // CopyStrokeUnderWay copies it, instead of all its finished strokes. Before Start.
    void PaintFixedPartOnly() { fixedPartOnly = true; }

    // No band starts after this; the band under way ends as soon as its pass can.
    void Cancel();
    // As Cancel; then the workers set the rows of the bands never started (Linux), to no
    // pixel in particular and at the lowest priority, so that the picture's memory is freed
    // with its pages in for the next picture of its size (NewPicture keeps it). For a
    // picture given up where the next one of its size is the window thread's.
    void CancelKeepingPages();
    // Returns once no worker runs (and `owned` has been freed).
    void Wait();
    // Whether a worker still runs; false once every band is done or the work cancelled.
    bool Running() const { return runningWorkers.load(std::memory_order_acquire) > 0; }

    // The logical rows of the bands finished since the last call, appended to `rows`.
    // Window's thread only.
    void TakeFinishedBands(std::vector<QRect>& rows);
    // Whether every band is painted (after the workers' last write).
    bool Complete() const {
        return finishedCount.load(std::memory_order_acquire) == static_cast<int>(bands.size());
    }
    // Finished bands out of all, 0 to 1.
    double Progress() const;
    // Milliseconds since the work started.
    int64_t ElapsedMs() const { return clock.elapsed(); }
    // The picture; rows of a band may be read once the band has been taken as finished,
    // and all of it once Complete.
    const QImage& Image() const { return image; }
    QImage TakeImage() { return std::move(image); }

  private:
    const Document& document;
    Document* ownedDocument;
    QImage image;
    uchar* bits;   // the image's pixels, detached before any worker starts
    QImage under;  // null, or the picture the strokes go over; read only
    DeviceRect target;
    double dpiX;
    double dpiY;
    int niceLevel;  // of the workers
    bool fixedPartOnly = false;
    int workerCount;           // how many Start runs
    bool started = false;      // window's thread
    std::vector<QRect> bands;  // logical rows, in the order they are painted
    std::unique_ptr<std::atomic<bool>[]> bandDone;
    std::atomic<int> nextBand{0};
    std::atomic<int> finishedCount{0};
    std::atomic<int> runningWorkers{0};
    std::atomic<bool> stop{false};
    std::atomic<bool> keepPages{false};  // cancelled keeping pages; set before `stop`
    std::atomic<bool> dropped{false};    // being destroyed: given up rows are left as they are
    std::vector<bool> bandTaken;         // window's thread: which bands TakeFinishedBands gave
    // The workers still running, shared with their tasks: a worker's last step, the count
    // going down, never outlives the count.
    struct Workers {
        std::mutex mutex;
        std::condition_variable allGone;
        int running = 0;  // under `mutex`
    };
    std::shared_ptr<Workers> workers = std::make_shared<Workers>();
    QElapsedTimer clock;

    void Work();
    void TouchBandsNotStarted();
    void PaintBand(const QRect& rows);
    void WorkerLeaves();
};

// PaintSceneBase: the base of the scene into `image` (its size and pixel ratio kept),
// painted by the workers at once and waited for; `document` is only read.
void PaintSceneBase(QImage& image, const DeviceRect& target, const Document& document, double dpiX,
                    double dpiY);
