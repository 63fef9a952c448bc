/*
 * Keeps pictures together with the revision numbers that date them, so that whether one still fits
 * the drawing is settled by comparing numbers, not pixels. The two FactFor methods make that
 * comparison for the base and the fixed part; the settling layer compares revisions itself as it
 * takes or drops pictures. A band job carries its own revisions beside the picture's, and they
 * replace the picture's once its image is taken. Unwanted jobs pass to RetiredJobs, which owns
 * them until their workers end. The Check methods assert that state, picture and job agree, so a
 * change to one must bring the others along.
 */
#include "gui/output/kept_layers.h"

#include <QWidget>
#include <algorithm>
#include <utility>

#include "gui/platform/painter_surface.h"

PictureTarget PictureTargetOf(const QWidget& widget, const Document& document,
                              const ViewTransform& view) {
    const double dpiX = widget.logicalDpiX();
    const double dpiY = widget.logicalDpiY();
    const double ratio = widget.devicePixelRatioF();
    // The values fill PictureTarget by position: width and height, or the three doubles, would
    // swap without a compiler error.
    return {&document, widget.width(), widget.height(), dpiX, dpiY, ratio, view, SmoothLines()};
}

QSize PixelsOf(const PictureTarget& target) {
    // QSize rounds each side to the nearest whole pixel: 101 x 50 at a ratio of 1.25 gives 126 x
    // 63.
    return QSize(target.width, target.height) * target.ratio;
}

StrokeEnd EndOf(const Stroke& stroke) {
    // The stroke must have a point, since lastPoint is read directly.
    return {&stroke, stroke.lastPoint->x, stroke.lastPoint->y};
}

void RetiredJobs::Retire(std::unique_ptr<BandWorkers> job, bool keepPages) {
    // Null is accepted so that a layer can hand over its job without first asking whether it has
    // one.
    if (job == nullptr) return;
    if (keepPages) {
        job->CancelKeepingPages();
    } else {
        job->Cancel();
    }
    // A cancelled job may still have workers running, and destroying it would wait for them, so it
    // is held here until FreeEnded finds it idle.
    jobs.push_back(std::move(job));
}

void RetiredJobs::FreeEnded() {
    std::erase_if(jobs, [](const std::unique_ptr<BandWorkers>& job) { return !job->Running(); });
}

FinishedFact BaseLayer::FactFor(const Document& document) const {
    if (document.finishedRevision == finished) return FinishedFact::Same;
    const FinishedChange& change = document.finishedChange;
    // With the picture at 7, a stroke's end recorded as from 7 needs just that stroke drawn over
    // it. Were the change from 8, the picture would have missed a step, and the answer falls
    // through to Other.
    if (change.step == FinishedStep::StrokeEnded && change.from == finished)
        return FinishedFact::EndedOntoBase;
    if (change.step == FinishedStep::StrokeReopened && !earlier.isNull() &&
        change.from == earlierFinished) {
        return FinishedFact::ReopenedToEarlier;
    }
    return FinishedFact::Other;
}

void BaseLayer::KeepEarlier(const QImage& fixedOverIt) {
    // QImage shares pixels on copying, so this is cheap; whichever of the two is painted into
    // first gets pixels of its own.
    earlier = picture;
    earlierFinished = finished;
    earlierFixed = fixedOverIt;
}

void BaseLayer::RetireJob(RetiredJobs& retired) {
    retired.Retire(std::move(job));
}

void BaseLayer::FreeEndedStrokes() {
    for (Stroke* ended : endedSinceCopy)
        FreeStroke(ended);
    // The counted copies have just been given up; pointers left in the list would be freed again
    // by the next call.
    endedSinceCopy.clear();
}

void BaseLayer::JobDone() {
    // The job's image is not fetched here: picture must already hold every band, with the ended
    // strokes over them, before this is called.
    job.reset();
    FreeEndedStrokes();
    state = BaseState::Exact;
}

void BaseLayer::Check() const {
    const bool hasJob = state != BaseState::Empty && state != BaseState::Exact;
    Q_ASSERT(hasJob == (job != nullptr));
    Q_ASSERT(hasJob || endedSinceCopy.empty());
    Q_ASSERT(state == BaseState::Empty || target.document != nullptr);
    // The stroke just ended is drawn over the picture without it.
    Q_ASSERT((state != BaseState::AddingEnded && state != BaseState::EndingBeside) ||
             !earlier.isNull());
    Q_ASSERT(!earlier.isNull() || earlierFixed.isNull());
    (void)hasJob;
}

FixedFact FixedLayer::FactFor(const Document& document, const FinishedChange* ended) const {
    if (state == FixedState::None) return FixedFact::None;
    const bool fromJob = state == FixedState::KeptAndNext;
    const uint64_t newest = NewestPlaced();
    // For a stroke that has ended, the picture must date from the placed revision the change
    // started from; the document's present one is not consulted.
    if (ended != nullptr)
        return newest == ended->placedFrom ? FixedFact::AsEnded : FixedFact::Stale;
    if (newest == document.placedRevision) return FixedFact::Current;
    // One placed change that added a point to the same stroke: a click.
    const Stroke* last = LastStroke(document);
    // A picture of 4 points at revision 20 is one click behind when the document is at 21 and the
    // same stroke has 5; with still 4 points it is stale. Comparing the pointers first also keeps
    // a null last stroke from being read, as the kept stroke is not null in these states.
    if (newest + 1 == document.placedRevision && last == stroke &&
        CountPoints(*last) == (fromJob ? jobCount : count) + 1) {
        return FixedFact::OneClickBehind;
    }
    return FixedFact::Stale;
}

