// The drawing widget: the central widget of a main window. It paints the whole scene on
// every paint and turns mouse moves, the left button's presses, drags and releases
// (FreehandDrag) and right presses into pen events. It
// also holds the window's view (zoom and pan, never saved) and the gestures beyond the
// pen (drawing_gestures.h): the lattice's handles, shown with the guide, are dragged, and
// a middle drag, Space with a left drag, or the wheel move the view; Ctrl with the wheel
// zooms about the pointer. While the lattice or the view changes faster than the exact
// picture is painted, the window shows the last exact one mapped to it
// (following_picture.h).
#pragma once

#include <QPointF>
#include <QTimer>
#include <QWidget>
#include <cstdint>

#include "core/document/device_mapping.h"
#include "core/document/document.h"
#include "core/symmetry/lattice_shape.h"
#include "core/symmetry/picture_follow.h"
#include "core/symmetry/view_limits.h"
#include "gui/app/drawing_gestures.h"
#include "gui/app/freehand_drag.h"
#include "gui/output/following_picture.h"
#include "gui/output/scene_picture.h"

class QPainter;

// Whether the hand is changing the lattice or the view the window follows.
enum class HandPace : int32_t {
    Moving,   // the frames are the following picture's alone, nothing else is painted
    Resting,  // the exact picture is painted (beside the window) for what the hand left
};

class DrawingWidget final : public QWidget {
    Q_OBJECT

  public:
    // The widget of `document`, inside the window `parent` that owns both.
    DrawingWidget(QWidget* parent, Document& document);

    // The drawing it shows.
    Document& drawing() const { return document; }

    // The picture kept between paints; only the paint path paints with it.
    ScenePicture& picture() { return scenePicture; }
    const ScenePicture& picture() const { return scenePicture; }

    // The pen moved: the next paint may draw only the tails of the stroke under way,
    // and once the pen rests a little the window is painted exactly again.
    void penMoved();

    // How the window looks at the drawing now.
    const ViewTransform& view() const { return shownView; }
    // The limits of the view for the lattice shown and the widget's size.
    ViewLimits viewLimits() const;
    // ZoomBy: `steps` zoom levels in (positive) or out about the pixel `fixed`.
    void zoomBy(int steps, QPoint fixed);
    // ZoomByAtPointer: ZoomBy about the pointer when it is over the widget, else about
    // the centre.
    void zoomByAtPointer(int steps);
    // ShowTrueScale: true scale, the drawing's centre in the middle.
    void showTrueScale();
    // PanBy: the drawing moved by `by` pixels, within the view's reach.
    void panBy(QPoint by);

    // The lattice the window shows: the drawing's, or the one a handle in the hand asks
    // for.
    Basis shownBasis() const;
    // The gesture under way.
    Gesture gesture() const { return current; }
    // Space held down: a left drag moves the view.
    void setSpaceHeld(bool held);
    // Esc: a handle in the hand goes back where it was taken from; true when one was.
    bool cancelGesture();

    // PaintFrame: the frame of a paint event, with `painter` active on the widget: the
    // picture, then what lies over it.
    void paintFrame(QPainter& painter);
    // PaintOverlay: what lies over the picture, never part of it: the lattice's handles
    // while the guide is shown. False when there is nothing.
    bool paintOverlay(QPainter& painter) const;

  signals:
    // The zoom or the pan changed.
    void viewChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // A double click ends the stroke at the point its first click placed.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void forward(QMouseEvent* event, int32_t penEvent);
    // The event's pixel, and whether it lies on the widget: Qt keeps sending moves
    // outside it while a button is held, and the pen only follows the mouse over the
    // drawing, so the tracking point stays where it left.
    QPoint PixelOf(const QMouseEvent* event, bool& over) const;
    void changeView(const ViewTransform& next);
    PictureSight sightOf(const ViewTransform& view, const Basis& basis) const;
    void beginFollowing();
    // The handles shown (with the guide) at their pixels; how many.
    int32_t handleDots(HandleSpot spots[MaximumHandles], QPointF dots[MaximumHandles]) const;
    // The logical pixels paintOverlay may touch, one rectangle a handle; how many.
    int32_t overlayAreas(QRect areas[MaximumHandles]) const;
    int32_t handleAt(QPointF pointer) const;
    void beginHandleDrag(QPointF pointer);
    void dragHandleTo(QPointF pointer);
    // The hand rests with a lattice or a view that the window follows: the exact picture
    // is painted for it, beside the window.
    void handRests();
    void endHandleDrag();
    void updateHover(QPointF pointer);
    void updateCursor();

    Document& document;
    FreehandDrag drag;
    ScenePicture scenePicture{[this] { update(); }};
    FollowingPicture followingPicture;
    QTimer restTimer;
    ViewTransform shownView{};
    Gesture current = Gesture::Pen;
    // While the window follows: whether the hand moves the lattice or the view, and the
    // pause after which it rests.
    HandPace pace = HandPace::Resting;
    QTimer handRest;
    // DragHandle: what the drag began from, the handle, where the pointer took it, the
    // lattice it asks for now.
    LatticeShaping shaping{};
    LatticeHandle draggedHandle = LatticeHandle::First;
    int32_t draggedSpot = -1;  // its place among the handles shown
    LogicalPoint grabOffset{};
    Basis dragBasis{};
    // Pan: where the pointer was, and the button that began it.
    QPoint panFrom;
    bool panWithMiddle = false;
    bool spaceHeld = false;
    int32_t hovered = -1;  // the handle under the pointer, or -1
    int zoomAngle = 0;     // of the wheel with Ctrl, not yet a whole step
    // The rim of a rosette's motif, for the placed points it was found for.
    mutable uint64_t rimPlaced = UINT64_MAX;
    mutable double rimRadius = 1.0;
};

// PaintDrawingWindow: renders the whole scene of the drawing into `widget`. Call only from
// its paint event; Qt's backing store shows the finished picture in one step. The finished
// strokes come from the widget's kept picture while they stay the same; only the stroke
// under way is drawn anew.
void PaintDrawingWindow(DrawingWidget& widget);

// HandlePenEvent: a pen event at a pixel of `widget`: through the widget's view to logical
// units, to drawing space, applied to the last stroke of its drawing, then a repaint is
// asked for.
void HandlePenEvent(DrawingWidget& widget, int clientX, int clientY, int32_t event);

// HandleStrokeKey: Enter ends the stroke under way where the pen is, as a right click
// there does; Esc ends it at its last placed point. False for any other key (Qt::Key).
bool HandleStrokeKey(Document& document, int key);
