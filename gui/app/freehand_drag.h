// The left button's drag over the drawing widget: in click mode a press places a point;
// in freehand mode a press places the first point of a path, moving with the button
// held places points along the pointer's way (thinned as they come), and the release
// ends the stroke there. A drag shorter than the platform's start-drag distance is a
// click. The plan for each event is PlanDrag's; this runs it on the document.
#pragma once

#include <QList>
#include <QPoint>
#include <cstdint>
#include <functional>

#include "core/document/document.h"
#include "core/document/freehand.h"

class QWidget;

class FreehandDrag {
  public:
    // How a pen event at a pixel of the widget reaches the drawing (HandlePenEvent).
    using PenEvents = std::function<void(QPoint pixel, int32_t event)>;

    // A drag over `widget`, the drawing widget of `document`, whose pen events go to
    // `penEvent`.
    FreehandDrag(const QWidget& widget, Document& document, PenEvents penEvent);

    // The left button went down at `pixel`.
    void Press(QPoint pixel);
    // The pointer moved to `pixel`, over the widget.
    void Move(QPoint pixel);
    // The left button came up at `pixel`; `over` whether that is over the widget (a
    // stroke drawn off the edge ends where the pen left it).
    void Release(QPoint pixel, bool over);
    // Something other than the drag changed the stroke under way (a double click): the
    // drag, if any, is over.
    void Interrupt();

    DragState State() const { return state; }

  private:
    void Run(DragEvent event, QPoint pixel);
    void Follow(QPoint pixel);
    bool BeyondDragDistance(QPoint pixel) const;
    // How far the points placed may stray from the pointer's path, in the widget's
    // pixels: half a pixel of the screen, and the half pixel the positions are rounded to.
    double Tolerance() const;

    const QWidget& widget;
    Document& document;
    PenEvents penEvent;
    DragState state = DragState::Idle;
    FreehandPath path{};
    QPoint pressPixel;
    QPoint lastPixel;           // the last position the path was given
    QList<QPoint> heldSamples;  // Pressed: the way since the press, not yet a path
    uint64_t lastRevision = 0;  // the document's revision after this drag's last event
};
