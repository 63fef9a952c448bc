#include "gui/output/scene_picture.h"

#include <QBackingStore>
#include <QColor>
#include <QCursor>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>
#include <utility>

#include "core/document/device_mapping.h"
#include "core/document/document_copy.h"
#include "core/render/scene.h"
#include "core/render/scene_layers.h"
#include "gui/output/shared_frame.h"
#include "gui/platform/paint_tuning.h"
#include "gui/platform/painter_pixels.h"
#include "gui/platform/painter_surface.h"
#include "gui/platform/picture_memory.h"
#include "gui/platform/qt_colour.h"
#include "gui/platform/widget_mapping.h"

namespace {

// A rebuild that takes longer than this shows how far it has gone.
constexpr int ProgressAfterMs = 500;
// The progress line's thickness, logical pixels.
constexpr int ProgressLineHeight = 3;

// Where the pointer is over `widget`, as a row to paint first; the middle when it is
// elsewhere.
int FocusRowOf(const QWidget& widget) {
    const QPoint pointer = widget.mapFromGlobal(QCursor::pos());
    return widget.rect().contains(pointer) ? pointer.y() : widget.height() / 2;
}

// The logical pixel on which the scene of a target of this size is centred.
QPoint CentreOf(const PictureTarget& target) {
    const DeviceMapping mapping =
        CentredMapping({0, 0, target.width, target.height}, target.dpiX, target.dpiY);
    return {mapping.origin.x, mapping.origin.y};
}

// The device pixels of a picture of the whole target.
QSize PixelsOf(const PictureTarget& target) {
    return QSize(target.width, target.height) * target.ratio;
}

StrokeEnd EndOf(const Stroke& stroke) {
    return {&stroke, stroke.lastPoint->x, stroke.lastPoint->y};
}

// Makes `frame` a picture of its own shaped as `shape` (size, format, pixel ratio), keeping
// it, pages in, where it already is one; false when there is no memory for it.
bool ShapedLike(QImage& frame, const QImage& shape) {
    if (frame.size() != shape.size() || frame.format() != shape.format() || !frame.isDetached()) {
        frame = NewPicture(shape.size(), shape.format());
        if (frame.isNull()) return false;
    }
    frame.setDevicePixelRatio(shape.devicePixelRatio());
    return true;
}

// Whether `painter` paints the pixels of the window `widget` lies in, rather than those of
// an image or a pixmap the widget is rendered into.
bool PaintsTheWindow(const QPainter& painter, const QWidget& widget) {
    QBackingStore* store = widget.backingStore();
    const QPaintEngine* engine = painter.paintEngine();
    return store != nullptr && engine != nullptr && engine->paintDevice() == store->paintDevice();
}

// `picture` painted by `painter` at its origin.
void ShowPicture(QPainter& painter, const QImage& picture) {
    // Shared among threads where the painter paints plain pixels: after a resize or in a
    // new window those pixels are new, and their first touch costs more than the copy.
    if (QImage window = FrameShared(picture) ? PainterPixels(painter, picture) : QImage();
        !window.isNull()) {
        CopyPictureShared(window, picture);
        return;
    }
    painter.drawImage(0, 0, picture);
}

}  // namespace

ScenePicture::ScenePicture(std::function<void()> askForPaint) : repaint(std::move(askForPaint)) {
    progressDue.setSingleShot(true);
    progressDue.setInterval(ProgressAfterMs);
    QObject::connect(&progressDue, &QTimer::timeout, [this] { ShowProgress(); });
}

std::unique_ptr<BandWorkers> ScenePicture::NewJob(BesideKind kind, const PictureTarget& now,
                                                  const DeviceRect& target, QImage under,
                                                  Document* copy, int focusRow) {
    BesideJob job;
    job.kind = kind;
    job.target = {PixelsOf(now), now.ratio, target, now.dpiX, now.dpiY};
    job.under = std::move(under);
    job.over = HandedOver(copy);
    job.focusRow = focusRow;
    return std::make_unique<BandWorkers>(std::move(job), [this] { jobsDone.Ask(); });
}

void ScenePicture::StartProgressClock() {
    progressShown = false;
    progressDue.start();
}

void ScenePicture::ShowProgress() {
    if (rebuild == nullptr || progressShown) return;
    progressShown = true;
    repaint();
}

ScenePicture::~ScenePicture() {
    RetireRebuild();
    RetireSettling();
    RetireFixedBeside();
    retired.clear();  // each waits for its workers
    ForgetEndedStrokes();
}

