// The drawing widget: mouse events become strokes at the drawing-space positions under
// the cursor, and every paint shows the whole symmetric pattern.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <cmath>
#include <map>
#include <vector>

#include "core/symmetry/symmetry_group.h"
#include "gui/app/drawing_widget.h"
#include "gui/app/window_resources.h"
#include "support/gui_app_fixture.h"
#include "support/gui_drawing_grab.h"

namespace {

// Drawing-space position of a pixel, worked out here from the widget's size and
// resolution: 0.1 mm units from the centre (truncated half), y upward, 500 units to 1.
PointPair Expected(const QWidget& widget, QPoint pixel) {
    const double unitsX =
        std::round((pixel.x() - widget.width() / 2) * 254.0 / widget.logicalDpiX());
    const double unitsY =
        std::round((widget.height() / 2 - pixel.y()) * 254.0 / widget.logicalDpiY());
    return {unitsX * 0.002, unitsY * 0.002};
}

void ExpectAt(const StrokePoint* point, PointPair expected) {
    ASSERT_NE(point, nullptr);
    EXPECT_NEAR(point->x, expected.x, 1e-9);
    EXPECT_NEAR(point->y, expected.y, 1e-9);
}

const StrokePoint* PointAt(const Stroke* stroke, int index) {
    const StrokePoint* point = stroke->points;
    for (int i = 0; i < index && point != nullptr; ++i)
        point = point->next;
    return point;
}

bool IsRed(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

}  // namespace

TEST_F(AppTest, MouseEventsBuildStrokesUnderTheCursor) {
    MainWindow* window = NewMainWindow();
    Document& document = window->document();
    DrawingWidget* drawing = window->drawingWidget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_TRUE(GiveDrawingSize(*window, QSize(640, 400)));  // room for every click below
    EXPECT_TRUE(drawing->hasMouseTracking());

    const QPoint centre(drawing->width() / 2, drawing->height() / 2);
    QTest::mouseMove(drawing, centre);
    ExpectAt(document.strokes->points, {0.0, 0.0});

    const QPoint a = centre + QPoint(120, -45);
    const QPoint b = centre + QPoint(-70, 30);
    const QPoint c = centre + QPoint(5, 90);
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, a);  // no move first
    ExpectAt(PointAt(document.strokes, 0), Expected(*drawing, a));
    ExpectAt(PointAt(document.strokes, 1), Expected(*drawing, a));
    EXPECT_GT(PointAt(document.strokes, 0)->x, 0.0);
    EXPECT_GT(PointAt(document.strokes, 0)->y, 0.0) << "above the centre is positive";

    QTest::mouseMove(drawing, b);
    ExpectAt(PointAt(document.strokes, 1), Expected(*drawing, b));
    EXPECT_EQ(CountPoints(*document.strokes), 2);

    QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, c);
    ASSERT_EQ(CountStrokes(document), 2);
    EXPECT_EQ(CountPoints(*document.strokes), 2);
    // The stroke ends at the right click.
    ExpectAt(PointAt(document.strokes, 1), Expected(*drawing, c));
    ExpectAt(LastStroke(document)->points, Expected(*drawing, c));
    EXPECT_EQ(CountPoints(*LastStroke(document)), 1);

    // Other buttons, and moves reported outside the widget while a button is held (Qt
    // keeps sending those), leave the drawing alone.
    QTest::mouseClick(drawing, Qt::MiddleButton, Qt::NoModifier, a);
    QMouseEvent outside(QEvent::MouseMove, QPointF(-5, 20), drawing->mapToGlobal(QPointF(-5, 20)),
                        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(drawing, &outside);
    ExpectAt(LastStroke(document)->points, Expected(*drawing, c));
    EXPECT_EQ(CountStrokes(document), 2);
}

