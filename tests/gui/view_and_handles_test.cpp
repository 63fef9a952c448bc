// The view of a window (zoom and pan, never saved) and the lattice's handles: the pen
// lands under the cursor at any zoom and pan, the picture at rest is the straight pass
// seen through the view, the zoom stops where a frame would draw too many copies, a
// handle dragged is one step of Undo and no press of the pen, and prints and copies keep
// true scale while the export of the view shows what the window shows.
#include <QApplication>
#include <QBackingStore>
#include <QClipboard>
#include <QMimeData>
#include <QPainter>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <functional>
#include <vector>

#include "core/render/scene.h"
#include "gui/app/drawing_widget.h"
#include "gui/app/zoom_indicator.h"
#include "gui/output/picture.h"
#include "gui/output/picture_export.h"
#include "gui/platform/painter_surface.h"
#include "gui/platform/widget_mapping.h"
#include "support/drawing_builder.h"
#include "support/gui_app_fixture.h"
#include "support/gui_drawing_grab.h"
#include "support/scene_images.h"

namespace {

constexpr QSize DrawingSize(400, 300);

void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
               QPoint pixel) {
    QMouseEvent event(type, QPointF(pixel), widget->mapToGlobal(QPointF(pixel)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void Drag(QWidget* widget, Qt::MouseButton button, QPoint from, QPoint to) {
    SendMouse(widget, QEvent::MouseButtonPress, button, button, from);
    SendMouse(widget, QEvent::MouseMove, Qt::NoButton, button, (from + to) / 2);
    SendMouse(widget, QEvent::MouseMove, Qt::NoButton, button, to);
    SendMouse(widget, QEvent::MouseButtonRelease, button, Qt::NoButton, to);
}

void Wheel(QWidget* widget, QPoint at, QPoint angle, Qt::KeyboardModifiers modifiers) {
    QWheelEvent event(QPointF(at), widget->mapToGlobal(QPointF(at)), QPoint(), angle, Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// The straight pass through the widget's view, with what lies over the picture, at the
// widget's device pixel ratio.
QImage StraightThroughView(const DrawingWidget& widget, const Document& document) {
    const double ratio = widget.devicePixelRatio();
    QImage image(widget.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    {
        PainterSurface surface(painter, widget.logicalDpiX(), widget.logicalDpiY());
        RenderPass pass{};
        pass.view = widget.view();
        RenderScene(surface, ClientRectOf(widget), document, pass);
    }
    widget.paintOverlay(painter);
    return image;
}

// The pixels of ink in `a` (away from the white ground) with no ink of `b` within two
// pixels: how far `a` strays from `b`, blind to the smoothing of its edges.
int InkAstray(const QImage& a, const QImage& b) {
    constexpr int Near = 2;
    const auto inked = [](const QImage& image, int x, int y) {
        const QRgb pixel = image.pixel(x, y);
        return qRed(pixel) + qGreen(pixel) + qBlue(pixel) < 3 * 200;
    };
    int astray = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!inked(a, x, y)) continue;
            bool near = false;
            for (int dy = -Near; dy <= Near && !near; ++dy) {
                for (int dx = -Near; dx <= Near && !near; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    near =
                        nx >= 0 && ny >= 0 && nx < b.width() && ny < b.height() && inked(b, nx, ny);
                }
            }
            astray += near ? 0 : 1;
        }
    }
    return astray;
}

class ViewAndHandles : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        window = NewMainWindow();
        ASSERT_TRUE(GiveDrawingSize(*window, DrawingSize));
        drawing = window->drawingWidget();
        DrawStroke(document(), {{0.05, 0.1}, {0.45, 0.3}, {0.2, -0.35}});
        InvalidateDrawing(document());
    }
    Document& document() { return window->document(); }

    // The pixel where drawing point p lies through the widget's view.
    QPointF PixelOf(PointPair p) {
        const Basis b = BasisOf(document());
        const LogicalPoint logical{static_cast<int32_t>(p.x * b.m00 + p.y * b.m10),
                                   static_cast<int32_t>(p.x * b.m01 + p.y * b.m11)};
        const PointPair dot =
            LogicalToDevice(ViewMapping(ClientRectOf(*drawing), drawing->logicalDpiX(),
                                        drawing->logicalDpiY(), drawing->view()),
                            logical);
        return {dot.x, dot.y};
    }

    // What the last paint left in the window's own pixels over the widget.
    QImage ShownInWindow() {
        const auto* store = dynamic_cast<const QImage*>(window->backingStore()->paintDevice());
        if (store == nullptr) return {};
        const double ratio = store->devicePixelRatio();
        const QRect shown((QPointF(drawing->mapTo(window, QPoint(0, 0))) * ratio).toPoint(),
                          drawing->size() * ratio);
        return store->copy(shown).convertToFormat(QImage::Format_RGB32);
    }

    MainWindow* window = nullptr;
    DrawingWidget* drawing = nullptr;
};

// After each way of zooming and moving the view the picture at rest is exactly the
// straight pass through the new view, the zoom shows in the status bar, and a click
// places its point under the cursor.
TEST_F(ViewAndHandles, ThePenLandsUnderTheCursorAndThePictureIsExactAtAnyZoomAndPan) {
    const struct {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"Ctrl+wheel in, about the pointer",
         [&] {
             Wheel(drawing, {300, 80}, {0, 240}, Qt::ControlModifier);
         }},
        {"the wheel moves the view",
         [&] {
             Wheel(drawing, {10, 10}, {0, -120}, Qt::NoModifier);
         }},
        {"Shift+wheel moves it across",
         [&] {
             Wheel(drawing, {10, 10}, {0, 120}, Qt::ShiftModifier);
         }},
        {"a middle drag",
         [&] {
             Drag(drawing, Qt::MiddleButton, {50, 50}, {140, 20});
         }},
        {"Ctrl+minus, three times",
         [&] {
             for (int i = 0; i < 3; ++i)
                 QTest::keyClick(window, Qt::Key_Minus, Qt::ControlModifier);
         }},
        {"Space with a left drag",
         [&] {
             QTest::keyPress(window, Qt::Key_Space);
             Drag(drawing, Qt::LeftButton, {200, 200}, {180, 260});
             QTest::keyRelease(window, Qt::Key_Space);
         }},
        {"Ctrl+plus", [&] { QTest::keyClick(window, Qt::Key_Plus, Qt::ControlModifier); }},
        {"Ctrl+0: true scale, centred",
         [&] { QTest::keyClick(window, Qt::Key_0, Qt::ControlModifier); }},
    };
    const int placedBefore = static_cast<int>(document().placedPoints);
    ViewTransform last = drawing->view();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_FALSE(drawing->view() == last) << "the view changed";
        last = drawing->view();
        EXPECT_EQ(document().placedPoints, placedBefore) << "no gesture placed a point";
        EXPECT_EQ(DifferentPixels(GrabAtRest(*drawing, document()),
                                  StraightThroughView(*drawing, document())),
                  0);
        EXPECT_EQ(ZoomIndicatorOf(*window), ZoomText(drawing->view().zoom));
        for (const QPoint pixel : {QPoint(123, 201), QPoint(390, 7)}) {
            QTest::mouseMove(drawing, pixel);
            const StrokePoint& pen = *LastPoint(*LastStroke(document()));
            const QPointF landed = PixelOf({pen.x, pen.y});
            // Within the rounding to whole logical units, and that of the pixel.
            const double slack = drawing->view().zoom * drawing->logicalDpiX() / 254.0 + 1.0;
            EXPECT_LE(std::fabs(landed.x() - pixel.x()), slack) << drawing->view().zoom;
            EXPECT_LE(std::fabs(landed.y() - pixel.y()), slack) << drawing->view().zoom;
        }
    }
    EXPECT_EQ(drawing->view(), TrueScaleView);
}