void ScenePicture::Paint(QPainter& painter, const QWidget& widget, const Document& document) {
    const double dpiX = widget.logicalDpiX();
    const double dpiY = widget.logicalDpiY();
    const DeviceRect target = ClientRectOf(widget);
    baseRedrawn = false;
    baseShown = false;
    tailsAlone = false;
    inPlace = false;
    const bool afterMove = std::exchange(followsPen, false);
    if (!CurrentPaintTuning().fastPainting) {
        windowFrame = WindowFrame{};  // the window gets a picture of another paint
        RenderPass pass{};
        PainterSurface surface(painter, dpiX, dpiY);
        RenderScene(surface, target, document, pass);
        return;
    }
    const PictureTarget now = PictureTargetOf(widget, document);
    UpdateBase(painter, now, target, document, widget);
    if (settling != nullptr && settlingRevision != document.revision) {
        // Given up at a move after a click, its memory is the one the fixed picture takes
        // when it grows apart from the base, on this thread: its workers bring its pages in.
        // Not otherwise: they would do it while the new frame is painted, for no gain.
        RetireSettling(afterMove);
    }
    // One painted beside the window for the state just before a click comes first: the click
    // then follows it as it follows any fixed picture.
    if (fixedBeside != nullptr && fixedBesidePlaced + 1 == document.placedRevision &&
        LastStroke(document) != nullptr) {
        TakeFixedBeside(fixedBesidePlaced, *LastStroke(document));
    }
    bool exact = true;
    if (afterMove && PaintTails(painter, target, document, dpiX, dpiY)) {
        tailsAlone = true;
        exact = false;
    } else if (!settled.isNull() && settledRevision == document.revision) {
        ShowPicture(painter, settled);
    } else if (!reopened.isNull()) {
        exact = ShowReopened(painter, now, target, document);
    } else if (ClickAlreadyShown(painter, now, target, document)) {
        tailsAlone = true;
        exact = false;
    } else if (SettleCanStart(document)) {
        // Meanwhile the frame that follows the pen, painted before the exact picture's
        // workers start, as they would compete with it for the cores.
        PaintTails(painter, target, document, dpiX, dpiY);
        tailsAlone = SettleBeside(now, target, document);
        exact = !tailsAlone;
        if (!tailsAlone) PaintExact(painter, target, document, dpiX, dpiY);
    } else {
        PaintExact(painter, target, document, dpiX, dpiY);
    }
    reopened = QImage();
    NoteWindowFrame(painter, widget, document, exact && baseExact);
    PaintProgress(painter, widget);
    StartWorkers();
}

void ScenePicture::PaintExact(QPainter& painter, const DeviceRect& target, const Document& document,
                              double dpiX, double dpiY) const {
    if (!baseShown) ShowPicture(painter, base);
    PainterSurface surface(painter, dpiX, dpiY);
    RenderPass pass{};
    RenderSceneTop(surface, target, document, pass);
}

bool ScenePicture::ShowReopened(QPainter& painter, const PictureTarget& now,
                                const DeviceRect& target, const Document& document) {
    ShowPicture(painter, reopened);
    if (reopenedExact) {
        // Nothing is left to paint beside the window: the picture is the exact one.
        settled = reopened;
        settledRevision = document.revision;
        return true;
    }
    tailsAlone = SettleBeside(now, target, document);
    if (tailsAlone) return false;
    PaintExact(painter, target, document, now.dpiX, now.dpiY);
    return true;
}

void ScenePicture::NoteWindowFrame(QPainter& painter, const QWidget& widget,
                                   const Document& document, bool exact) {
    windowFrame = WindowFrame{};
    // Over a base still being painted, the picture changes with the next band taken.
    const Stroke* last = LastStroke(document);
    if (rebuild != nullptr || last == nullptr || !PaintsTheWindow(painter, widget)) return;
    const QImage window = PainterPixels(painter, base);
    if (window.isNull()) return;
    windowFrame = {painter.paintEngine()->paintDevice(), window.constBits(),
                   document.placedRevision, EndOf(*last), exact};
}

void ScenePicture::StartWorkers() {
    // Only once the frame is painted: started sooner, the workers would compete with the
    // window's thread for the cores, and for the new pages of a new size's window.
    if (rebuild != nullptr) rebuild->Start();
    if (settling != nullptr) settling->Start();
    if (fixedBeside != nullptr) fixedBeside->Start();
}

