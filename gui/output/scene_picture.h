// The drawing widget's picture, kept between paints: the coordinator of the kept layers
// (kept_layers.h) and of their jobs beside the window (band_workers.h). Each paint gathers
// what changed into a FrameRequest, asks Plan (frame_plan.h, where the states and the
// transitions are tabled) for a FramePlan, and carries it out.
//
// What a paint shows: the base (background, guide and every finished stroke) with the
// stroke under way over it, which is the very picture a whole pass draws; or, in a frame
// that follows the pen (and in the frames the plan marks with ShowsTails), the tails of
// the stroke under way over a kept picture of its fixed parts. Fixed part and tail, and the
// pieces clicks add to the fixed part, meet where the whole stroke has a join, which the
// painter flattens a little differently: such a frame may differ from the whole pass in
// pixels within 2 px of those junctions (at most two per junction). All tails are drawn
// after all fixed parts, so where copies come in several colours (by symmetry) a tail lies
// over the fixed part of a copy drawn after it: such a frame may also differ inside the ink
// of the tails, where another colour crosses them. The exact picture follows once the pen
// rests, painted beside the window.
//
// With smooth lines, the whole pass fills each copy of the stroke under way as one outline,
// while such a frame blends its parts one over another: where k parts of one copy (the
// fixed part, the pieces clicks added to it, the tail) each cover a pixel in part, by a1 to
// ak, the pixel takes 1 - (1 - a1)...(1 - ak) of the pen's colour instead of their sum
// clamped to full: less, by at most (1 - 1/k)^k of the way, a quarter for two parts (64
// levels of a channel), 8/27 for three (76), never more than 1/e (94), and a level more
// for rounding. Such pixels lie in the ink of the stroke under way, where its parts cross
// or touch. Near a junction (within 4 px: half a pixel of placement and a pixel of
// antialiasing beyond the 2 px) a pixel may differ by any amount, at most three per
// junction; coloured by symmetry, any pixel of a tail's ink may.
//
// A base drawn whole (a new size, the guide, a colour, a file opened, a deeper Undo) is
// painted beside the window from a copy of the finished strokes, so the pen stays live;
// meanwhile the window shows the last base, kept centred on a resize, with each band of the
// new one as it comes in and the strokes ended since the copy was taken drawn over it; past
// half a second a thin line at the top shows how far the work has gone. A newer request
// cancels the older.
#pragma once

#include <QImage>
#include <QTimer>
#include <functional>
#include <vector>

#include "core/document/document.h"
#include "core/document/geometry.h"
#include "gui/output/frame_plan.h"
#include "gui/output/kept_layers.h"
#include "gui/platform/window_thread_call.h"

class QPaintDevice;
class QPainter;
class QWidget;

class ScenePicture {
  public:
    // `repaint` asks the widget for a paint; it is called on the window's thread when a
    // picture painted beside it has more to show.
    explicit ScenePicture(std::function<void()> repaint);
    // Cancels the jobs under way and waits for their workers.
    ~ScenePicture();
    ScenePicture(const ScenePicture&) = delete;
    ScenePicture& operator=(const ScenePicture&) = delete;

    // Paints the whole scene of `document` with `painter`, active on `widget`, seen
    // through `view`.
    void Paint(QPainter& painter, const QWidget& widget, const Document& document,
               const ViewTransform& view = TrueScaleView);

    // The next paint follows a move of the pen and may draw only the tails.
    void PenMoved() { followsPen = true; }

    // The window's pixels were painted over after Paint (handles, a mapped picture): they
    // are no longer a frame of this picture, and nothing is taken from them.
    void WindowPaintedOver() { windowFrame = WindowFrame{}; }
    // The window's pixels within `areas` (`count` rectangles of the widget's logical pixels,
    // such as the lattice's handles cover) are to be painted over after Paint, with
    // `painter`: what the frame shows there is kept and put back before the next paint takes
    // anything from the window's pixels, which so stay a frame of this picture.
    void KeepWindowUnder(const QPainter& painter, const QRect* areas, int32_t count);

    // What the last Paint did, as carried out (a step that found no memory for its copy
    // is the one it did instead).
    const FramePlan& LastPlan() const { return lastPlan; }

    // Whether the base is exactly that of `document` for `now` and nothing is painted
    // beside the window for it: a paint now shows the whole pass's picture, unless it
    // follows the pen.
    bool AtRest(const PictureTarget& now, const Document& document) const;