// Zooming out stops where a frame draws as many copies as the standard lattice at 1/8;
// a smaller lattice, set while zoomed out, brings the zoom up to its own limit.
TEST_F(ViewAndHandles, ZoomingOutStopsWhereAFrameWouldDrawTooManyCopies) {
    for (int i = 0; i < 20; ++i)
        window->runCommand(CmdZoomOut);
    EXPECT_DOUBLE_EQ(drawing->view().zoom, 1.0 / 8);
    document().groupIndex = WallpaperPmm;
    SetBasis(document(), {100, 0, 0, 200});  // the reader's smallest lattice
    (void)drawing->grab();                   // a paint
    EXPECT_NEAR(drawing->view().zoom, std::sqrt(12.5) / 8, 1e-9);
    EXPECT_EQ(ZoomIndicatorOf(*window), ZoomText(std::sqrt(12.5) / 8));
    for (int i = 0; i < 20; ++i)
        window->runCommand(CmdZoomIn);
    EXPECT_DOUBLE_EQ(drawing->view().zoom, MostZoom);
}

// A handle, shown with the guide, follows a left drag; the release makes one step of
// Undo, the pen places nothing, and Esc puts a handle in the hand back. Without the
// guide the same press is the pen's.
TEST_F(ViewAndHandles, AHandleDraggedIsOneUndoStepAndNoPressOfThePen) {
    Document& d = document();
    d.groupIndex = WallpaperP4;
    window->runCommand(CmdShowGuide);
    const int64_t placed = d.placedPoints;
    const QPoint handle = PixelOf({1.0, 0.0}).toPoint();  // the end of the first period
    const QPoint to = handle - QPoint(60, -20);
    const LogicalPoint wanted = WidgetPointToLogical(*drawing, drawing->view(), to);
    const Basis expected = DraggedBasis(
        BeginShaping(d), LatticeHandle::First,
        {wanted.x - (WidgetPointToLogical(*drawing, drawing->view(), handle).x - 500), wanted.y});
    ASSERT_NE(expected, StandardBasis);
    Drag(drawing, Qt::LeftButton, handle, to);
    EXPECT_EQ(BasisOf(d), expected);
    EXPECT_EQ(d.placedPoints, placed);
    EXPECT_EQ(drawing->gesture(), Gesture::Pen);
    window->runCommand(CmdUndo);
    EXPECT_EQ(BasisOf(d), StandardBasis);
    EXPECT_EQ(d.placedPoints, placed) << "the drag was one step";
    window->runCommand(CmdRedo);
    EXPECT_EQ(BasisOf(d), expected);
    window->runCommand(CmdUndo);

    // Esc during the drag: the lattice as it was, and the release changes nothing.
    SendMouse(drawing, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, handle);
    SendMouse(drawing, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, to);
    EXPECT_EQ(drawing->shownBasis(), expected);
    QTest::keyClick(window, Qt::Key_Escape);
    SendMouse(drawing, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, to);
    EXPECT_EQ(BasisOf(d), StandardBasis);
    EXPECT_EQ(d.placedPoints, placed);

    window->runCommand(CmdShowGuide);  // off: no handles
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, handle);
    EXPECT_EQ(d.placedPoints, placed + 1);
    EXPECT_EQ(BasisOf(d), StandardBasis);
}

