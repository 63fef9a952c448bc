// The drawing widget keeps a picture of everything but the stroke under way and fills
// the outline of a wide pen once per translated copy. Both must give exactly the
// picture of the straightforward pass: every grab here is compared pixel for pixel
// with RenderScene into an image of the same size and resolution, fast painting off.
#include <QImage>
#include <QPainter>
#include <QTest>
#include <random>

#include "app/dispatcher.h"
#include "app/drawing_widget.h"
#include "document/pen_input.h"
#include "platform/painter_surface.h"
#include "platform/widget_mapping.h"
#include "render/scene.h"
#include "support/gui_app_fixture.h"

namespace {

// The straightforward pass: no kept picture, no reused outlines.
QImage StraightPass(const QWidget& widget, Document& document) {
    SetFastPainting(false);
    QImage image(widget.size(), QImage::Format_RGB32);
    {
        QPainter painter(&image);
        PainterSurface surface(painter, widget.logicalDpiX(), widget.logicalDpiY());
        RenderScene(surface, ClientRectOf(widget), document);
    }
    SetFastPainting(true);
    return image;
}

QImage Grab(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int DifferentPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

// The grab of the widget, fast painting on, against the straightforward pass.
::testing::AssertionResult SameAsStraightPass(DrawingWidget& widget, Document& document) {
    const QImage fast = Grab(widget);
    const QImage straight = StraightPass(widget, document);
    const int different = DifferentPixels(fast, straight);
    if (different == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << different << " pixels differ";
}

// A random walk of `points` drawing-space points near the centre, `seed` fixed.
void Scribble(Document& document, std::mt19937& random, int points, bool finish) {
    const auto uniform = [&](double low, double high) {
        return low + (high - low) * (static_cast<double>(random()) / 4294967296.0);
    };
    PointPair p = {uniform(-0.5, 0.5), uniform(-0.4, 0.4)};
    for (int i = 0; i + 1 < points; ++i) {
        ApplyPenEvent(p, document, PenVertex);
        p.x += uniform(-0.15, 0.15);
        p.y += uniform(-0.15, 0.15);
    }
    ApplyPenEvent(p, document, finish ? PenEndStroke : PenMove);
}

class FastPaint : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        window = NewMainWindow();
        window->resize(520, 420);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        drawing = window->drawingWidget();
    }
    Document& document() { return window->document(); }

    MainWindow* window = nullptr;
    DrawingWidget* drawing = nullptr;
};

}  // namespace

// Every family and lattice, both curve kinds, all four widths (the thinnest takes the
// painter's thin-line path, the others the reused outlines), the guide on and off and
// the copies coloured by their symmetry.
TEST_F(FastPaint, FinishedStrokesAndTheStrokeUnderWayAsTheStraightPassDrawsThem) {
    struct Case {
        int group;
        int guide;
        int bySymmetry;
    };
    // Rosettes, friezes, and wallpaper groups of each lattice shape.
    const Case cases[] = {{2, 1, 0},  {7, 0, 1},  {9, 1, 0},  {12, 1, 1}, {16, 0, 0},
                          {20, 1, 0}, {25, 1, 1}, {30, 0, 0}, {34, 1, 0}, {37, 1, 1}};
    std::mt19937 random(8u);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.group);
        ClearDrawing(document());
        document().groupIndex = c.group;
        document().showGuide = c.guide;
        document().colourBySymmetry = c.bySymmetry;
        for (int kind = 7; kind <= 8; ++kind) {
            for (int width = 10; width <= 13; ++width) {
                SetCurveKind(document(), kind);
                SetWidth(document(), width);
                SetColour(document(), (kind + width) % 6);
                Scribble(document(), random, 3 + width % 4, true);
            }
        }
        Scribble(document(), random, 4, false);  // under way
        EXPECT_TRUE(SameAsStraightPass(*drawing, document()));
        // The mouse moves the stroke under way over the kept picture.
        for (const QPoint pixel : {QPoint(40, 50), QPoint(300, 200), QPoint(261, 210)}) {
            QTest::mouseMove(drawing, pixel);
            EXPECT_TRUE(SameAsStraightPass(*drawing, document()));
        }
    }
}

