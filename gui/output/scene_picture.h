// The drawing widget's picture, kept between paints. The base (background, guide and
// every finished stroke) is redrawn only when something it shows has changed, and not
// even then when the change is a stroke ended (drawn onto it) or that stroke reopened by
// Undo (the picture from before it comes back); a paint copies it and draws the stroke
// under way over it, which is the very picture a whole pass draws. A stroke ended where
// the pen has just moved shows at once as the frame that followed the pen, and is drawn
// exactly onto the picture without it beside the window, as a whole base is. Where that
// frame (or the exact one) is still in the window's own pixels, the pen unmoved, it is
// copied from there rather than painted again; and an Undo that reopens the stroke, the
// pen still where it ended, shows again the picture it gives up, exact once it was.
//
// A base drawn whole (a new size, the guide, a colour, a file opened, a deeper Undo) is
// painted beside the window (BandWorkers) from a copy of the finished strokes, so the
// pen stays live. Meanwhile the window shows the last base, kept centred on a resize,
// with each band of the new one as it is finished and the strokes ended since the copy
// was taken drawn over it; past half a second a thin line at the top shows how far the
// work has gone. Once every band is in, the picture is exact again. A newer request
// cancels the older.
//
// A paint that follows a move of the pen goes further: a second picture keeps the
// fixed part of every copy of the stroke under way too, and only the tails that follow
// the pen are drawn over it; a click adds to it the piece the fixed part gained. Fixed
// part and tail, and the pieces added, meet where the whole stroke has a join, which the
// painter flattens a little differently: such a frame may differ from the whole pass in
// pixels within 2 px of those junctions (at most two per junction). All
// tails are drawn after all fixed parts, so where copies come in several colours (by
// symmetry) a tail lies over the fixed part of a copy drawn after it: such a frame may
// also differ inside the ink of the tails, where another colour crosses them. Every
// other paint (a click, a resize, an exposure, the pen at rest) shows the exact picture,
// but a paint that finds the fixed picture still good or a click away (the pen at rest,
// a click, an Undo that reopens the stroke just ended, which gives back the fixed picture
// kept from before the end) does not draw the stroke under way whole: it draws the tails
// as well, and the exact picture, painted beside the window, is shown once it is in.
// Where copies come in several colours a click cannot grow the fixed picture; a click
// where the pen is then leaves the frame the window shows (the tails up to the click),
// and the fixed picture it makes is painted beside the window for the next paint.
#pragma once

#include <QImage>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/document/document.h"
#include "core/document/geometry.h"
#include "gui/output/band_workers.h"
#include "gui/platform/window_thread_call.h"

class QPaintDevice;
class QPainter;
class QWidget;

// What a kept picture was drawn for besides the drawing: the document, the widget's
// size and resolution.
struct PictureTarget {
    const Document* document;
    int width;
    int height;
    double dpiX;
    double dpiY;
    double ratio;  // device pixels per logical pixel
    bool operator==(const PictureTarget&) const = default;
};

// PictureTargetOf: what `widget` shows `document` at now.
PictureTarget PictureTargetOf(const QWidget& widget, const Document& document);

// A stroke and where its last point lies: a picture made of it is still good while both
// are as they were, its other points being counted by the placed revision.
struct StrokeEnd {
    const Stroke* stroke = nullptr;
    double x = 0.0;
    double y = 0.0;
    bool operator==(const StrokeEnd&) const = default;
};

class ScenePicture {
  public:
    // `repaint` asks the widget for a paint; it is called on the window's thread when a
    // base painted beside it has more to show.
    explicit ScenePicture(std::function<void()> repaint);
    // Cancels a base under way and waits for its workers.
    ~ScenePicture();
    ScenePicture(const ScenePicture&) = delete;
    ScenePicture& operator=(const ScenePicture&) = delete;

    // Paints the whole scene of `document` with `painter`, active on `widget`.
    void Paint(QPainter& painter, const QWidget& widget, const Document& document);