// While the hand moves a handle the window shows the last exact picture mapped to the
// new lattice, far nearer to the new picture than the old one is; at rest it is exact.
TEST_F(ViewAndHandles, TheLatticeFollowsTheHandAndIsExactOnceItRests) {
    Document& d = document();
    d.groupIndex = WallpaperP4m;
    window->runCommand(CmdShowGuide);
    const QImage old = GrabAtRest(*drawing, d);
    const QPoint handle = PixelOf({1.0, 0.0}).toPoint();
    SendMouse(drawing, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, handle);
    SendMouse(drawing, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, handle + QPoint(60, 0));
    const Basis shown = drawing->shownBasis();
    ASSERT_NE(shown, StandardBasis);
    EXPECT_EQ(BasisOf(d), StandardBasis) << "not set before the hand rests";
    const QImage following = drawing->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Made in the window's own pixels too, where they can be had.
    drawing->repaint();
    EXPECT_EQ(DifferentPixels(ShownInWindow(), following), 0);
    DocumentPtr wantedDrawing = MakeDocument();
    wantedDrawing->groupIndex = d.groupIndex;
    wantedDrawing->showGuide = 1;
    SetBasis(*wantedDrawing, shown);
    DrawStroke(*wantedDrawing, {{0.05, 0.1}, {0.45, 0.3}, {0.2, -0.35}});
    const QImage wanted = StraightThroughView(*drawing, *wantedDrawing);
    EXPECT_LT(InkAstray(following, wanted) * 10, InkAstray(old, wanted));
    SendMouse(drawing, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton,
              handle + QPoint(60, 0));
    EXPECT_EQ(BasisOf(d), shown);
    EXPECT_EQ(DifferentPixels(GrabAtRest(*drawing, d), StraightThroughView(*drawing, d)), 0);
}