// What changes the finished strokes or how they show: a stroke finished and undone
// (the previous stroke is under way again), a click on a new stroke, the group, the
// guide, the background, clearing, and the size of the window.
TEST_F(FastPaint, EveryChangeOfTheDrawingShows) {
    std::mt19937 random(11u);
    document().groupIndex = 9;
    SetWidth(document(), 13);
    Scribble(document(), random, 6, true);
    SetCurveKind(document(), 8);
    SetWidth(document(), 12);
    Scribble(document(), random, 5, false);
    EXPECT_TRUE(SameAsStraightPass(*drawing, document()));

    const QPoint a(100, 120);
    const QPoint b(220, 90);
    QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, a);  // finished
    EXPECT_TRUE(SameAsStraightPass(*drawing, document()));
    DispatchCommand(CmdUndo, *window, document());  // reopened: under way again
    EXPECT_TRUE(SameAsStraightPass(*drawing, document()));
    DispatchCommand(CmdUndo, *window, document());  // and shortened
    EXPECT_TRUE(SameAsStraightPass(*drawing, document()));
    QTest::mouseMove(drawing, b);
    EXPECT_TRUE(SameAsStraightPass(*drawing, document()));
    QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, b);
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, a);  // a new stroke
    QTest::mouseMove(drawing, b);
    EXPECT_TRUE(SameAsStraightPass(*drawing, document()));

    document().groupIndex = 33;  // no command needed: the picture notices by itself
    EXPECT_TRUE(SameAsStraightPass(*drawing, document()));
    DispatchCommand(CmdShowGuide, *window, document());
    EXPECT_TRUE(SameAsStraightPass(*drawing, document()));
    DispatchCommand(CmdColourBySymmetry, *window, document());
    EXPECT_TRUE(SameAsStraightPass(*drawing, document()));
    document().backgroundColour = MakeColour(10, 40, 90);
    EXPECT_TRUE(SameAsStraightPass(*drawing, document()));

    window->resize(401, 333);  // odd sizes: the origin at the truncated half
    QTest::qWait(0);
    EXPECT_TRUE(SameAsStraightPass(*drawing, document()));

    DispatchCommand(CmdClear, *window, document());
    EXPECT_TRUE(SameAsStraightPass(*drawing, document()));
}

// The surface alone, on the copies the tiling hands it: strokes whose points repeat
// (the first click gives two equal points), coincide wholly or double back, at every
// width, against the same calls with fast painting off.
TEST(FastPaintSurface, ReusedOutlinesGiveThePixelsOfTheStroke) {
    const QSize size(640, 480);
    const LogicalPoint shapes[][5] = {
        {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{0, 0}, {0, 0}, {40, 10}, {40, 10}, {-30, 70}},
        {{0, 0}, {90, 0}, {0, 0}, {90, 1}, {-60, -45}},
        {{5, 7}, {130, -40}, {131, -40}, {200, 60}, {-20, 80}},
    };
    const auto draw = [&](bool fast) {
        SetFastPainting(fast);
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        PainterSurface surface(painter, 96.0, 96.0);
        surface.SetMapping({{320, 240}, 96.0, 96.0});
        for (int32_t width = 2; width <= 8; width += 2) {
            surface.SelectSolidPen(MakeColour(200, static_cast<uint8_t>(width * 20), 0), width);
            for (const auto& shape : shapes) {
                for (int32_t copy = -7; copy <= 7; ++copy) {
                    LogicalPoint moved[5];
                    for (int i = 0; i < 5; ++i)
                        moved[i] = {shape[i].x + copy * 97 + width * 11, shape[i].y + copy * 53};
                    surface.Polyline(moved, 5);
                    surface.PolyBezier(moved, 4);
                }
            }
        }
        SetFastPainting(true);
        return image;
    };
    EXPECT_EQ(DifferentPixels(draw(true), draw(false)), 0);
}