void FixedLayer::Keep(QImage image, const Document& document) {
    picture = std::move(image);
    placed = document.placedRevision;
    stroke = LastStroke(document);
    // The document must have a stroke under way. No job may be held either, as Kept with a job
    // breaks Check.
    count = CountPoints(*stroke);
    state = picture.isNull() ? FixedState::None : FixedState::Kept;
}

void FixedLayer::KeepNext(std::unique_ptr<BandWorkers> next, const Document& document) {
    // The older picture and its own revision and count stay, to fall back on if the job is given
    // up or does not finish.
    job = std::move(next);
    jobPlaced = document.placedRevision;
    jobCount = CountPoints(*LastStroke(document));
    state = FixedState::KeptAndNext;
}

bool FixedLayer::TakeJob() {
    job->Start();
    job->Wait();
    const bool complete = job->Complete();
    // Picture, revision and count change together, or FactFor would judge the new picture by the
    // old numbers.
    if (complete) {
        picture = job->TakeImage();
        placed = jobPlaced;
        count = jobCount;
    }
    job.reset();
    state = picture.isNull() ? FixedState::None : FixedState::Kept;
    return complete;
}

void FixedLayer::GiveUpJob(RetiredJobs& retired) {
    retired.Retire(std::move(job));
    state = picture.isNull() ? FixedState::None : FixedState::Kept;
}

void FixedLayer::Forget(RetiredJobs& retired) {
    retired.Retire(std::move(job));
    picture = QImage();
    // The old stroke, revision and count stay behind; FactFor returns on None before reading them.
    state = FixedState::None;
}

void FixedLayer::Check() const {
    Q_ASSERT((state == FixedState::KeptAndNext) == (job != nullptr));
    Q_ASSERT((state == FixedState::None) == picture.isNull());
    Q_ASSERT(state != FixedState::KeptAndNext || jobPlaced > placed);
    Q_ASSERT(state == FixedState::None || stroke != nullptr);
}

void SettleLayer::Start(std::unique_ptr<BandWorkers> painting, const Document& document,
                        RetiredJobs& retired, bool keepPicture) {
    // Retired before the new job is assigned, since the assignment would otherwise destroy the old
    // one on the spot and wait for its workers.
    retired.Retire(std::move(job));
    if (!keepPicture) picture = QImage();
    job = std::move(painting);
    // The revisions are noted at the start because the document may move on while the job paints.
    jobRevision = document.revision;
    jobFinished = document.finishedRevision;
    state = SettleState::Painting;
}

void SettleLayer::Settle(QImage exact, const Document& document, RetiredJobs& retired) {
    // Must come first: it clears the picture and state that the next lines set.
    Forget(retired);
    picture = std::move(exact);
    revision = document.revision;
    finished = document.finishedRevision;
    state = SettleState::Settled;
}

bool SettleLayer::TakeIfDone(uint64_t now) {
    if (state != SettleState::Painting || !job->Complete()) return false;
    picture = job->TakeImage();
    revision = jobRevision;
    finished = jobFinished;
    job.reset();
    state = picture.isNull() ? SettleState::None : SettleState::Settled;
    // A job for revision 12 that ends when the document is at 13 is still settled, but the answer
    // is false; ShowsStroke may yet accept its picture.
    return revision == now;
}

void SettleLayer::KeepOnly(const Document& document, bool sameStroke, bool keepPages,
                           RetiredJobs& retired) {
    // With the document at revision 31 over finished 6, a picture of 30 over 6 survives only with
    // sameStroke; one of 30 over 5 goes either way.
    const auto kept = [&](uint64_t ofRevision, uint64_t ofFinished) {
        return ofRevision == document.revision ||
               (sameStroke && ofFinished == document.finishedRevision);
    };
    if (job != nullptr && !kept(jobRevision, jobFinished)) {
        retired.Retire(std::move(job), keepPages);
    }
    if (!picture.isNull() && !kept(revision, finished)) picture = QImage();
    // Job and picture are judged separately, so the state is worked out afresh from what is left;
    // a retired job is null by now.
    if (job != nullptr) {
        state = SettleState::Painting;
    } else {
        state = picture.isNull() ? SettleState::None : SettleState::Settled;
    }
}

void SettleLayer::Forget(RetiredJobs& retired, bool keepPages) {
    retired.Retire(std::move(job), keepPages);
    picture = QImage();
    state = SettleState::None;
}

void SettleLayer::Check() const {
    Q_ASSERT((state == SettleState::Painting) == (job != nullptr));
    Q_ASSERT(state != SettleState::Settled || !picture.isNull());
    Q_ASSERT(state != SettleState::None || picture.isNull());
    // A picture kept while the job paints is an earlier one.
    Q_ASSERT(state != SettleState::Painting || picture.isNull() || revision < jobRevision);
}