// At two device pixels a logical one the window follows the hand as well, and is exact
// once the hand rests. Its own ctest runs it at that scale factor.
TEST_F(ViewAndHandles, TheLatticeFollowsTheHandAtTwoPixelsADot) {
    if (qEnvironmentVariable("QT_SCALE_FACTOR") != "2") GTEST_SKIP() << "run at scale factor 2";
    ASSERT_EQ(drawing->devicePixelRatio(), 2.0);
    Document& d = document();
    d.groupIndex = WallpaperP4m;
    window->runCommand(CmdShowGuide);
    const QImage old = GrabAtRest(*drawing, d);
    const QPoint handle = PixelOf({1.0, 0.0}).toPoint();
    SendMouse(drawing, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, handle);
    SendMouse(drawing, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, handle + QPoint(60, 0));
    const Basis shown = drawing->shownBasis();
    ASSERT_NE(shown, StandardBasis);
    const QImage following = drawing->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Made in the window's own pixels too, where they can be had.
    drawing->repaint();
    EXPECT_EQ(DifferentPixels(ShownInWindow(), following), 0);
    DocumentPtr wantedDrawing = MakeDocument();
    wantedDrawing->groupIndex = d.groupIndex;
    wantedDrawing->showGuide = 1;
    SetBasis(*wantedDrawing, shown);
    DrawStroke(*wantedDrawing, {{0.05, 0.1}, {0.45, 0.3}, {0.2, -0.35}});
    const QImage wanted = StraightThroughView(*drawing, *wantedDrawing);
    ASSERT_EQ(following.size(), wanted.size());
    EXPECT_LT(InkAstray(following, wanted) * 10, InkAstray(old, wanted));
    SendMouse(drawing, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton,
              handle + QPoint(60, 0));
    EXPECT_EQ(DifferentPixels(GrabAtRest(*drawing, d), StraightThroughView(*drawing, d)), 0);
}

// The handles lie over the window's picture and never in it: a stroke ended where the pen
// rests (the window's exact frame) or just after a move (the frame that followed the pen),
// near a handle, its frame taken from the window as the new base, copies without them.
TEST_F(ViewAndHandles, TheHandlesNeverBecomePartOfThePicture) {
    window->runCommand(CmdShowGuide);
    const QPoint handle = PixelOf({1.0, 0.0}).toPoint();
    QTest::mouseMove(drawing, handle + QPoint(2, 1));  // lit: the one under the pointer
    for (const bool rested : {true, false}) {
        SCOPED_TRACE(rested ? "ended where the pen rested" : "ended after a move");
        const QPoint start(40, rested ? 40 : 240);
        QTest::mouseMove(drawing, start);
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, start);
        const QPoint end = handle + QPoint(rested ? 3 : -3, 0);
        // A point placed on the way: the stroke has a fixed part, which the frame shows.
        const QPoint placed(120, 80);
        for (const QPoint pixel : {placed, QPoint(200, 200), end}) {
            QTest::mouseMove(drawing, pixel);
            if (pixel == placed) QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, placed);
            drawing->repaint();
        }
        // At rest, the window shows the exact frame.
        if (rested) {
            ASSERT_TRUE(WaitFor([&] { return !ShowsTails(drawing->picture().LastPlan().frame); }));
        }
        QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, end);
        drawing->repaint();
        EXPECT_EQ(drawing->picture().LastPlan().base,
                  rested ? BaseStep::EndExactInWindow : BaseStep::EndShownInWindow)
            << "the window's frame, the pixels under the handles its own, is the new base";
        (void)GrabAtRest(*drawing, document());
        window->runCommand(CmdCopy);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        const QImage copied =
            qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(DifferentPixels(
                      copied, RenderPictureBitmap(document(), DrawingSize, drawing->logicalDpiX(),
                                                  drawing->logicalDpiY())),
                  0);
    }
}

// Copy and print keep true scale whatever the window's view; the export of the view is
// what the window shows.
TEST_F(ViewAndHandles, CopiesKeepTrueScaleAndTheExportOfTheViewShowsTheWindow) {
    Wheel(drawing, {300, 80}, {0, 120}, Qt::ControlModifier);
    Drag(drawing, Qt::MiddleButton, {50, 50}, {90, 20});
    ASSERT_FALSE(drawing->view() == TrueScaleView);
    const QImage shown = GrabAtRest(*drawing, document());
    window->runCommand(CmdCopy);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QImage copied =
        qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32);
    const QImage trueScale = RenderPictureBitmap(document(), DrawingSize, drawing->logicalDpiX(),
                                                 drawing->logicalDpiY());
    EXPECT_EQ(DifferentPixels(copied, trueScale), 0);
    const PictureView view{DrawingSize, static_cast<double>(drawing->logicalDpiX()),
                           static_cast<double>(drawing->logicalDpiY()), drawing->view()};
    EXPECT_EQ(DifferentPixels(RenderViewImage(document(), view, DrawingSize.width(), false), shown),
              0);
}

}  // namespace