// Enter ends the stroke where the pen is, as a right click there does; Esc at its last
// placed point, without the piece that follows the pen; a double click at the point its
// first click placed. A stroke left with one point goes, and the next stroke starts
// where the pen is.
TEST_F(AppTest, EnterEscAndADoubleClickEndTheStroke) {
    enum class End { Enter, KeypadEnter, Esc, DoubleClick };
    struct Case {
        const char* name;
        int clicks;  // placed at a, b before the ending, the pen then at c
        End end;
        std::vector<char> ended;  // the points of the ended stroke, or none
    };
    const Case cases[] = {
        {"Enter", 2, End::Enter, {'a', 'b', 'c'}},
        {"Enter on the keypad", 2, End::KeypadEnter, {'a', 'b', 'c'}},
        {"Enter with nothing placed", 0, End::Enter, {'c'}},
        {"Esc", 2, End::Esc, {'a', 'b'}},
        {"Esc with one point placed", 1, End::Esc, {}},
        {"Esc with nothing placed", 0, End::Esc, {}},
        {"a double click", 2, End::DoubleClick, {'a', 'b', 'c'}},
        {"a double click as the first click", 0, End::DoubleClick, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindow* window = NewMainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        Document& document = window->document();
        DrawingWidget* drawing = window->drawingWidget();
        const std::map<char, QPoint> at = {{'a', {40, 50}}, {'b', {120, 30}}, {'c', {90, 110}}};
        for (int i = 0; i < c.clicks; ++i)
            QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, at.at(i == 0 ? 'a' : 'b'));
        // Through a pixel beside it: a move to where the last window's pen was sends nothing.
        QTest::mouseMove(drawing, at.at('c') + QPoint(1, 1));
        QTest::mouseMove(drawing, at.at('c'));
        switch (c.end) {
            case End::Enter:
                QTest::keyClick(window, Qt::Key_Return);
                break;
            case End::KeypadEnter:
                QTest::keyClick(window, Qt::Key_Enter, Qt::KeypadModifier);
                break;
            case End::Esc:
                QTest::keyClick(window, Qt::Key_Escape);
                break;
            case End::DoubleClick:
                // Through the window, as the system delivers it: press, release, press
                // (which Qt follows with a double-click event), release.
                QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                   drawing->mapTo(window, at.at('c')));
                break;
        }
        const bool ended = !c.ended.empty();
        ASSERT_EQ(CountStrokes(document), ended ? 2 : 1);
        if (ended) {
            ASSERT_EQ(CountPoints(*document.strokes), static_cast<int>(c.ended.size()));
            for (size_t i = 0; i < c.ended.size(); ++i)
                ExpectAt(PointAt(document.strokes, static_cast<int>(i)),
                         Expected(*drawing, at.at(c.ended[i])));
        }
        const Stroke* next = LastStroke(document);
        EXPECT_EQ(CountPoints(*next), 1) << "the next stroke has only its tracking point";
        ExpectAt(next->points, Expected(*drawing, at.at('c')));
        EXPECT_EQ(BeepCount(), 0);
        window->close();
        FlushDeletes();
    }
}

TEST_F(AppTest, ThePictureShowsEveryCopyOfTheStroke) {
    // A rosette of two turns with no mirror: each stroke has a copy turned half way.
    int group = 0;
    for (int i = FirstRosetteGroup; i <= LastGroup; ++i) {
        const SymmetryGroup& g = SymmetryGroupTable[i];
        if (g.rotationOrder == 2 && g.mirror == None && g.glide == None) group = i;
    }
    ASSERT_NE(group, 0);

    MainWindow* window = NewMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_TRUE(GiveDrawingSize(*window, QSize(640, 400)));  // room for every pixel below
    DrawingWidget* drawing = window->drawingWidget();
    Press(*window, CmdMoreChoices);
    Press(*window, CmdMoreChoices);
    Press(*window, static_cast<CommandId>(CmdGroupBase + group));
    Press(*window, CmdToolBase + 7);   // polyline
    Press(*window, CmdToolBase + 13);  // the widest pen

    const QPoint centre(drawing->width() / 2, drawing->height() / 2);
    const QPoint start = centre + QPoint(60, -80);
    const QPoint end = centre + QPoint(160, -80);
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(drawing, end);  // the live segment to the cursor is drawn as well

    const QImage picture = GrabAtRest(*drawing, window->document());
    const QPoint middle = (start + end) / 2;
    EXPECT_TRUE(IsRed(picture.pixel(middle))) << std::hex << picture.pixel(middle);
    EXPECT_TRUE(IsRed(picture.pixel(end - QPoint(3, 0))));
    const QPoint turned = centre * 2 - middle;
    EXPECT_TRUE(IsRed(picture.pixel(turned))) << std::hex << picture.pixel(turned);
    EXPECT_EQ(picture.pixel(centre + QPoint(0, 100)), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(2, 2), qRgb(255, 255, 255));
}

TEST_F(AppTest, DrawingWidgetStaysLeftToRightWithThePencilCursor) {
    MainWindow* window = NewMainWindow();
    QApplication::setLayoutDirection(Qt::RightToLeft);
    window->setLayoutDirection(Qt::RightToLeft);
    const Qt::LayoutDirection drawingDirection = window->drawingWidget()->layoutDirection();
    QApplication::setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(drawingDirection, Qt::LeftToRight);

    const QCursor cursor = window->drawingWidget()->cursor();
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.hotSpot(), QPoint(13, 18));
    EXPECT_FALSE(MainWindowIcon().isNull());
    EXPECT_TRUE(window->drawingWidget()->testAttribute(Qt::WA_OpaquePaintEvent));
}