bool ScenePicture::AtRest(const PictureTarget& now, const Document& document) const {
    return rebuild == nullptr && baseExact && !base.isNull() && now == baseTarget &&
           baseFinished == document.finishedRevision;
}

void ScenePicture::PaintProgress(QPainter& painter, const QWidget& widget) const {
    if (rebuild == nullptr || !progressShown) return;
    const int done = static_cast<int>(widget.width() * rebuild->Progress());
    painter.resetTransform();
    painter.fillRect(QRect(0, 0, done, ProgressLineHeight), widget.palette().highlight());
}

PictureTarget PictureTargetOf(const QWidget& widget, const Document& document) {
    const double dpiX = widget.logicalDpiX();
    const double dpiY = widget.logicalDpiY();
    return {&document, widget.width(), widget.height(), dpiX, dpiY, widget.devicePixelRatioF()};
}

QImage ScenePicture::WholePicture(const PictureTarget& now, const Document& document) const {
    constexpr double OneToOne = 1.0;
    if (!AtRest(now, document) || now.ratio != OneToOne) return {};
    QImage picture = base.copy();
    QPainter painter(&picture);
    PainterSurface surface(painter, now.dpiX, now.dpiY);
    RenderPass pass{};
    RenderSceneTop(surface, {0, 0, now.width, now.height}, document, pass);
    return picture;
}

bool ScenePicture::FollowBase(QPainter& painter, const Document& document,
                              const DeviceRect& target) {
    const FinishedChange& change = document.finishedChange;
    if (change.step == FinishedStep::StrokeEnded && change.from == baseFinished) {
        TakeFixedBeside(change.placedFrom, *change.stroke);
        if (rebuild == nullptr && !fixed.isNull() && fixedPlaced == change.placedFrom &&
            DrawEndedBeside(painter, document, target)) {
            return true;
        }
        if (rebuild != nullptr) {
            // The copy being painted lacks it: it goes over each band handed in too.
            Stroke* ended = CopyStroke(*change.stroke);
            if (ended == nullptr) return false;
            endedSinceCopy.push_back(ended);
        } else {
            // The picture without it stays for an Undo.
            KeepEarlier(QImage());
        }
        // The stroke just ended is drawn last of all, so over the kept base it gives
        // exactly the whole base. The fixed picture goes first: sharing the base, it would
        // make it copy itself.
        ForgetFixed();
        DrawEndedStroke(*change.stroke, QRect());
        baseEnd = EndOf(*change.stroke);
        return true;
    }
    const bool onlyThatStrokeUnderWay =
        rebuild == nullptr || (rebuildAddsEnded && endedSinceCopy.empty());
    if (change.step == FinishedStep::StrokeReopened && onlyThatStrokeUnderWay &&
        !earlier.isNull() && change.from == earlierFinished) {
        // Reopened with the pen where it ended, the stroke is what the base shows with it.
        const bool penStayed = baseEnd == EndOf(*change.stroke);
        reopenedExact = baseExact && rebuild == nullptr;
        RetireRebuild();
        ForgetSettled();
        QImage givenUp = std::exchange(base, std::exchange(earlier, QImage()));
        if (penStayed) reopened = std::move(givenUp);
        baseEnd = StrokeEnd{};
        baseExact = true;
        // The stroke is again under way with the points it ended with: its fixed part
        // over that base is the picture kept when it ended.
        fixed = std::exchange(earlierFixed, QImage());
        NoteFixedFor(document, *change.stroke);
        return true;
    }
    return false;
}

void ScenePicture::KeepEarlier(const QImage& fixedOverIt) {
    earlier = base;
    earlierFinished = baseFinished;
    earlierFixed = fixedOverIt;
}

bool ScenePicture::DrawEndedBeside(QPainter& painter, const Document& document,
                                   const DeviceRect& target) {
    const FinishedChange& change = document.finishedChange;
    QImage window = PainterPixels(painter, fixed);
    const bool inWindow = WindowShows(painter, window, *change.stroke, change.placedFrom) &&
                          ShapedLike(tailsFrame, fixed);
    const bool exactInWindow = inWindow && windowFrame.exact;
    Document* copy = nullptr;
    if (!exactInWindow) {
        copy = CopyFinishedFrom(document, *change.stroke);
        if (copy == nullptr) return false;
    }
    KeepEarlier(fixed);
    ForgetSettled();
    if (inWindow) {
        CopyPictureShared(tailsFrame, window);
    } else {
        // Shown meanwhile: the frame that followed the pen, the tails where it left them,
        // in the window as its rows are painted where the painter allows it.
        PaintPartSharedShown(tailsFrame, fixed, window, target, document, *change.stroke,
                             TopPart::Tail, baseTarget.dpiX, baseTarget.dpiY);
    }
    baseShown = !window.isNull();
    base = std::exchange(tailsFrame, QImage());
    baseEnd = EndOf(*change.stroke);
    fixed = QImage();
    baseExact = exactInWindow;
    if (exactInWindow) return true;
    // The exact stroke over the picture without it, beside the window; the order of the
    // bands hardly matters, as the stroke's copies are everywhere.
    rebuild =
        NewJob(BesideKind::StrokesOver, baseTarget, target, earlier, copy, baseTarget.height / 2);
    rebuildAddsEnded = true;
    StartProgressClock();
    return true;
}

