// The drawing widget: the central widget of a main window. It paints the whole scene on
// every paint and turns mouse moves, the left button's presses, drags and releases
// (FreehandDrag) and right presses into pen events.
#pragma once

#include <QTimer>
#include <QWidget>
#include <cstdint>

#include "core/document/document.h"
#include "gui/app/freehand_drag.h"
#include "gui/output/scene_picture.h"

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

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // A double click ends the stroke at the point its first click placed.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void forward(QMouseEvent* event, int32_t penEvent);
    // The event's pixel, and whether it lies on the widget: Qt keeps sending moves
    // outside it while a button is held, and the pen only follows the mouse over the
    // drawing, so the tracking point stays where it left.
    QPoint PixelOf(const QMouseEvent* event, bool& over) const;

    Document& document;
    FreehandDrag drag;
    ScenePicture scenePicture{[this] { update(); }};
    QTimer restTimer;
};

// PaintDrawingWindow: renders the whole scene of the drawing into `widget`. Call only from
// its paint event; Qt's backing store shows the finished picture in one step. The finished
// strokes come from the widget's kept picture while they stay the same; only the stroke
// under way is drawn anew.
void PaintDrawingWindow(DrawingWidget& widget);

// HandlePenEvent: a pen event at a pixel of `widget`: to logical units, to drawing space,
// applied to the last stroke of its drawing, then a repaint is asked for.
void HandlePenEvent(DrawingWidget& widget, int clientX, int clientY, int32_t event);

// HandleStrokeKey: Enter ends the stroke under way where the pen is, as a right click
// there does; Esc ends it at its last placed point. False for any other key (Qt::Key).
bool HandleStrokeKey(Document& document, int key);
