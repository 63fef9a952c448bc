#include "gui/app/drawing_widget.h"

#include <QCursor>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "core/document/pen_input.h"
#include "core/text_ids.h"
#include "gui/app/window_resources.h"
#include "gui/app/window_status.h"
#include "gui/localisation/language_module.h"
#include "gui/output/lattice_handles.h"
#include "gui/platform/widget_mapping.h"

namespace {

// A pause of the hand this long counts as rest: the exact picture is painted then.
constexpr int RestMilliseconds = 150;
// One notch of a mouse wheel, in eighths of a degree, as Qt reports it.
constexpr int WheelNotch = 120;
// A notch of the wheel moves the view this many pixels (a fraction of a notch, less).
constexpr int PixelsPerNotch = 60;

PressButton ButtonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return PressButton::Left;
        case Qt::MiddleButton:
            return PressButton::Middle;
        case Qt::RightButton:
            return PressButton::Right;
        default:
            return PressButton::Other;
    }
}

}  // namespace

DrawingWidget::DrawingWidget(QWidget* parent, Document& shown)
    : QWidget(parent), document(shown), drag(*this, shown, [this](QPoint pixel, int32_t penEvent) {
          HandlePenEvent(*this, pixel.x(), pixel.y(), penEvent);
      }) {
    // Every pixel comes from the scene pass, so nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);  // the pen follows the mouse with no button held
    setCursor(DrawingCursor());
    // The picture is never mirrored, whatever the reading order of the language.
    setLayoutDirection(Qt::LeftToRight);
    restTimer.setSingleShot(true);
    restTimer.setInterval(RestMilliseconds);
    connect(&restTimer, &QTimer::timeout, this, [this] { update(); });
    handRest.setSingleShot(true);
    handRest.setInterval(RestMilliseconds);
    connect(&handRest, &QTimer::timeout, this, [this] { handRests(); });
}

void DrawingWidget::penMoved() {
    scenePicture.PenMoved();
    restTimer.start();
}

// ---------------------------------------------------------------------------------------
// The view
// ---------------------------------------------------------------------------------------

ViewLimits DrawingWidget::viewLimits() const {
    return ViewLimitsOf(document.groupIndex, shownBasis(), ClientRectOf(*this), logicalDpiX(),
                        logicalDpiY());
}

void DrawingWidget::zoomBy(int steps, QPoint fixed) {
    changeView(SteppedView(shownView, steps, {fixed.x(), fixed.y()}, viewLimits(),
                           ClientRectOf(*this), logicalDpiX(), logicalDpiY()));
}

void DrawingWidget::zoomByAtPointer(int steps) {
    const QPoint pointer = mapFromGlobal(QCursor::pos());
    zoomBy(steps, rect().contains(pointer) ? pointer : rect().center());
}

void DrawingWidget::showTrueScale() {
    changeView(BoundedView(TrueScaleView, viewLimits(), ClientRectOf(*this), logicalDpiX(),
                           logicalDpiY()));
}

void DrawingWidget::panBy(QPoint by) {
    changeView(PannedView(shownView, by.x(), by.y(), viewLimits(), ClientRectOf(*this),
                          logicalDpiX(), logicalDpiY()));
}

void DrawingWidget::changeView(const ViewTransform& next) {
    if (next == shownView) return;
    beginFollowing();
    shownView = next;
    update();
    emit viewChanged();
}

PictureSight DrawingWidget::sightOf(const ViewTransform& view, const Basis& basis) const {
    return {ViewMapping(ClientRectOf(*this), logicalDpiX(), logicalDpiY(), view), basis};
}

void DrawingWidget::beginFollowing() {
    followingPicture.Begin(scenePicture, PictureTargetOf(*this, document, shownView), document,
                           sightOf(shownView, BasisOf(document)));
    // Until the hand rests, no exact picture is begun (and given up at the next move).
    pace = HandPace::Moving;
    handRest.start();
}

void DrawingWidget::handRests() {
    pace = HandPace::Resting;
    // The lattice in the hand is set on the drawing, as after any change of it.
    if (current == Gesture::DragHandle && dragBasis != BasisOf(document)) {
        SetBasis(document, dragBasis);
    }
    update();
}

void DrawingWidget::resizeEvent(QResizeEvent* event) {
    // A smaller window may zoom out further; a larger one may have to move back within
    // the reach.
    const ViewTransform bounded =
        BoundedView(shownView, viewLimits(), ClientRectOf(*this), logicalDpiX(), logicalDpiY());
    if (!(bounded == shownView)) {
        shownView = bounded;
        emit viewChanged();
    }
    QWidget::resizeEvent(event);
}

// ---------------------------------------------------------------------------------------
// The lattice's handles
// ---------------------------------------------------------------------------------------

Basis DrawingWidget::shownBasis() const {
    return current == Gesture::DragHandle ? dragBasis : BasisOf(document);
}