bool ScenePicture::WindowShows(const QPainter& painter, const QImage& window, const Stroke& stroke,
                               uint64_t placed) const {
    // The same pixels as the last paint's, and the stroke with the same points then.
    return !window.isNull() && painter.paintEngine()->paintDevice() == windowFrame.device &&
           window.constBits() == windowFrame.bits && windowFrame.placed == placed &&
           windowFrame.end == EndOf(stroke);
}

bool ScenePicture::ClickAlreadyShown(QPainter& painter, const PictureTarget& now,
                                     const DeviceRect& target, const Document& document) {
    // A click where the pen is shows what the frame that followed the pen there showed:
    // that frame stays, and the fixed picture the click makes is painted beside the window.
    // Only where it cannot grow: a growth costs less than the copy a worker needs.
    if (document.colourBySymmetry != 1 || rebuild != nullptr || !ClickedSinceFixed(document))
        return false;
    const QImage window = PainterPixels(painter, fixed);
    if (!WindowShows(painter, window, *LastStroke(document), fixedPlaced)) return false;
    Document* copy = CopyStrokeUnderWay(document);
    if (copy == nullptr) return false;
    RetireFixedBeside();
    fixedBeside = NewJob(BesideKind::FixedPartOver, now, target, base, copy, now.height / 2);
    fixedBesidePlaced = document.placedRevision;
    fixedBesideCount = CountPoints(*LastStroke(document));
    return true;
}

bool ScenePicture::TakeFixedBeside(uint64_t placed, const Stroke& stroke) {
    if (fixedBeside == nullptr) return false;
    if (fixedBesidePlaced != placed) {
        RetireFixedBeside();
        return false;
    }
    fixedBeside->Start();
    fixedBeside->Wait();
    const bool complete = fixedBeside->Complete();
    if (complete) {
        fixed = fixedBeside->TakeImage();
        fixedPlaced = placed;
        fixedStroke = &stroke;
        fixedCount = fixedBesideCount;
    }
    fixedBeside.reset();
    return complete;
}

void ScenePicture::RetireFixedBeside() {
    if (fixedBeside == nullptr) return;
    fixedBeside->Cancel();
    retired.push_back(std::move(fixedBeside));
}

void ScenePicture::DrawEndedStroke(const Stroke& stroke, const QRect& rows) {
    QPainter basePainter(&base);
    if (!rows.isNull()) basePainter.setClipRect(rows);
    PainterSurface surface(basePainter, baseTarget.dpiX, baseTarget.dpiY);
    RenderPass pass{};
    RenderSceneStroke(surface, {0, 0, baseTarget.width, baseTarget.height}, *baseTarget.document,
                      stroke, pass);
}

void ScenePicture::UpdateBase(QPainter& painter, const PictureTarget& now, const DeviceRect& target,
                              const Document& document, const QWidget& widget) {
    if (!base.isNull() && now == baseTarget) {
        if (baseFinished == document.finishedRevision) return;
        if (FollowBase(painter, document, target)) {
            baseFinished = document.finishedRevision;
            return;
        }
    }
    // The pointer is asked for only here: on some platforms it is a round trip.
    StartRebuild(now, target, document, FocusRowOf(widget));
}