    // Whether the base is exactly that of `document` for `now` and nothing is painted
    // beside the window: a paint now shows the whole pass's picture.
    bool AtRest(const PictureTarget& now, const Document& document) const;

    // The whole scene of `document` as a straight pass draws it into an image of the
    // target's size at one device pixel per logical pixel: the kept base with the stroke
    // under way drawn over it, the very picture of a whole pass. A null image unless the
    // base was drawn for `now` at that pixel ratio and the document's finished strokes
    // are still the ones it holds; the caller then draws a whole pass itself.
    QImage WholePicture(const PictureTarget& now, const Document& document) const;

    // Whether the last Paint had to start drawing the whole base anew.
    bool BaseWasRedrawn() const { return baseRedrawn; }

    // The next paint follows a move of the pen and may draw only the tails.
    void PenMoved() { followsPen = true; }

    // Whether the last Paint drew only the tails of the stroke under way.
    bool TailsWereDrawnAlone() const { return tailsAlone; }

    // Whether the last Paint's threads painted the frame straight into the painter's own
    // pixels, rather than into a picture copied there.
    bool FrameWasPaintedInPlace() const { return inPlace; }

    // Whether the exact picture of the stroke under way is being painted beside the
    // window; until it is in, a paint that does not follow the pen draws the tails too.
    bool Settling() const { return settling != nullptr; }

  private:
    // Asked for by the workers beside the window whenever they have something to take;
    // first, so that it outlives them.
    WindowThreadCall jobsDone{[this] { TakeFinishedWork(); }};

    // The base, valid while the target and the document's finishedRevision stay as
    // they were when it was drawn: two comparisons per paint, whatever the drawing holds.
    // While a rebuild runs it is laid out for the rebuild's target but not yet exact.
    QImage base;
    PictureTarget baseTarget{};
    uint64_t baseFinished = 0;
    bool baseExact = false;
    bool baseRedrawn = false;
    bool baseShown = false;  // this paint has put the base in the window, nothing over it yet

    // The base being painted beside the window, the older ones cancelled but whose
    // workers have not yet ended, and the strokes ended since its copy was taken
    // (counted copies, oldest first), which go over every band it hands in.
    std::unique_ptr<BandWorkers> rebuild;
    std::vector<std::unique_ptr<BandWorkers>> retired;
    std::vector<Stroke*> endedSinceCopy;
    // Whether the rebuild draws only the stroke last ended over `earlier`.
    bool rebuildAddsEnded = false;
    std::function<void()> repaint;
    QTimer progressDue;  // a rebuild that runs this long shows how far it has gone
    bool progressShown = false;
    // The base as it was before the stroke last ended, for an Undo that reopens it, and
    // the fixed part of that stroke over it when it was kept (or null).
    QImage earlier;
    uint64_t earlierFinished = 0;
    QImage earlierFixed;
    // The stroke last ended onto the base as it ended: an Undo that reopens it with the
    // pen still there makes the very picture the base holds, which it then shows as it is
    // (exact when the base was), rather than the tails over the fixed parts.
    StrokeEnd baseEnd;
    QImage reopened;
    bool reopenedExact = false;

    // What the last paint left in the window's own pixels (`bits` of the backing store
    // `device`, null when it painted elsewhere): the base with the stroke under way at
    // `placed`, ending at `end`, exact or with its tails over the fixed parts. A stroke
    // ended right there, the pen unmoved, is that picture: the base is copied from the
    // window, not painted again.
    struct WindowFrame {
        const QPaintDevice* device = nullptr;
        const uchar* bits = nullptr;
        uint64_t placed = 0;
        StrokeEnd end;
        bool exact = false;
    };
    WindowFrame windowFrame;

