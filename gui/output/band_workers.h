// Pictures painted beside the window: worker threads paint a picture in horizontal bands,
// nearest a chosen row first, while the window goes on showing what it has. Each finished
// band is told to the window's thread (the job's `bandDone`), which takes the bands
// finished since, and keeps the picture once every band is done.
//
// Each band is painted by a painter clipped to its rows, in a pass of its own over the
// one document; a clip on whole device rows gives the pixels one painter would, so the
// finished picture is exactly the straight pass's.
//
// | kind            | under                      | paints over it                            |
// |-----------------|----------------------------|-------------------------------------------|
// | WholeBase       | none: the background first | the guide and every finished stroke       |
// | ClearBase       | none: clear pixels first   | the guide and every finished stroke       |
// | StrokesOver     | a picture of the strokes   | the finished strokes of `over` (a copy     |
// |                 | before them                | from one stroke on, or a stroke under way) |
// | FixedPartOver   | the base                   | the fixed part of the first stroke of      |
// |                 |                            | `over` (a stroke under way, copied)        |
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <QSize>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "core/document/device_mapping.h"
#include "core/document/document.h"
#include "core/document/geometry.h"
#include "gui/platform/shared_inks.h"

// What a job paints; see the table above.
enum class BesideKind { WholeBase, ClearBase, StrokesOver, FixedPartOver };

// The picture a job paints: `pixels` device pixels at `ratio`, the scene laid out for
// `rect` at `dpiX` x `dpiY` seen through `view`.
struct JobTarget {
    QSize pixels;
    double ratio = 1.0;
    DeviceRect rect{};
    double dpiX = 0.0;
    double dpiY = 0.0;
    ViewTransform view{};
};

// The drawing a job paints: a copy handed over to it (freed once no worker reads it,
// before the workers are done), or a drawing its caller keeps unchanged until the job has
// been waited for.
using JobDrawing = std::unique_ptr<const Document, void (*)(const Document*)>;
JobDrawing HandedOver(Document* copy);
JobDrawing Borrowed(const Document& drawing);

struct BesideJob {
    BesideKind kind = BesideKind::WholeBase;
    JobTarget target;
    // WholeBase: null. Otherwise a picture shaped as the target that each band starts
    // from; the workers only read it (it is shared, not copied).
    QImage under;
    JobDrawing over{nullptr, nullptr};
    int focusRow = 0;  // logical row painted first
    // Beside the window: a core left to the window's thread when there are more than two,
    // the workers' priority below it (both as CurrentPaintTuning says). Otherwise the caller
    // waits for the picture: every core, at the window's priority.
    bool besideWindow = true;
};

class BandWorkers {
  public:
    // Sets up `job` into a new picture; Start sets it going. `bandDone`, unless empty, is
    // called on a worker thread whenever a band is finished and once the last worker has
    // left; it must not block.
    explicit BandWorkers(BesideJob job, std::function<void()> bandDone = {});
    // Cancels and waits for the workers; frees a drawing handed over if they never started.
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    // Starts the workers; a second call does nothing. The window's thread may first paint
    // its frame, so that the workers do not compete with it for the cores and for new pages.
    // When no thread can be had, every band is painted before it returns.
    void Start();

    // No band starts after this; the band under way ends as soon as its pass can.
    void Cancel();
    // As Cancel; then the workers set the rows of the bands never started (Linux), to no
    // pixel in particular and at the lowest priority, so that the picture's memory is freed
    // with its pages in for the next picture of its size (NewPicture keeps it). For a
    // picture given up where the next one of its size is the window thread's.
    void CancelKeepingPages();
    // Returns once no worker runs (and a drawing handed over has been freed).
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
    // The picture; rows of a band may be read once the band has been taken as finished,
    // and all of it once Complete.
    const QImage& Image() const { return image; }
    QImage TakeImage() { return std::move(image); }

  private:
    BesideKind kind;
    JobDrawing over;
    QImage image;
    uchar* bits;   // the image's pixels, detached before any worker starts
    QImage under;  // read only
    JobTarget target;
    std::function<void()> bandDone;
    int niceLevel;             // of the workers
    int workerCount;           // how many Start runs
    bool started = false;      // window's thread
    std::vector<QRect> bands;  // logical rows, in the order they are painted
    std::unique_ptr<std::atomic<bool>[]> bandFinished;
    std::atomic<int> nextBand{0};
    std::atomic<int> finishedCount{0};
    std::atomic<int> runningWorkers{0};
    std::atomic<bool> stop{false};
    std::atomic<bool> keepPages{false};
    SharedInks inks;  // every band's surface makes each stroke's coverage once, for all  //
                      // cancelled keeping pages; set before `stop`
    std::atomic<bool> dropped{false};  // being destroyed: given up rows are left as they are
    std::vector<bool> bandTaken;       // window's thread: which bands TakeFinishedBands gave
    // The workers still running, shared with their tasks: a worker's last step, the count
    // going down, never outlives the count.
    struct Workers {
        std::mutex mutex;
        std::condition_variable allGone;
        int running = 0;  // under `mutex`
    };
    std::shared_ptr<Workers> workers = std::make_shared<Workers>();

    void Work();
    void TouchBandsNotStarted();
    void PaintBand(const QRect& rows);
    void WorkerLeaves();
};

// PaintSceneBase: the base of the scene into `image` (its size and pixel ratio kept),
// painted by the workers at once and waited for; `document` is only read. `kind` is
// WholeBase, or ClearBase for a picture with transparent pixels (premultiplied) and no
// background.
void PaintSceneBase(QImage& image, const DeviceRect& target, const Document& document, double dpiX,
                    double dpiY, const ViewTransform& view = TrueScaleView,
                    BesideKind kind = BesideKind::WholeBase);