void ScenePicture::StartRebuild(const PictureTarget& now, const DeviceRect& target,
                                const Document& document, int focusRow) {
    RetireRebuild();
    ForgetEndedStrokes();
    baseEnd = StrokeEnd{};
    windowFrame = WindowFrame{};
    // The pictures of the old drawing go first: at a new size, the new ones take their
    // memory, its pages already in.
    earlier = QImage();
    earlierFixed = QImage();
    ForgetFixed();
    if (tailsFrame.size() != PixelsOf(now)) tailsFrame = QImage();
    RelayBase(now, document);
    baseTarget = now;
    baseFinished = document.finishedRevision;
    baseExact = false;
    baseRedrawn = true;
    Document* copy = CopyFinishedDrawing(document);
    if (copy == nullptr) {
        // No memory for a copy: the drawing is painted here, from the document itself.
        PaintSceneBase(base, target, document, now.dpiX, now.dpiY);
        baseExact = true;
        return;
    }
    rebuild = NewJob(BesideKind::WholeBase, now, target, QImage(), copy, focusRow);
    StartProgressClock();
}

void ScenePicture::RelayBase(const PictureTarget& now, const Document& document) {
    // The last picture stays in view while the new one is painted: centred as the scene
    // is, on the background colour of the new one where it does not reach. When it fills
    // the new picture exactly, it is that picture already; a copy would only cost the
    // window's thread a new picture's first touch.
    const QSize pixels = PixelsOf(now);
    if (!base.isNull() && base.size() == pixels && base.devicePixelRatio() == now.ratio &&
        CentreOf(now) == CentreOf(baseTarget)) {
        return;
    }
    QImage relaid = NewPicture(pixels, QImage::Format_RGB32);
    relaid.setDevicePixelRatio(now.ratio);
    RelayPictureShared(relaid, ToQColor(document.backgroundColour).rgb(), base,
                       CentreOf(now) - CentreOf(baseTarget));
    base = std::move(relaid);
}

void ScenePicture::TakeFinishedWork() {
    std::erase_if(retired, [](const std::unique_ptr<BandWorkers>& old) { return !old->Running(); });
    TakeSettled();
    if (rebuild == nullptr) return;
    // Read before the bands are taken: a band finished in between would be left out.
    const bool complete = rebuild->Complete();
    TakeBands();
    if (complete) {
        // Every band is in, with the strokes ended meanwhile over it: the whole base.
        rebuild.reset();
        rebuildAddsEnded = false;
        ForgetEndedStrokes();
        baseExact = true;
        progressDue.stop();
        repaint();
    }
}

void ScenePicture::TakeBands() {
    std::vector<QRect> rows;
    rebuild->TakeFinishedBands(rows);
    if (rows.empty()) return;
    // First, so that a fixed picture sharing the base does not make it copy itself.
    ForgetFixed();
    {
        QPainter painter(&base);
        for (const QRect& band : rows) {
            painter.setClipRect(band);
            painter.drawImage(0, 0, rebuild->Image());
        }
    }
    for (const QRect& band : rows) {
        for (const Stroke* ended : endedSinceCopy)
            DrawEndedStroke(*ended, band);
    }
    repaint();
}

void ScenePicture::RetireRebuild() {
    if (rebuild == nullptr) return;
    rebuild->Cancel();
    retired.push_back(std::move(rebuild));
    rebuildAddsEnded = false;
}

void ScenePicture::ForgetEndedStrokes() {
    for (Stroke* ended : endedSinceCopy)
        FreeStroke(ended);
    endedSinceCopy.clear();
}

void ScenePicture::ForgetFixed() {
    fixed = QImage();
    RetireFixedBeside();
    ForgetSettled();
}

bool ScenePicture::SettleCanStart(const Document& document) const {
    // Only over an exact base that stays, and where the tails have a fixed picture to go
    // over, or one a click has just made old: its fixed parts are then painted again (or
    // grown) by threads sharing the rows, rather than the whole stroke on this one.
    const bool fixedGood = !fixed.isNull() && fixedPlaced == document.placedRevision;
    return rebuild == nullptr && (fixedGood || ClickedSinceFixed(document)) &&
           LastStroke(document) != nullptr;
}

bool ScenePicture::SettleBeside(const PictureTarget& now, const DeviceRect& target,
                                const Document& document) {
    if (settling != nullptr) return true;  // already painting this very picture
    Document* copy = CopyStrokeUnderWay(document);
    if (copy == nullptr) return false;
    settling = NewJob(BesideKind::StrokesOver, now, target, base, copy, now.height / 2);
    settlingRevision = document.revision;
    return true;
}

void ScenePicture::TakeSettled() {
    if (settling == nullptr || !settling->Complete()) return;
    if (settlingRevision == baseTarget.document->revision) {
        settled = settling->TakeImage();
        settledRevision = settlingRevision;
        repaint();
    }
    settling.reset();
}