    // The whole scene of `document` as a straight pass draws it into an image of the
    // target's size at one device pixel per logical pixel: the kept base with the stroke
    // under way drawn over it, the very picture of a whole pass. A null image unless the
    // base was drawn for `now` at that pixel ratio and the document's finished strokes
    // are still the ones it holds; the caller then draws a whole pass itself.
    QImage WholePicture(const PictureTarget& now, const Document& document) const;
    // ExactPictureInto: the same at the target's own pixel ratio into `picture`, its memory
    // kept where it has the size already, the rows shared among threads. False where
    // WholePicture would give a null image for want of a rest or of memory; a picture of
    // another size is then left as it was.
    bool ExactPictureInto(QImage& picture, const PictureTarget& now,
                          const Document& document) const;

  private:
    // What one paint works with.
    struct PaintScope;

    // Asked for by the workers beside the window whenever they have something to take;
    // first, so that it outlives them.
    WindowThreadCall jobsDone{[this] { TakeFinishedWork(); }};
    RetiredJobs retired;  // before the layers: their jobs come here at their end
    BaseLayer base;
    FixedLayer fixed;
    SettleLayer settle;

    // What the last paint left in the window's own pixels (`bits` of the backing store
    // `device`, null when it painted elsewhere): the base with the stroke under way at
    // `placed`, ending at `end`, exact or with its tails over the fixed parts.
    // `under`: the frame's own pixels where something was painted over it since.
    struct WindowPatch {
        QPoint at;  // device pixels
        QImage pixels;
    };
    struct WindowFrame {
        const QPaintDevice* device = nullptr;
        const uchar* bits = nullptr;
        uint64_t placed = 0;
        StrokeEnd end;
        bool exact = false;
        std::vector<WindowPatch> under;
    };
    WindowFrame windowFrame;

    // The stroke under way, with its points at the placed revision `placed` (over the
    // finished strokes of the finished revision `finished`), whose frame ran past the
    // window's budget: its frames are painted beside the window.
    struct DearStroke {
        const Stroke* stroke = nullptr;
        uint64_t placed = 0;
        uint64_t finished = 0;
    };
    DearStroke dear;

    std::function<void()> repaint;
    QTimer progressDue;  // a base job that runs this long shows how far it has gone
    bool progressShown = false;
    bool followsPen = false;
    FramePlan lastPlan;

    // How a step went.
    enum class Outcome { Done, NoMemory, OverBudget };

    FrameRequest RequestFor(const PaintScope& scope) const;
    bool IsDear(const Document& document) const;
    bool WasDear(const Document& document) const;
    WindowFact WindowFactFor(const PaintScope& scope, const FrameRequest& request) const;
    void PutBackUnder(PaintScope& scope);
    void CheckState() const;

    void CarryOutFixedJob(FixedJobStep step);
    BaseStep CarryOutBase(BaseStep step, PaintScope& scope);
    bool EndFromFrame(BaseStep step, PaintScope& scope);
    bool EndOnBase(bool overJob, const Document& document);
    bool EndBeside(PaintScope& scope);
    void Reopen(PaintScope& scope);
    bool StartRebuild(PaintScope& scope);
    void RebuildHere(PaintScope& scope);
    void ForgetForRebuild(const PictureTarget& now);
    void RelayBase(const PictureTarget& now, const Document& document);
    FrameStep CarryOutFrame(const FramePlan& plan, PaintScope& scope);
    Outcome TryFrame(FrameStep step, TailsInto tails, PaintScope& scope);
    void PaintStraight(PaintScope& scope);
    bool PaintExact(PaintScope& scope);
    void DearSettle(PaintScope& scope);
    bool PaintTails(PaintScope& scope, TailsInto tails);
    bool UpdateFixed(PaintScope& scope);
    bool KeepClickFrame(PaintScope& scope);
    bool SettleBeside(PaintScope& scope);
    void NoteWindowFrame(const PaintScope& scope, FrameStep frame);
    void PaintProgress(PaintScope& scope) const;
    void StartWorkers();

    std::unique_ptr<BandWorkers> NewJob(BesideKind kind, const PictureTarget& now,
                                        const DeviceRect& target, QImage under, Document* copy,
                                        int focusRow);
    void StartProgressClock();
    void ShowProgress();
    void TakeFinishedWork();
    void TakeBands();
    void BaseJobDone();
    void ForgetFixed();
    void DrawEndedStroke(const Stroke& stroke, const QRect& rows);
};