int32_t DrawingWidget::handleDots(HandleSpot spots[MaximumHandles],
                                  QPointF dots[MaximumHandles]) const {
    if (document.showGuide != 1) return 0;
    // Only a rosette's handle sits at the rim; finding it walks every point.
    if (LatticeTypeOf(document.groupIndex) == LatticeType::Rosette &&
        rimPlaced != document.placedRevision) {
        rimRadius = RimRadiusOf(document);
        rimPlaced = document.placedRevision;
    }
    const int32_t count = HandlesOf(document.groupIndex, shownBasis(), rimRadius, spots);
    HandleDots(spots, count,
               ViewMapping(ClientRectOf(*this), logicalDpiX(), logicalDpiY(), shownView), dots);
    return count;
}

int32_t DrawingWidget::handleAt(QPointF pointer) const {
    HandleSpot spots[MaximumHandles];
    QPointF dots[MaximumHandles];
    return HandleAt(dots, handleDots(spots, dots), pointer);
}

void DrawingWidget::beginHandleDrag(QPointF pointer) {
    HandleSpot spots[MaximumHandles];
    QPointF dots[MaximumHandles];
    const int32_t hit = HandleAt(dots, handleDots(spots, dots), pointer);
    if (hit < 0) return;
    shaping = BeginShaping(document);
    draggedHandle = spots[hit].handle;
    draggedSpot = hit;
    const LogicalPoint at = WidgetPointToLogical(*this, shownView, pointer.toPoint());
    grabOffset = {at.x - spots[hit].position.x, at.y - spots[hit].position.y};
    dragBasis = BasisOf(document);
    current = Gesture::DragHandle;
    updateCursor();
}

void DrawingWidget::dragHandleTo(QPointF pointer) {
    const LogicalPoint at = WidgetPointToLogical(*this, shownView, pointer.toPoint());
    const Basis next =
        DraggedBasis(shaping, draggedHandle, {at.x - grabOffset.x, at.y - grabOffset.y});
    if (next == dragBasis) return;
    // The frames follow from the last exact picture until the hand rests.
    beginFollowing();
    dragBasis = next;
    update();
}

void DrawingWidget::endHandleDrag() {
    handRest.stop();
    pace = HandPace::Resting;
    if (dragBasis != BasisOf(document)) SetBasis(document, dragBasis);
    // One step for Undo, however long the drag.
    RecordBasisChange(document, shaping.start);
    current = Gesture::Pen;
    updateCursor();
    update();
}

bool DrawingWidget::cancelGesture() {
    if (current != Gesture::DragHandle) return false;
    handRest.stop();
    pace = HandPace::Resting;
    current = Gesture::Pen;
    if (BasisOf(document) != shaping.start) SetBasis(document, shaping.start);
    updateCursor();
    update();
    return true;
}

void DrawingWidget::updateHover(QPointF pointer) {
    const int32_t now = handleAt(pointer);
    if (now == hovered) return;
    hovered = now;
    if (hovered >= 0) {
        if (auto* window = qobject_cast<QMainWindow*>(this->window()); window != nullptr)
            ShowStatusNote(*window, LanguageString(LatticeHandleHint, LatticeNoteCapacity));
    }
    updateCursor();
    update();
}

void DrawingWidget::setSpaceHeld(bool held) {
    if (spaceHeld == held) return;
    spaceHeld = held;
    updateCursor();
}

void DrawingWidget::updateCursor() {
    if (current == Gesture::Pan) {
        setCursor(Qt::ClosedHandCursor);
    } else if (spaceHeld) {
        setCursor(Qt::OpenHandCursor);
    } else if (current == Gesture::DragHandle || hovered >= 0) {
        setCursor(Qt::SizeAllCursor);
    } else {
        setCursor(DrawingCursor());
    }
}

// ---------------------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------------------

void DrawingWidget::paintEvent(QPaintEvent*) {
    PaintDrawingWindow(*this);
}

void DrawingWidget::paintFrame(QPainter& painter) {
    // A lattice of other limits (a smaller one, from a dialog or an Undo) may not allow
    // the zoom any more.
    const ViewTransform bounded =
        BoundedView(shownView, viewLimits(), ClientRectOf(*this), logicalDpiX(), logicalDpiY());
    if (!(bounded == shownView)) {
        shownView = bounded;
        emit viewChanged();
    }
    const PictureTarget now = PictureTargetOf(*this, document, shownView);
    const bool following = followingPicture.State() == FollowState::Following &&
                           (pace == HandPace::Moving || !scenePicture.AtRest(now, document) ||
                            shownBasis() != BasisOf(document));
    if (!following) followingPicture.End();
    // While the hand moves, the kept picture is left as it is: a pass for the lattice or
    // the view of the moment would be given up at the next move.
    if (!following || pace == HandPace::Resting) {
        scenePicture.Paint(painter, *this, document, shownView);
    }
    if (following) {
        followingPicture.Paint(painter, document, sightOf(shownView, shownBasis()), now);
        // What lies over the picture must never be taken for it (as the base of a stroke
        // ended where the pen is, or a copy).
        scenePicture.WindowPaintedOver();
    } else {
        // The handles cover a few pixels: the picture keeps those it showed there, so that
        // the window's pixels stay its frame.
        QRect areas[MaximumHandles];
        scenePicture.KeepWindowUnder(painter, areas, overlayAreas(areas));
    }
    paintOverlay(painter);
}

