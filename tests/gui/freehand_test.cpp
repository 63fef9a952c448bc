// Freehand drawing through the real window: the Freehand button, a drag with the left
// button held that becomes an ordinary stroke of a few points along the way, a drag too
// short to be one, and the picture that follows.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/document/device_mapping.h"
#include "core/render/scene.h"
#include "gui/app/dispatcher.h"
#include "gui/app/drawing_widget.h"
#include "gui/platform/widget_mapping.h"
#include "support/drawn_curves.h"
#include "support/gui_app_fixture.h"
#include "support/gui_drawing_grab.h"
#include "support/gui_straight_pass.h"
#include "support/recording_surface.h"
#include "support/scene_images.h"

namespace {

constexpr CommandId FreehandButton = CmdToolBase + static_cast<int>(DrawingMode::Freehand);
constexpr CommandId ClickPointsButton = CmdToolBase + static_cast<int>(DrawingMode::ClickPoints);

void Send(QWidget* widget, QEvent::Type type, QPoint pixel, Qt::MouseButton button,
          Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(pixel), widget->mapToGlobal(QPointF(pixel)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Presses the left button at the first pixel, moves it held through the others and lets
// go at the last, as the system reports a drag; `paint` lets each move be painted.
void Drag(QWidget* widget, const std::vector<QPoint>& way, bool paint = false) {
    Send(widget, QEvent::MouseButtonPress, way.front(), Qt::LeftButton, Qt::LeftButton);
    for (size_t i = 1; i < way.size(); ++i) {
        Send(widget, QEvent::MouseMove, way[i], Qt::NoButton, Qt::LeftButton);
        if (paint) QCoreApplication::processEvents();
    }
    Send(widget, QEvent::MouseButtonRelease, way.back(), Qt::LeftButton, Qt::NoButton);
}

// A pixel of `widget` for a drawing-space point, through the mapping pen and paint share.
QPointF PixelOf(const QWidget& widget, const Document& document, PointPair point) {
    const DeviceMapping mapping =
        CentredMapping(ClientRectOf(widget), widget.logicalDpiX(), widget.logicalDpiY());
    const int32_t* b = document.basis;
    const double x = point.x * b[0] + point.y * b[2];
    const double y = point.x * b[1] + point.y * b[3];
    return {mapping.origin.x + x * mapping.dotsPerInchX / LogicalUnitsPerInch,
            mapping.origin.y - y * mapping.dotsPerInchY / LogicalUnitsPerInch};
}

}  // namespace

// A circle dragged with the button held gives one ended stroke of a few points that
// begins and ends where the drag did, and whose smooth curve, as the engine draws it,
// runs within 1.6 pixels of the circle all the way round.
TEST_F(AppTest, ACircleDraggedFreehandIsAFewPointStrokeAlongIt) {
    MainWindow* window = NewMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_TRUE(GiveDrawingSize(*window, QSize(640, 400)));
    Document& document = window->document();
    DrawingWidget* drawing = window->drawingWidget();
    Press(*window, static_cast<CommandId>(CmdGroupBase + RosetteC1));  // one copy
    Press(*window, FreehandButton);
    EXPECT_EQ(document.drawingMode, DrawingMode::Freehand);
    EXPECT_TRUE(window->toolbarAction(FreehandButton)->isChecked());
    EXPECT_FALSE(window->toolbarAction(ClickPointsButton)->isChecked());

    const QPointF centre(320, 200);
    constexpr double Radius = 120.0;
    constexpr int Samples = 180;  // a pointer reported every 4 pixels or so
    std::vector<QPoint> way;
    for (int i = 0; i <= Samples; ++i) {
        const double a = 2.0 * std::numbers::pi * i / Samples;
        way.push_back((centre + Radius * QPointF(std::cos(a), std::sin(a))).toPoint());
    }
    Drag(drawing, way);

    ASSERT_EQ(CountStrokes(document), 2) << "the release ends the stroke";
    const Stroke& stroke = *document.strokes;
    const int points = CountPoints(stroke);
    EXPECT_GE(points, 12);
    EXPECT_LE(points, 40) << "of " << Samples << " samples";
    const QPointF first = PixelOf(*drawing, document, {stroke.points->x, stroke.points->y});
    const QPointF last = PixelOf(*drawing, document, {stroke.lastPoint->x, stroke.lastPoint->y});
    EXPECT_LE(QLineF(first, way.front()).length(), 0.5);
    EXPECT_LE(QLineF(last, way.back()).length(), 0.5) << "closed: it ends where it began";
    EXPECT_EQ(stroke.style.curveKind, CurveKind::SmoothCurve);

    RecordingSurface surface(drawing->logicalDpiX(), drawing->logicalDpiY());
    RenderPass pass{};
    RenderScene(surface, ClientRectOf(*drawing), document, pass);
    const std::vector<std::vector<PointPair>> curves = DrawnCurves(surface);
    ASSERT_EQ(curves.size(), 1u);
    const DeviceMapping mapping = surface.mappings.front();
    double farthest = 0.0;
    for (const PointPair& p : curves.front()) {
        const QPointF pixel(mapping.origin.x + p.x * mapping.dotsPerInchX / LogicalUnitsPerInch,
                            mapping.origin.y - p.y * mapping.dotsPerInchY / LogicalUnitsPerInch);
        farthest = std::max(farthest, std::abs(QLineF(pixel, centre).length() - Radius));
    }
    EXPECT_LE(farthest, 1.6);
    // And all the way round: the curve's points are never far apart along it.
    const std::vector<PointPair>& curve = curves.front();
    for (size_t i = 1; i < curve.size(); ++i)
        EXPECT_LE(std::hypot(curve[i].x - curve[i - 1].x, curve[i].y - curve[i - 1].y) *
                      mapping.dotsPerInchX / LogicalUnitsPerInch,
                  10.0);
}

// A press that moves less than the platform's start-drag distance is a click: its point
// stays and the stroke goes on; a press that moves that far draws a path, ended at the
// release. In click mode a drag is only a click and moves.
TEST_F(AppTest, ADragShorterThanTheStartDragDistanceIsAClick) {
    const int distance = QApplication::startDragDistance();
    ASSERT_GT(distance, 1);
    struct Case {
        const char* name;
        CommandId mode;
        QPoint to;  // from the press
        bool ended;
    };
    const Case cases[] = {
        {"just short of the distance", FreehandButton, QPoint(distance - 1, 0), false},
        {"short of it both ways", FreehandButton, QPoint(distance / 2, (distance - 1) / 2), false},
        {"the distance", FreehandButton, QPoint(0, distance), true},
        {"far, in click mode", ClickPointsButton, QPoint(120, 80), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindow* window = NewMainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        Document& document = window->document();
        DrawingWidget* drawing = window->drawingWidget();
        Press(*window, c.mode);
        const QPoint press(60, 50);
        Drag(drawing, {press, press + c.to / 2, press + c.to});
        EXPECT_EQ(CountStrokes(document), c.ended ? 2 : 1);
        if (!c.ended) {
            // The press placed the point; the tracking point is where the button came up.
            ASSERT_EQ(CountPoints(*document.strokes), 2);
            const StrokePoint* placed = document.strokes->points;
            EXPECT_LE(QLineF(PixelOf(*drawing, document, {placed->x, placed->y}), press).length(),
                      0.5);
            const StrokePoint* tracking = document.strokes->lastPoint;
            EXPECT_LE(QLineF(PixelOf(*drawing, document, {tracking->x, tracking->y}), press + c.to)
                          .length(),
                      0.5);
        }
        window->close();
        FlushDeletes();
    }
}

// A click in freehand mode starts the stroke as in click mode, and a drag then carries it
// on from there; the mode belongs to its window and survives a new drawing.
TEST_F(AppTest, ClicksAndDragsMakeOneStrokeAndTheModeIsTheWindows) {
    MainWindow* window = NewMainWindow();
    MainWindow* other = NewMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    Document& document = window->document();
    DrawingWidget* drawing = window->drawingWidget();
    Press(*window, FreehandButton);
    EXPECT_EQ(other->document().drawingMode, DrawingMode::ClickPoints);

    Drag(drawing, {{40, 40}});  // a click
    Drag(drawing, {{100, 40}, {130, 60}, {160, 40}, {190, 60}});
    ASSERT_EQ(CountStrokes(document), 2);
    const StrokePoint* first = document.strokes->points;
    EXPECT_LE(QLineF(PixelOf(*drawing, document, {first->x, first->y}), QPointF(40, 40)).length(),
              0.5);
    const StrokePoint* second = first->next;
    EXPECT_LE(
        QLineF(PixelOf(*drawing, document, {second->x, second->y}), QPointF(100, 40)).length(),
        0.5);
    // Every corner of the zigzag is one of its points (with points close beside the
    // sharp ones), and it ends where the button came up.
    for (const QPointF corner : {QPointF(130, 60), QPointF(160, 40), QPointF(190, 60)}) {
        bool found = false;
        for (const StrokePoint* p = document.strokes->points; p != nullptr; p = p->next)
            found |= QLineF(PixelOf(*drawing, document, {p->x, p->y}), corner).length() <= 0.5;
        EXPECT_TRUE(found) << corner.x() << ", " << corner.y();
    }

    DispatchCommand(CmdClear, *window, document);
    EXPECT_EQ(document.drawingMode, DrawingMode::Freehand);
    EXPECT_TRUE(window->toolbarAction(FreehandButton)->isChecked());
}

// Each move of a drag that places points is painted, and the picture at rest is the
// straight pass of the drawing: the kept pictures follow points placed many to a move.
TEST_F(AppTest, APictureDrawnFreehandIsTheStraightPassAtRest) {
    MainWindow* window = NewMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_TRUE(GiveDrawingSize(*window, QSize(480, 320)));
    Document& document = window->document();
    DrawingWidget* drawing = window->drawingWidget();
    Press(*window, FreehandButton);
    SetWidth(document, 12);
    std::vector<QPoint> way;
    for (int i = 0; i <= 90; ++i) {
        const double t = i / 90.0;
        way.push_back(
            QPointF(240 + 150 * std::sin(5 * t) * std::cos(2 * t), 160 + 110 * std::sin(7 * t))
                .toPoint());
    }
    Drag(drawing, way, true);
    ASSERT_EQ(CountStrokes(document), 2);
    EXPECT_EQ(DifferentPixels(GrabAtRest(*drawing, document), StraightPass(*drawing, document)), 0);
    // Half way through the next one, with the stroke under way.
    way.resize(40);
    for (QPoint& p : way)
        p = QPoint(480, 320) - p;
    Send(drawing, QEvent::MouseButtonPress, way.front(), Qt::LeftButton, Qt::LeftButton);
    for (const QPoint& p : way) {
        Send(drawing, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    EXPECT_GT(CountPoints(*LastStroke(document)), 3);
    EXPECT_EQ(DifferentPixels(GrabAtRest(*drawing, document), StraightPass(*drawing, document)), 0);
    Send(drawing, QEvent::MouseButtonRelease, way.back(), Qt::LeftButton, Qt::NoButton);
}
