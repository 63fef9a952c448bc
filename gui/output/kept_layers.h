// The pictures the drawing widget keeps between paints, each layer with its own fields
// and state (the table of states is in frame_plan.h): the base, the fixed part of the
// stroke under way, and the exact picture being settled. ScenePicture moves them from
// state to state; each checks its own invariant.
#pragma once

#include <QImage>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/document/device_mapping.h"
#include "core/document/document.h"
#include "gui/output/band_workers.h"
#include "gui/output/frame_plan.h"

class QWidget;

// What a kept picture was drawn for besides the drawing: the document, the widget's
// size and resolution, the view and the look of its lines. (Smooth lines are a choice of
// the window's, not a change of the drawing: a picture of the other look is of another
// target.)
struct PictureTarget {
    const Document* document;
    int width;
    int height;
    double dpiX;
    double dpiY;
    double ratio;        // device pixels per logical pixel
    ViewTransform view;  // how the window looks at the drawing
    bool smooth;         // antialiased lines (SmoothLines when it was drawn)
    bool operator==(const PictureTarget&) const = default;
};

// PictureTargetOf: what `widget` shows `document` at now, through `view`, in the look of
// lines in force.
PictureTarget PictureTargetOf(const QWidget& widget, const Document& document,
                              const ViewTransform& view = TrueScaleView);

// The device pixels of a picture of the whole target.
QSize PixelsOf(const PictureTarget& target);

// A stroke and where its last point lies: a picture made of it is still good while both
// are as they were, its other points being counted by the placed revision.
struct StrokeEnd {
    const Stroke* stroke = nullptr;
    double x = 0.0;
    double y = 0.0;
    bool operator==(const StrokeEnd&) const = default;
};
StrokeEnd EndOf(const Stroke& stroke);

// Jobs given up whose workers have not ended yet; each is freed once they have.
class RetiredJobs {
  public:
    // Cancels `job` (unless null), keeping its pages where asked (BandWorkers).
    void Retire(std::unique_ptr<BandWorkers> job, bool keepPages = false);
    // Frees the jobs whose workers have ended.
    void FreeEnded();
    // Waits for every worker, then frees every job.
    void FreeAll() { jobs.clear(); }

  private:
    std::vector<std::unique_ptr<BandWorkers>> jobs;
};

// The base: background, guide and every finished stroke.
struct BaseLayer {
    BaseState state = BaseState::Empty;
    // Exact: the base of the drawing at `finished` for `target`. With a job: laid out for
    // `target`, exact once every band is in.
    QImage picture;
    PictureTarget target{};
    uint64_t finished = 0;  // the document's finishedRevision the picture shows
    std::unique_ptr<BandWorkers> job;
    // With a job: the strokes ended since its copy was taken (counted copies, oldest
    // first), which go over every band it hands in.
    std::vector<Stroke*> endedSinceCopy;
    // The stroke last ended onto the picture, as it ended: an Undo that reopens it with the
    // pen still there makes the very picture the base holds.
    StrokeEnd lastEnded;
    // The base as it was before the stroke last ended, for an Undo that reopens it (null
    // when none is kept), and the fixed part of that stroke over it (or null).
    QImage earlier;
    uint64_t earlierFinished = 0;
    QImage earlierFixed;

    // How the drawing's finished strokes stand against the picture's.
    FinishedFact FactFor(const Document& document) const;
    // Keeps the picture as the earlier one, with `fixedOverIt`.
    void KeepEarlier(const QImage& fixedOverIt);
    // Cancels the job; the state is then the caller's to set.
    void RetireJob(RetiredJobs& retired);
    void FreeEndedStrokes();
    // A job is done: the picture is exact.
    void JobDone();
    // The invariant of the state (debug builds).
    void Check() const;
};

// The base with the fixed part of the stroke under way: a frame that follows the pen
// draws only the tails over it.
struct FixedLayer {
    FixedState state = FixedState::None;
    // Kept: the picture for `stroke` with `count` points at the placed revision `placed`.
    QImage picture;
    uint64_t placed = 0;
    const Stroke* stroke = nullptr;
    int32_t count = 0;
    // KeptAndNext: the job that paints the picture of the same stroke with `jobCount`
    // points at `jobPlaced`, the click since.
    std::unique_ptr<BandWorkers> job;
    uint64_t jobPlaced = 0;
    int32_t jobCount = 0;
    // The fixed picture with the tails over it, where they cannot be painted into the
    // window's own pixels; kept for its memory, whatever the state.
    QImage tailsFrame;

    // The newest fixed picture (the job's, when there is one) against the drawing;
    // `ended` is the change that ended a stroke onto the base, or null.
    FixedFact FactFor(const Document& document, const FinishedChange* ended) const;
    // The placed revision of the newest fixed picture.
    uint64_t NewestPlaced() const { return state == FixedState::KeptAndNext ? jobPlaced : placed; }
    // Kept: `image` is the picture of the stroke under way in `document` as it is now.
    void Keep(QImage image, const Document& document);
    // KeptAndNext: `next` paints the picture of the stroke under way in `document` now.
    void KeepNext(std::unique_ptr<BandWorkers> next, const Document& document);
    // KeptAndNext -> Kept with the job's picture, waited for. False, the picture kept as it
    // was, when the job did not finish.
    bool TakeJob();
    void GiveUpJob(RetiredJobs& retired);
    // -> None.
    void Forget(RetiredJobs& retired);
    void Check() const;
};

// The exact picture of the stroke under way (the base with it drawn whole), painted beside
// the window when a paint shows the tails over the fixed picture, or finds the stroke dear.
struct SettleLayer {
    SettleState state = SettleState::None;
    // Painting: the job, for the document's revision `jobRevision` and finished revision
    // `jobFinished`.
    std::unique_ptr<BandWorkers> job;
    uint64_t jobRevision = 0;
    uint64_t jobFinished = 0;
    // Settled, or kept while Painting for a dear stroke: the exact picture of `revision`
    // (and of the finished revision `finished`).
    QImage picture;
    uint64_t revision = 0;
    uint64_t finished = 0;

    bool SettledFor(uint64_t now) const { return !picture.isNull() && revision == now; }
    // Whether the picture, or the job, is of the stroke under way over the finished strokes
    // of the finished revision `now`, at some point of it (its points, its tracking point
    // or its style as they may have been).
    bool ShowsStroke(uint64_t now) const { return !picture.isNull() && finished == now; }
    bool PaintsStroke(uint64_t now) const { return job != nullptr && jobFinished == now; }
    // -> Painting; the picture is forgotten unless `keepPicture`.
    void Start(std::unique_ptr<BandWorkers> painting, const Document& document,
               RetiredJobs& retired, bool keepPicture = false);
    void Settle(QImage exact, const Document& document, RetiredJobs& retired);
    // Painting and done: Settled with its picture. True when it is of the revision `now`.
    bool TakeIfDone(uint64_t now);
    // Forgets all but what is of `document`'s revision, or with `sameStroke` of its stroke
    // under way at any point of it (ShowsStroke); a job is given up keeping its pages where
    // asked.
    void KeepOnly(const Document& document, bool sameStroke, bool keepPages, RetiredJobs& retired);
    // -> None; a job is given up keeping its pages where asked.
    void Forget(RetiredJobs& retired, bool keepPages = false);
    void Check() const;
};