    // The base with the fixed part of the stroke under way, valid while nothing but
    // the tracking point moves (the document's placedRevision) and the base stays; a
    // click adds to it what the fixed part gained. The stroke and its point count tell a
    // click from any other placed change.
    QImage fixed;
    uint64_t fixedPlaced = 0;
    const Stroke* fixedStroke = nullptr;
    int32_t fixedCount = 0;
    // With copies coloured by symmetry a click cannot grow the fixed picture. Where the
    // window already shows the click's frame (the pen unmoved), the new one is painted
    // beside the window for the placed revision `fixedBesidePlaced`, and the next paint
    // that needs it takes it.
    std::unique_ptr<BandWorkers> fixedBeside;
    uint64_t fixedBesidePlaced = 0;
    int32_t fixedBesideCount = 0;  // the stroke's points then
    // The fixed picture with the tails over it, where they cannot be painted into the
    // window's own pixels; kept for its memory.
    QImage tailsFrame;
    bool followsPen = false;
    bool tailsAlone = false;
    bool inPlace = false;

    // The exact picture (the base with the stroke under way), painted beside the window
    // when a paint that does not follow the pen finds the fixed picture still good: that
    // paint shows the tails, and the exact picture is shown once it is in, as long as the
    // drawing's revision is still the one it was painted for.
    std::unique_ptr<BandWorkers> settling;
    uint64_t settlingRevision = 0;
    QImage settled;
    uint64_t settledRevision = 0;

    // Brings the base up to the document: by the one stroke just ended (put in the window
    // through `painter` as it is painted, where the painter allows it), back to the earlier
    // picture, or drawn whole beside the window.
    void UpdateBase(QPainter& painter, const PictureTarget& now, const DeviceRect& target,
                    const Document& document, const QWidget& widget);
    bool FollowBase(QPainter& painter, const Document& document, const DeviceRect& target);
    void KeepEarlier(const QImage& fixedOverIt);
    bool DrawEndedBeside(QPainter& painter, const Document& document, const DeviceRect& target);
    bool WindowShows(const QPainter& painter, const QImage& window, const Stroke& stroke,
                     uint64_t placed) const;
    bool ClickAlreadyShown(QPainter& painter, const PictureTarget& now, const DeviceRect& target,
                           const Document& document);
    bool TakeFixedBeside(uint64_t placed, const Stroke& stroke);
    void RetireFixedBeside();
    bool ShowReopened(QPainter& painter, const PictureTarget& now, const DeviceRect& target,
                      const Document& document);
    void NoteWindowFrame(QPainter& painter, const QWidget& widget, const Document& document,
                         bool exact);
    void DrawEndedStroke(const Stroke& stroke, const QRect& rows);
    void StartRebuild(const PictureTarget& now, const DeviceRect& target, const Document& document,
                      int focusRow);
    void RelayBase(const PictureTarget& now, const Document& document);
    std::unique_ptr<BandWorkers> NewJob(BesideKind kind, const PictureTarget& now,
                                        const DeviceRect& target, QImage under, Document* copy,
                                        int focusRow);
    void StartProgressClock();
    void ShowProgress();
    void StartWorkers();
    void TakeFinishedWork();
    void TakeBands();
    void RetireRebuild();
    void ForgetEndedStrokes();
    void PaintProgress(QPainter& painter, const QWidget& widget) const;
    void ForgetFixed();
    bool SettleCanStart(const Document& document) const;
    bool SettleBeside(const PictureTarget& now, const DeviceRect& target, const Document& document);
    void PaintExact(QPainter& painter, const DeviceRect& target, const Document& document,
                    double dpiX, double dpiY) const;
    void TakeSettled();
    void RetireSettling(bool keepPages = false);
    void ForgetSettled();
    bool ClickedSinceFixed(const Document& document) const;
    bool FixedCanGrow(const Document& document) const;
    void UpdateFixed(const DeviceRect& target, const Document& document, double dpiX, double dpiY);
    void NoteFixedFor(const Document& document, const Stroke& stroke);
    bool PaintTails(QPainter& painter, const DeviceRect& target, const Document& document,
                    double dpiX, double dpiY);
};