int32_t DrawingWidget::overlayAreas(QRect areas[MaximumHandles]) const {
    HandleSpot spots[MaximumHandles];
    QPointF dots[MaximumHandles];
    const int32_t handles = handleDots(spots, dots);
    for (int32_t i = 0; i < handles; ++i)
        areas[i] = HandleArea(dots[i]);
    return handles;
}

bool DrawingWidget::paintOverlay(QPainter& painter) const {
    HandleSpot spots[MaximumHandles];
    QPointF dots[MaximumHandles];
    const int32_t handles = handleDots(spots, dots);
    if (handles == 0) return false;
    PaintLatticeHandles(painter, dots, handles,
                        current == Gesture::DragHandle ? draggedSpot : hovered);
    return true;
}

void DrawingWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPointF pointer = event->position();
    switch (current) {
        case Gesture::Pan:
            panBy(pointer.toPoint() - panFrom);
            panFrom = pointer.toPoint();
            return;
        case Gesture::DragHandle:
            dragHandleTo(pointer);
            return;
        case Gesture::Pen:
            break;
    }
    updateHover(pointer);
    bool over = false;
    const QPoint pixel = PixelOf(event, over);
    if (over) drag.Move(pixel);
}

void DrawingWidget::mousePressEvent(QMouseEvent* event) {
    if (current != Gesture::Pen) return;  // a press during a gesture changes nothing
    const QPointF pointer = event->position();
    const PressFacts press{ButtonOf(event->button()), spaceHeld, handleAt(pointer) >= 0};
    switch (GestureForPress(current, press)) {
        case Gesture::Pan:
            current = Gesture::Pan;
            panFrom = pointer.toPoint();
            panWithMiddle = press.button == PressButton::Middle;
            updateCursor();
            return;
        case Gesture::DragHandle:
            beginHandleDrag(pointer);
            return;
        case Gesture::Pen:
            break;
    }
    if (event->button() == Qt::LeftButton) {
        bool over = false;
        const QPoint pixel = PixelOf(event, over);
        if (over) drag.Press(pixel);
    } else if (event->button() == Qt::RightButton) {
        forward(event, PenEndStroke);
    } else {
        QWidget::mousePressEvent(event);
    }
}

void DrawingWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (current == Gesture::Pen && event->button() == Qt::LeftButton) {
        bool over = false;
        const QPoint pixel = PixelOf(event, over);
        drag.Release(pixel, over);
        return;
    }
    if (!EndsGesture(current, ButtonOf(event->button()), panWithMiddle)) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    if (current == Gesture::DragHandle) {
        endHandleDrag();
        return;
    }
    current = Gesture::Pen;
    updateCursor();
}

void DrawingWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click on a handle, or with Space held, is a press of
    // its own; so is any during a gesture.
    if (event->button() != Qt::LeftButton || current != Gesture::Pen || spaceHeld ||
        handleAt(event->position()) >= 0) {
        mousePressEvent(event);
        return;
    }
    drag.Interrupt();
    EndStroke(document, StrokeEnding::AtLastPlacedPoint);
    InvalidateDrawing(document);
}

void DrawingWidget::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        zoomAngle += event->angleDelta().y();
        const int steps = zoomAngle / WheelNotch;
        zoomAngle -= steps * WheelNotch;
        if (steps != 0) zoomBy(steps, event->position().toPoint());
        event->accept();
        return;
    }
    QPoint by = event->pixelDelta();
    if (by.isNull()) by = event->angleDelta() * PixelsPerNotch / WheelNotch;
    // Shift turns the wheel across, as in most programs.
    if ((event->modifiers() & Qt::ShiftModifier) && by.x() == 0) by = QPoint(by.y(), 0);
    panBy(by);
    event->accept();
}

QPoint DrawingWidget::PixelOf(const QMouseEvent* event, bool& over) const {
    const QPoint pixel = event->position().toPoint();
    over = rect().contains(pixel);
    return pixel;
}

void DrawingWidget::forward(QMouseEvent* event, int32_t penEvent) {
    bool over = false;
    const QPoint pixel = PixelOf(event, over);
    if (over) HandlePenEvent(*this, pixel.x(), pixel.y(), penEvent);
}

void PaintDrawingWindow(DrawingWidget& widget) {
    QPainter painter(&widget);
    widget.paintFrame(painter);
}

bool HandleStrokeKey(Document& document, int key) {
    StrokeEnding ending{};
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            ending = StrokeEnding::AtPen;
            break;
        case Qt::Key_Escape:
            ending = StrokeEnding::AtLastPlacedPoint;
            break;
        default:
            return false;
    }
    EndStroke(document, ending);
    InvalidateDrawing(document);
    return true;
}

void HandlePenEvent(DrawingWidget& widget, int clientX, int clientY, int32_t event) {
    Document& document = widget.drawing();
    const LogicalPoint logical =
        WidgetPointToLogical(widget, widget.view(), QPoint(clientX, clientY));
    ApplyPenEvent(LogicalToDrawing(document, logical), document, event);
    if (event == PenMove) widget.penMoved();
    InvalidateDrawing(document);
}