void ScenePicture::RetireSettling(bool keepPages) {
    if (settling == nullptr) return;
    if (keepPages) {
        settling->CancelKeepingPages();
    } else {
        settling->Cancel();
    }
    retired.push_back(std::move(settling));
}

void ScenePicture::ForgetSettled() {
    RetireSettling();
    settled = QImage();
}

bool ScenePicture::ClickedSinceFixed(const Document& document) const {
    // One placed change that added a point to the same stroke: a click.
    const Stroke* last = LastStroke(document);
    return !fixed.isNull() && fixedPlaced + 1 == document.placedRevision && last == fixedStroke &&
           CountPoints(*last) == fixedCount + 1;
}

bool ScenePicture::FixedCanGrow(const Document& document) const {
    // Copies coloured by symmetry cross in an order a growth would not keep, so their
    // picture is drawn whole.
    return document.colourBySymmetry != 1 && ClickedSinceFixed(document);
}

void ScenePicture::UpdateFixed(const DeviceRect& target, const Document& document, double dpiX,
                               double dpiY) {
    const Stroke& stroke = *LastStroke(document);
    if (TakeFixedBeside(document.placedRevision, stroke)) return;
    if (!fixed.isNull() && fixedPlaced == document.placedRevision) return;
    // Pixels shared with another picture (the base, or the one kept for an Undo) are
    // never painted on in place: that would copy them first, on this thread, into memory
    // whose pages are not in.
    const bool ownPixels = fixed.isDetached();
    if (FixedCanGrow(document) && ownPixels) {
        PaintPartShared(fixed, QImage(), target, document, stroke, TopPart::FixedGrowth, dpiX,
                        dpiY);
    } else if (StrokePartDrawsNothing(target, dpiX, dpiY, document, stroke, TopPart::Fixed)) {
        // A stroke just begun: its fixed parts are the base itself, shared, not copied (a
        // whole picture's copy at the first move after every end of a stroke).
        fixed = base;
    } else if (FixedCanGrow(document)) {
        QImage grown;
        PaintPartShared(grown, fixed, target, document, stroke, TopPart::FixedGrowth, dpiX, dpiY);
        fixed = std::move(grown);
    } else {
        if (!ownPixels) fixed = QImage();
        PaintPartShared(fixed, base, target, document, stroke, TopPart::Fixed, dpiX, dpiY);
    }
    NoteFixedFor(document, stroke);
}

void ScenePicture::NoteFixedFor(const Document& document, const Stroke& stroke) {
    fixedPlaced = document.placedRevision;
    fixedStroke = &stroke;
    fixedCount = CountPoints(stroke);
}

bool ScenePicture::PaintTails(QPainter& painter, const DeviceRect& target, const Document& document,
                              double dpiX, double dpiY) {
    if (LastStroke(document) == nullptr) return false;
    UpdateFixed(target, document, dpiX, dpiY);
    const Stroke& stroke = *LastStroke(document);
    baseShown = false;  // the window gets this frame instead
    if (FrameShared(fixed)) {
        // Straight into the window's pixels where the painter allows it: a whole frame's
        // copy fewer on the window's thread. Without a frame of its own (the end of a
        // stroke takes it as the base), one is painted first, so that the next end of a
        // stroke finds its pages in; but not while a rebuild runs beside the window: its
        // picture comes back when it is done, pages in, and the frame takes that memory
        // then, rather than new memory now against the workers.
        const bool ownFrameReady =
            tailsFrame.size() == fixed.size() && tailsFrame.format() == fixed.format();
        if (QImage window =
                ownFrameReady || rebuild != nullptr ? PainterPixels(painter, fixed) : QImage();
            !window.isNull()) {
            inPlace = true;
            PaintPartShared(window, fixed, target, document, stroke, TopPart::Tail, dpiX, dpiY);
            return true;
        }
        // Each thread shows its rows in the window as it goes, where the painter allows it.
        QImage window = PainterPixels(painter, fixed);
        PaintPartSharedShown(tailsFrame, fixed, window, target, document, stroke, TopPart::Tail,
                             dpiX, dpiY);
        if (window.isNull()) painter.drawImage(0, 0, tailsFrame);
        return true;
    }
    // One thread: straight onto the window, without a frame to fill first.
    painter.drawImage(0, 0, fixed);
    PainterSurface surface(painter, dpiX, dpiY);
    RenderPass pass{};
    RenderSceneStrokePart(surface, target, document, stroke, pass, TopPart::Tail);
    return true;
}
