#include "gui/output/scene_picture.h"

#include <QBackingStore>
#include <QColor>
#include <QCursor>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>
#include <cstring>
#include <utility>

#include "core/document/device_mapping.h"
#include "core/document/document_copy.h"
#include "core/render/scene.h"
#include "core/render/scene_layers.h"
#include "gui/output/shared_frame.h"
#include "gui/output/window_budget.h"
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
// Every kept picture is opaque.
constexpr QImage::Format PictureFormat = QImage::Format_RGB32;

// Where the pointer is over `widget`, as a row to paint first; the middle when it is
// elsewhere.
int FocusRowOf(const QWidget& widget) {
    const QPoint pointer = widget.mapFromGlobal(QCursor::pos());
    return widget.rect().contains(pointer) ? pointer.y() : widget.height() / 2;
}

// The logical pixel on which the scene of a target of this size and view is centred.
QPoint CentreOf(const PictureTarget& target) {
    const DeviceMapping mapping =
        ViewMapping({0, 0, target.width, target.height}, target.dpiX, target.dpiY, target.view);
    return {mapping.origin.x, mapping.origin.y};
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

struct ScenePicture::PaintScope {
    QPainter& painter;
    const QWidget& widget;
    const Document& document;
    PictureTarget now;
    DeviceRect target;
    QTransform transform;  // the painter's, as the paint found it
    // The window's own pixels where the painter paints plain ones shaped as a picture of
    // `now`; null otherwise. Asked for before anything is painted: a surface on the painter
    // leaves it on the logical mapping.
    QImage window;
    // What the window's threads may spend on the stroke under way in this paint.
    WindowBudget budget;
    bool baseShown = false;  // this paint has put the base in the window, nothing over it yet
    QImage reopened;         // Reopen: the picture it gave up, the stroke under way now
};

ScenePicture::ScenePicture(std::function<void()> askForPaint) : repaint(std::move(askForPaint)) {
    progressDue.setSingleShot(true);
    progressDue.setInterval(ProgressAfterMs);
    QObject::connect(&progressDue, &QTimer::timeout, [this] { ShowProgress(); });
}

ScenePicture::~ScenePicture() {
    base.RetireJob(retired);
    settle.Forget(retired);
    fixed.Forget(retired);
    retired.FreeAll();  // each waits for its workers
    base.FreeEndedStrokes();
}

void ScenePicture::Paint(QPainter& painter, const QWidget& widget, const Document& document,
                         const ViewTransform& view) {
    const PictureTarget now = PictureTargetOf(widget, document, view);
    PaintScope scope{painter,
                     widget,
                     document,
                     now,
                     ClientRectOf(widget),
                     painter.worldTransform(),
                     PainterPixels(painter, PixelsOf(now), PictureFormat, now.ratio),
                     WindowBudget(CurrentPaintTuning().windowBudgetMs),
                     false,
                     QImage()};
    PutBackUnder(scope);
    const FrameRequest request = RequestFor(scope);
    followsPen = false;
    FramePlan plan = Plan(request);
    if (plan.frame == FrameStep::Straight) {
        PaintStraight(scope);
        lastPlan = plan;
        return;
    }
    CarryOutFixedJob(plan.fixedJob);
    plan.base = CarryOutBase(plan.base, scope);
    // A job given up at a move after a click: its memory is the one the fixed picture takes
    // when it grows apart from the base, on this thread, so its workers bring its pages in.
    // Not otherwise: they would do it while the new frame is painted, for no gain. A stroke
    // found dear keeps what is of it at any point: shown meanwhile, the job left to finish.
    settle.KeepOnly(document, WasDear(document), request.penMoved, retired);
    CheckState();
    plan.frame = CarryOutFrame(plan, scope);
    NoteWindowFrame(scope, plan.frame);
    PaintProgress(scope);
    StartWorkers();
    lastPlan = plan;
}

FrameRequest ScenePicture::RequestFor(const PaintScope& scope) const {
    const Document& document = scope.document;
    const FinishedChange& change = document.finishedChange;
    FrameRequest request;
    request.fastPainting = CurrentPaintTuning().fastPainting;
    request.penMoved = followsPen;
    request.base = base.state;
    request.sameTarget = scope.now == base.target;
    request.finished = base.FactFor(document);
    request.endedSinceCopy = !base.endedSinceCopy.empty();
    request.penWhereEnded = request.finished == FinishedFact::ReopenedToEarlier &&
                            base.lastEnded == EndOf(*change.stroke);
    request.fixedKeptForUndo = !base.earlierFixed.isNull();
    request.endedDear = request.finished == FinishedFact::EndedOntoBase &&
                        dear.stroke == change.stroke && dear.placed == change.placedFrom;
    request.dear = IsDear(document);
    request.fixed = fixed.FactFor(
        document, request.finished == FinishedFact::EndedOntoBase ? &change : nullptr);
    request.fixedFromJob = fixed.state == FixedState::KeptAndNext;
    request.bySymmetry = document.colourBySymmetry == 1;
    request.settled = settle.SettledFor(document.revision);
    request.window = WindowFactFor(scope, request);
    request.windowExact = windowFrame.exact;
    request.windowPixels = !scope.window.isNull();
    request.frameShared = FrameShared(PixelsOf(scope.now), scope.now.ratio);
    request.tailsFrameReady = fixed.tailsFrame.size() == PixelsOf(scope.now) &&
                              fixed.tailsFrame.format() == PictureFormat;
    return request;
}

WindowFact ScenePicture::WindowFactFor(const PaintScope& scope, const FrameRequest& request) const {
    // The same pixels as the last paint's, and the stroke with the same points then.
    if (scope.window.isNull() || scope.painter.paintEngine()->paintDevice() != windowFrame.device ||
        scope.window.constBits() != windowFrame.bits) {
        return WindowFact::Other;
    }
    const FinishedChange& change = scope.document.finishedChange;
    if (request.finished == FinishedFact::EndedOntoBase) {
        return windowFrame.placed == change.placedFrom && windowFrame.end == EndOf(*change.stroke)
                   ? WindowFact::ShowsEnded
                   : WindowFact::Other;
    }
    // A click where the pen is leaves the stroke ending where it ended.
    if (request.fixed == FixedFact::OneClickBehind && windowFrame.placed == fixed.NewestPlaced() &&
        windowFrame.end == EndOf(*LastStroke(scope.document))) {
        return WindowFact::ShowsBeforeClick;
    }
    return WindowFact::Other;
}

void ScenePicture::PutBackUnder(PaintScope& scope) {
    const std::vector<WindowPatch> under = std::exchange(windowFrame.under, {});
    if (under.empty() || scope.window.isNull() ||
        scope.painter.paintEngine()->paintDevice() != windowFrame.device ||
        scope.window.constBits() != windowFrame.bits) {
        return;
    }
    const int bytesPerPixel = scope.window.depth() / 8;
    for (const WindowPatch& patch : under) {
        const qsizetype rowBytes = qsizetype{patch.pixels.width()} * bytesPerPixel;
        for (int y = 0; y < patch.pixels.height(); ++y) {
            std::memcpy(scope.window.scanLine(patch.at.y() + y) + patch.at.x() * bytesPerPixel,
                        patch.pixels.constScanLine(y), rowBytes);
        }
    }
}

void ScenePicture::KeepWindowUnder(const QPainter& painter, const QRect* areas, int32_t count) {
    windowFrame.under.clear();
    if (windowFrame.device == nullptr || count == 0) return;
    const QImage window = PainterPixels(painter, base.picture);
    if (window.isNull() || window.constBits() != windowFrame.bits) {
        windowFrame = WindowFrame{};
        return;
    }
    const double ratio = window.devicePixelRatio();
    for (int32_t i = 0; i < count; ++i) {
        const QRectF logical(areas[i]);
        const QRect pixels =
            QRectF(logical.topLeft() * ratio, logical.size() * ratio).toAlignedRect() &
            window.rect();
        if (pixels.isEmpty()) continue;
        QImage kept = window.copy(pixels);
        if (kept.isNull()) {  // no memory for it: the frame is no longer one
            windowFrame = WindowFrame{};
            return;
        }
        windowFrame.under.push_back({pixels.topLeft(), std::move(kept)});
    }
}

void ScenePicture::CheckState() const {
#ifndef NDEBUG
    base.Check();
    fixed.Check();
    settle.Check();
    const bool baseExact = base.state == BaseState::Exact;
    // A base painted beside the window forgets the pictures made over the last one.
    Q_ASSERT(settle.state == SettleState::None || baseExact);
    Q_ASSERT(fixed.state != FixedState::KeptAndNext || baseExact);
    Q_ASSERT(fixed.state == FixedState::None || base.state != BaseState::Empty);
    // Over a base still being painted, the picture changes with the next band taken.
    Q_ASSERT(windowFrame.device == nullptr || base.job == nullptr);
#endif
}

bool ScenePicture::IsDear(const Document& document) const {
    return WasDear(document) && dear.placed == document.placedRevision;
}

bool ScenePicture::WasDear(const Document& document) const {
    return dear.stroke == LastStroke(document) && dear.finished == document.finishedRevision;
}

void ScenePicture::CarryOutFixedJob(FixedJobStep step) {
    switch (step) {
        case FixedJobStep::None:
            return;
        case FixedJobStep::Take:
            fixed.TakeJob();
            break;
        case FixedJobStep::GiveUp:
            fixed.GiveUpJob(retired);
            break;
    }
    CheckState();
}

BaseStep ScenePicture::CarryOutBase(BaseStep step, PaintScope& scope) {
    for (;;) {
        bool done = true;
        switch (step) {
            case BaseStep::Keep:
                return step;
            case BaseStep::Rebuild:
                done = StartRebuild(scope);
                break;
            case BaseStep::RebuildHere:
                RebuildHere(scope);
                break;
            case BaseStep::EndExactInWindow:
            case BaseStep::EndShownInWindow:
            case BaseStep::EndPaintedAsFrame:
                done = EndFromFrame(step, scope);
                break;
            case BaseStep::EndOnBase:
                done = EndOnBase(false, scope.document);
                break;
            case BaseStep::EndOverRebuild:
                done = EndOnBase(true, scope.document);
                break;
            case BaseStep::EndBeside:
                done = EndBeside(scope);
                break;
            case BaseStep::Reopen:
                Reopen(scope);
                break;
        }
        if (done) {
            base.finished = scope.document.finishedRevision;
            CheckState();
            return step;
        }
        step = WithoutMemory(step);
    }
}

bool ScenePicture::EndFromFrame(BaseStep step, PaintScope& scope) {
    const Document& document = scope.document;
    const Stroke& ended = *document.finishedChange.stroke;
    const bool exactInWindow = step == BaseStep::EndExactInWindow;
    const bool inWindow = step != BaseStep::EndPaintedAsFrame;
    if (inWindow && !ShapedLike(fixed.tailsFrame, fixed.picture)) return false;
    Document* copy = nullptr;
    if (!exactInWindow) {
        copy = CopyFinishedFrom(document, ended);
        if (copy == nullptr) return false;
    }
    base.KeepEarlier(fixed.picture);
    settle.Forget(retired);
    if (inWindow) {
        CopyPictureShared(fixed.tailsFrame, scope.window);
    } else {
        // Shown meanwhile: the frame that followed the pen, the tails where it left them,
        // in the window as its rows are painted where the painter allows it.
        PaintPartSharedShown(fixed.tailsFrame, fixed.picture, scope.window, scope.target, document,
                             ended, TopPart::Tail, base.target.dpiX, base.target.dpiY,
                             base.target.view);
    }
    scope.baseShown = !scope.window.isNull();
    base.picture = std::exchange(fixed.tailsFrame, QImage());
    base.lastEnded = EndOf(ended);
    fixed.Forget(retired);
    if (exactInWindow) return true;
    // The exact stroke over the picture without it, beside the window; the order of the
    // bands hardly matters, as the stroke's copies are everywhere.
    base.job = NewJob(BesideKind::StrokesOver, base.target, scope.target, base.earlier, copy,
                      base.target.height / 2);
    base.state = BaseState::AddingEnded;
    windowFrame = WindowFrame{};
    StartProgressClock();
    return true;
}

bool ScenePicture::EndOnBase(bool overJob, const Document& document) {
    const Stroke& ended = *document.finishedChange.stroke;
    if (overJob) {
        // The copy being painted lacks it: it goes over each band handed in too.
        Stroke* copy = CopyStroke(ended);
        if (copy == nullptr) return false;
        base.endedSinceCopy.push_back(copy);
    } else {
        // The picture without it stays for an Undo.
        base.KeepEarlier(QImage());
    }
    // The stroke just ended is drawn last of all, so over the kept base it gives exactly
    // the whole base. The fixed picture goes first: sharing the base, it would make it copy
    // itself.
    ForgetFixed();
    DrawEndedStroke(ended, QRect());
    base.lastEnded = EndOf(ended);
    return true;
}

bool ScenePicture::EndBeside(PaintScope& scope) {
    const Document& document = scope.document;
    const Stroke& ended = *document.finishedChange.stroke;
    Document* copy = CopyFinishedFrom(document, ended);
    if (copy == nullptr) return false;
    // The picture without it stays for an Undo, and in view until the job is done.
    base.KeepEarlier(QImage());
    ForgetFixed();
    base.job = NewJob(BesideKind::StrokesOver, base.target, scope.target, base.earlier, copy,
                      base.target.height / 2);
    base.state = BaseState::EndingBeside;
    base.lastEnded = EndOf(ended);
    windowFrame = WindowFrame{};
    StartProgressClock();
    return true;
}

void ScenePicture::Reopen(PaintScope& scope) {
    const Stroke& reopened = *scope.document.finishedChange.stroke;
    // Reopened with the pen where it ended, the stroke is what the base shows with it.
    const bool penStayed = base.lastEnded == EndOf(reopened);
    base.RetireJob(retired);
    base.FreeEndedStrokes();
    settle.Forget(retired);
    QImage givenUp = std::exchange(base.picture, std::exchange(base.earlier, QImage()));
    if (penStayed) scope.reopened = std::move(givenUp);
    base.lastEnded = StrokeEnd{};
    base.state = BaseState::Exact;
    // The stroke is again under way with the points it ended with: its fixed part over
    // that base is the picture kept when it ended.
    fixed.Keep(std::exchange(base.earlierFixed, QImage()), scope.document);
}

void ScenePicture::ForgetForRebuild(const PictureTarget& now) {
    base.RetireJob(retired);
    base.FreeEndedStrokes();
    base.lastEnded = StrokeEnd{};
    windowFrame = WindowFrame{};
    // The pictures of the old drawing go first: at a new size, the new ones take their
    // memory, its pages already in.
    base.earlier = QImage();
    base.earlierFixed = QImage();
    ForgetFixed();
    if (fixed.tailsFrame.size() != PixelsOf(now)) fixed.tailsFrame = QImage();
}

bool ScenePicture::StartRebuild(PaintScope& scope) {
    ForgetForRebuild(scope.now);
    RelayBase(scope.now, scope.document);
    base.target = scope.now;
    base.state = BaseState::Exact;  // until the job starts: the picture is the relaid one
    Document* copy = CopyFinishedDrawing(scope.document);
    if (copy == nullptr) return false;
    // The pointer is asked for only here: on some platforms it is a round trip.
    base.job = NewJob(BesideKind::WholeBase, scope.now, scope.target, QImage(), copy,
                      FocusRowOf(scope.widget));
    base.state = BaseState::Rebuilding;
    StartProgressClock();
    return true;
}

void ScenePicture::RebuildHere(PaintScope& scope) {
    // After a Rebuild that found no memory for a copy: the drawing is painted here, from
    // the document itself.
    ForgetForRebuild(scope.now);
    RelayBase(scope.now, scope.document);
    base.target = scope.now;
    PaintSceneBase(base.picture, scope.target, scope.document, scope.now.dpiX, scope.now.dpiY,
                   scope.now.view);
    base.state = BaseState::Exact;
}

void ScenePicture::RelayBase(const PictureTarget& now, const Document& document) {
    // The last picture stays in view while the new one is painted: centred as the scene
    // is, on the background colour of the new one where it does not reach. When it fills
    // the new picture exactly, it is that picture already; a copy would only cost the
    // window's thread a new picture's first touch.
    const QSize pixels = PixelsOf(now);
    if (!base.picture.isNull() && base.picture.size() == pixels &&
        base.picture.devicePixelRatio() == now.ratio && CentreOf(now) == CentreOf(base.target)) {
        return;
    }
    QImage relaid = NewPicture(pixels, PictureFormat);
    relaid.setDevicePixelRatio(now.ratio);
    RelayPictureShared(relaid, ToQColor(document.backgroundColour).rgb(), base.picture,
                       CentreOf(now) - CentreOf(base.target));
    base.picture = std::move(relaid);
}

FrameStep ScenePicture::CarryOutFrame(const FramePlan& plan, PaintScope& scope) {
    // The budget is the stroke under way's: what this paint did before (a copy of the
    // drawing for the workers, a base relaid) is not charged to it.
    scope.budget.Restart();
    FrameStep step = plan.frame;
    for (;;) {
        const Outcome outcome = TryFrame(step, plan.tails, scope);
        if (outcome == Outcome::Done) break;
        if (outcome == Outcome::OverBudget) {
            // Every frame of these points is left to the workers from now on.
            dear = {LastStroke(scope.document), scope.document.placedRevision,
                    scope.document.finishedRevision};
            step = WithoutTime(step);
        } else {
            step = WithoutMemory(step);
        }
    }
    CheckState();
    return step;
}

ScenePicture::Outcome ScenePicture::TryFrame(FrameStep step, TailsInto tails, PaintScope& scope) {
    const auto memory = [](bool had) { return had ? Outcome::Done : Outcome::NoMemory; };
    const auto time = [](bool inTime) { return inTime ? Outcome::Done : Outcome::OverBudget; };
    switch (step) {
        case FrameStep::Straight:
            PaintStraight(scope);
            return Outcome::Done;
        case FrameStep::Tails:
            return time(PaintTails(scope, tails));
        case FrameStep::ShowSettled:
            ShowPicture(scope.painter, settle.picture);
            return Outcome::Done;
        case FrameStep::ShowReopened:
            // Nothing is left to paint beside the window: the picture is the exact one.
            ShowPicture(scope.painter, scope.reopened);
            settle.Settle(scope.reopened, scope.document, retired);
            return Outcome::Done;
        case FrameStep::ReopenedSettle:
            ShowPicture(scope.painter, scope.reopened);
            return memory(SettleBeside(scope));
        case FrameStep::KeepClickFrame:
            return memory(KeepClickFrame(scope));
        case FrameStep::TailsSettle:
            // Meanwhile the frame that follows the pen, painted before the exact picture's
            // workers start, as they would compete with it for the cores.
            if (!PaintTails(scope, tails)) return Outcome::OverBudget;
            return memory(SettleBeside(scope));
        case FrameStep::Exact:
            return time(PaintExact(scope));
        case FrameStep::DearSettle:
            DearSettle(scope);
            return Outcome::Done;
    }
    return Outcome::Done;
}

void ScenePicture::PaintStraight(PaintScope& scope) {
    windowFrame = WindowFrame{};  // the window gets a picture of another paint
    RenderPass pass{};
    pass.view = scope.now.view;
    PainterSurface surface(scope.painter, scope.now.dpiX, scope.now.dpiY);
    RenderScene(surface, scope.target, scope.document, pass);
}

bool ScenePicture::PaintExact(PaintScope& scope) {
    if (!scope.baseShown) ShowPicture(scope.painter, base.picture);
    PainterSurface surface(scope.painter, scope.now.dpiX, scope.now.dpiY);
    BudgetedSurface budgeted(surface, scope.budget);
    RenderPass pass{};
    pass.view = scope.now.view;
    pass.stop = scope.budget.StopFlag();
    RenderSceneTop(budgeted, scope.target, scope.document, pass);
    return !scope.budget.Spent();
}

void ScenePicture::DearSettle(PaintScope& scope) {
    const Document& document = scope.document;
    // Whatever was begun here is painted over, on the painter as the paint found it.
    scope.painter.setWorldTransform(scope.transform);
    // The latest exact picture of the stroke, if one is in: the stroke as it was a point
    // or a move ago, rather than not at all.
    const bool ofStroke = settle.ShowsStroke(document.finishedRevision);
    ShowPicture(scope.painter, ofStroke ? settle.picture : base.picture);
    // Over a base still being painted the exact picture waits for it; one of the stroke
    // already under way is let finish, shown, and then followed by the newest.
    if (base.state != BaseState::Exact || settle.PaintsStroke(document.finishedRevision)) return;
    Document* copy = CopyStrokeUnderWay(document);
    if (copy == nullptr) return;  // the next paint tries again
    settle.Start(NewJob(BesideKind::StrokesOver, scope.now, scope.target, base.picture, copy,
                        scope.now.height / 2),
                 document, retired, true);
}

bool ScenePicture::PaintTails(PaintScope& scope, TailsInto tails) {
    if (!UpdateFixed(scope)) return false;
    const Stroke& stroke = *LastStroke(scope.document);
    const double dpiX = scope.now.dpiX;
    const double dpiY = scope.now.dpiY;
    const ViewTransform& view = scope.now.view;
    scope.baseShown = false;  // the window gets this frame instead
    switch (tails) {
        case TailsInto::WindowPixels:
            // Straight into the window's pixels: a whole frame's copy fewer on the window's
            // thread.
            return PaintPartShared(scope.window, fixed.picture, scope.target, scope.document,
                                   stroke, TopPart::Tail, dpiX, dpiY, view, &scope.budget);
        case TailsInto::OwnFrame:
            // Without a frame of its own (the end of a stroke takes it as the base), one is
            // painted, so that the next end of a stroke finds its pages in; but not while a
            // base is painted beside the window: its picture comes back when it is done,
            // pages in, and the frame takes that memory then, rather than new memory now
            // against the workers. Each thread shows its rows in the window as it goes,
            // where the painter allows it.
            if (!PaintPartSharedShown(fixed.tailsFrame, fixed.picture, scope.window, scope.target,
                                      scope.document, stroke, TopPart::Tail, dpiX, dpiY, view,
                                      &scope.budget)) {
                return false;
            }
            if (scope.window.isNull()) scope.painter.drawImage(0, 0, fixed.tailsFrame);
            return true;
        case TailsInto::None:
        case TailsInto::OnePainter: {
            // One thread: straight onto the window, without a frame to fill first.
            scope.painter.drawImage(0, 0, fixed.picture);
            PainterSurface surface(scope.painter, dpiX, dpiY);
            BudgetedSurface budgeted(surface, scope.budget);
            RenderPass pass{};
            pass.view = view;
            pass.stop = scope.budget.StopFlag();
            RenderSceneStrokePart(budgeted, scope.target, scope.document, stroke, pass,
                                  TopPart::Tail);
            return !scope.budget.Spent();
        }
    }
    return true;
}

bool ScenePicture::UpdateFixed(PaintScope& scope) {
    const Document& document = scope.document;
    const FixedFact fact = fixed.FactFor(document, nullptr);
    if (fact == FixedFact::Current) return true;
    const Stroke& stroke = *LastStroke(document);
    const DeviceRect& target = scope.target;
    const double dpiX = scope.now.dpiX;
    const double dpiY = scope.now.dpiY;
    const ViewTransform& view = scope.now.view;
    // Copies coloured by symmetry cross in an order a growth would not keep, so their
    // picture is drawn whole.
    const bool canGrow = document.colourBySymmetry != 1 && fact == FixedFact::OneClickBehind;
    // Pixels shared with another picture (the base, or the one kept for an Undo) are
    // never painted on in place: that would copy them first, on this thread, into memory
    // whose pages are not in.
    const bool ownPixels = fixed.picture.isDetached();
    QImage picture = std::exchange(fixed.picture, QImage());
    WindowBudget* const budget = &scope.budget;
    bool whole = true;
    if (canGrow && ownPixels) {
        whole = PaintPartShared(picture, QImage(), target, document, stroke, TopPart::FixedGrowth,
                                dpiX, dpiY, view, budget);
    } else if (StrokePartDrawsNothing(target, dpiX, dpiY, document, stroke, TopPart::Fixed, view)) {
        // A stroke just begun: its fixed parts are the base itself, shared, not copied (a
        // whole picture's copy at the first move after every end of a stroke).
        picture = base.picture;
    } else if (canGrow) {
        QImage grown;
        whole = PaintPartShared(grown, picture, target, document, stroke, TopPart::FixedGrowth,
                                dpiX, dpiY, view, budget);
        picture = std::move(grown);
    } else {
        if (!ownPixels) picture = QImage();
        whole = PaintPartShared(picture, base.picture, target, document, stroke, TopPart::Fixed,
                                dpiX, dpiY, view, budget);
    }
    // A picture left unfinished is of no use.
    fixed.Keep(whole ? std::move(picture) : QImage(), document);
    CheckState();
    return whole;
}

bool ScenePicture::KeepClickFrame(PaintScope& scope) {
    // A click where the pen is shows what the frame that followed the pen there showed:
    // that frame stays, and the fixed picture the click makes is painted beside the window.
    // Only where it cannot grow: a growth costs less than the copy a worker needs.
    Document* copy = CopyStrokeUnderWay(scope.document);
    if (copy == nullptr) return false;
    fixed.GiveUpJob(retired);
    fixed.KeepNext(NewJob(BesideKind::FixedPartOver, scope.now, scope.target, base.picture, copy,
                          scope.now.height / 2),
                   scope.document);
    return true;
}

bool ScenePicture::SettleBeside(PaintScope& scope) {
    // Already painting this picture.
    if (settle.state == SettleState::Painting && settle.jobRevision == scope.document.revision) {
        return true;
    }
    Document* copy = CopyStrokeUnderWay(scope.document);
    if (copy == nullptr) return false;
    settle.Start(NewJob(BesideKind::StrokesOver, scope.now, scope.target, base.picture, copy,
                        scope.now.height / 2),
                 scope.document, retired);
    return true;
}

void ScenePicture::NoteWindowFrame(const PaintScope& scope, FrameStep frame) {
    windowFrame = WindowFrame{};
    // A dear stroke's frame may show it with the pen where it was.
    if (base.job != nullptr || frame == FrameStep::DearSettle ||
        !PaintsTheWindow(scope.painter, scope.widget)) {
        return;
    }
    const bool exact = ShowsExact(frame) && base.state == BaseState::Exact;
    // Asked again: a frame painted through a surface on the painter is not noted, as the
    // surface leaves the painter on the logical mapping.
    const QImage window = PainterPixels(scope.painter, base.picture);
    if (window.isNull()) return;
    windowFrame = {scope.painter.paintEngine()->paintDevice(),
                   window.constBits(),
                   scope.document.placedRevision,
                   EndOf(*LastStroke(scope.document)),
                   exact,
                   {}};
}

void ScenePicture::PaintProgress(PaintScope& scope) const {
    if (base.job == nullptr || !progressShown) return;
    const int done = static_cast<int>(scope.widget.width() * base.job->Progress());
    scope.painter.resetTransform();
    scope.painter.fillRect(QRect(0, 0, done, ProgressLineHeight),
                           scope.widget.palette().highlight());
}

void ScenePicture::StartWorkers() {
    // Only once the frame is painted: started sooner, the workers would compete with the
    // window's thread for the cores, and for the new pages of a new size's window.
    if (base.job != nullptr) base.job->Start();
    if (settle.job != nullptr) settle.job->Start();
    if (fixed.job != nullptr) fixed.job->Start();
}

std::unique_ptr<BandWorkers> ScenePicture::NewJob(BesideKind kind, const PictureTarget& now,
                                                  const DeviceRect& target, QImage under,
                                                  Document* copy, int focusRow) {
    BesideJob job;
    job.kind = kind;
    job.target = {PixelsOf(now), now.ratio, target, now.dpiX, now.dpiY, now.view};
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
    if (base.job == nullptr || progressShown) return;
    progressShown = true;
    repaint();
}

void ScenePicture::TakeFinishedWork() {
    retired.FreeEnded();
    if (const Document* document = base.target.document; document != nullptr) {
        // A stroke found dear shows each exact picture of it as it comes.
        const bool painting = settle.state == SettleState::Painting;
        const bool current = settle.TakeIfDone(document->revision);
        const bool taken = painting && settle.state != SettleState::Painting;
        if (current ||
            (taken && WasDear(*document) && settle.ShowsStroke(document->finishedRevision))) {
            repaint();
        }
    }
    if (base.state == BaseState::Rebuilding) {
        // Read before the bands are taken: a band finished in between would be left out.
        const bool complete = base.job->Complete();
        TakeBands();
        if (complete) BaseJobDone();
    } else if (base.job != nullptr && base.job->Complete()) {
        // The stroke last ended, exact over the earlier: the base, whole.
        ForgetFixed();
        base.picture = base.job->TakeImage();
        for (const Stroke* ended : base.endedSinceCopy)
            DrawEndedStroke(*ended, QRect());
        BaseJobDone();
    }
    CheckState();
}

void ScenePicture::BaseJobDone() {
    // Every band is in, with the strokes ended meanwhile over it: the whole base.
    base.JobDone();
    progressDue.stop();
    repaint();
}

void ScenePicture::TakeBands() {
    std::vector<QRect> rows;
    base.job->TakeFinishedBands(rows);
    if (rows.empty()) return;
    // First, so that a fixed picture sharing the base does not make it copy itself.
    ForgetFixed();
    {
        QPainter painter(&base.picture);
        for (const QRect& band : rows) {
            painter.setClipRect(band);
            painter.drawImage(0, 0, base.job->Image());
        }
    }
    for (const QRect& band : rows) {
        for (const Stroke* ended : base.endedSinceCopy)
            DrawEndedStroke(*ended, band);
    }
    repaint();
}

void ScenePicture::ForgetFixed() {
    fixed.Forget(retired);
    settle.Forget(retired);
}

void ScenePicture::DrawEndedStroke(const Stroke& stroke, const QRect& rows) {
    QPainter painter(&base.picture);
    if (!rows.isNull()) painter.setClipRect(rows);
    PainterSurface surface(painter, base.target.dpiX, base.target.dpiY);
    RenderPass pass{};
    pass.view = base.target.view;
    RenderSceneStroke(surface, {0, 0, base.target.width, base.target.height}, *base.target.document,
                      stroke, pass);
}

bool ScenePicture::AtRest(const PictureTarget& now, const Document& document) const {
    return base.state == BaseState::Exact && !base.picture.isNull() && now == base.target &&
           base.finished == document.finishedRevision;
}

QImage ScenePicture::WholePicture(const PictureTarget& now, const Document& document) const {
    constexpr double OneToOne = 1.0;
    QImage picture;
    if (now.ratio != OneToOne || !ExactPictureInto(picture, now, document)) return {};
    return picture;
}

bool ScenePicture::ExactPictureInto(QImage& picture, const PictureTarget& now,
                                    const Document& document) const {
    if (!AtRest(now, document)) return false;
    // A picture of another shape is given up only once the new one has its memory.
    QImage into =
        picture.size() == base.picture.size() ? std::exchange(picture, QImage()) : QImage();
    if (!ShapedLike(into, base.picture)) return false;
    // The exact picture painted beside the window is that very picture, however dear.
    if (settle.SettledFor(document.revision)) {
        CopyPictureShared(into, settle.picture);
        picture = std::move(into);
        return true;
    }
    CopyPictureShared(into, base.picture);
    {
        QPainter painter(&into);
        PainterSurface surface(painter, now.dpiX, now.dpiY);
        RenderPass pass{};
        pass.view = now.view;
        RenderSceneTop(surface, {0, 0, now.width, now.height}, document, pass);
    }
    picture = std::move(into);
    return true;
}
