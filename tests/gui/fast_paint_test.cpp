// The drawing widget keeps a picture of everything but the stroke under way and fills
// the outline of a wide pen once per translated copy. Both must give exactly the
// picture of the straightforward pass: every grab here is compared pixel for pixel
// with RenderScene into an image of the same size and resolution, fast painting off.
#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "core/render/scene.h"
#include "core/render/scene_layers.h"
#include "gui/app/dispatcher.h"
#include "gui/app/drawing_widget.h"
#include "gui/output/scene_picture.h"
#include "gui/output/shared_frame.h"
#include "gui/platform/paint_tuning.h"
#include "gui/platform/painter_surface.h"
#include "gui/platform/qt_colour.h"
#include "gui/platform/widget_mapping.h"
#include "support/frame_plan_names.h"
#include "support/gui_app_fixture.h"
#include "support/gui_drawing_grab.h"
#include "support/gui_straight_pass.h"
#include "support/recording_surface.h"
#include "support/scene_images.h"
#include "support/smooth_lines.h"

namespace {

// The tuning in force with `threads` threads sharing a frame.
PaintTuning WithFrameThreads(int threads) {
    PaintTuning tuning = CurrentPaintTuning();
    tuning.frameThreads = threads;
    return tuning;
}

// A generator seeded by a case's values alone.
std::mt19937 CaseRandom(std::initializer_list<int> values) {
    std::seed_seq seed(values);
    return std::mt19937(seed);
}

// The grab of the widget, fast painting on, against the straightforward pass.
::testing::AssertionResult SameAsStraightPass(DrawingWidget& widget, Document& document) {
    const QImage fast = GrabAtRest(widget, document);
    const QImage straight = StraightPass(widget, document);
    const int different = DifferentPixels(fast, straight);
    if (different == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << different << " pixels differ";
}

// A frame that follows the pen against the straight pass. The tolerance of a frame where only the
// tails of the stroke under way were drawn over a kept picture of its fixed parts: a pixel may
// differ from the straight pass only within JunctionReach px of a junction between a copy's fixed
// part and its tail, or between the pieces clicks added to the fixed part (where the whole
// stroke has a join), and there are at most PixelsPerJunction of them for each such junction on
// the window; with the copies coloured
// by symmetry, also inside the ink of the tails (drawn over copies the whole pass draws
// after them). Any other frame must be exact.
constexpr int JunctionReach = 2;
constexpr int PixelsPerJunction = 2;
// With smooth lines (as scene_picture.h states): within the stroke under way's ink a pixel
// may differ by SmoothOverlapLevels of a channel, where its parts, drawn apart, each cover
// it in part (1/e of full where many do; a quarter where two, 8/27 where three, as after a
// click the fixed part, the piece it added and the tail may); near a junction the reach
// and the count are larger; coloured by symmetry, anywhere in the ink of the tails.
constexpr int SmoothOverlapLevels = 94 + 2;
constexpr int SmoothJunctionReach = 4;
constexpr int SmoothPixelsPerJunction = 3;

// The largest difference of one colour channel between two pixels.
int ChannelDifference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// No pen of the palette draws in it.
constexpr QRgb TailGround = qRgb(1, 2, 3);

// The tails of the stroke under way alone, as a frame that follows the pen draws them,
// over a ground of no colour a pen has: a pixel that keeps the ground has no tail ink.
QImage TailInk(const QWidget& widget, const Document& document) {
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(TailGround);
    QPainter painter(&image);
    PainterSurface surface(painter, widget.logicalDpiX(), widget.logicalDpiY());
    RenderPass pass{};
    RenderSceneTopPart(surface, ClientRectOf(widget), document, pass, TopPart::Tail);
    return image;
}

// The same with the whole stroke under way.
QImage StrokeInk(const QWidget& widget, const Document& document) {
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(TailGround);
    QPainter painter(&image);
    PainterSurface surface(painter, widget.logicalDpiX(), widget.logicalDpiY());
    RenderPass pass{};
    RenderSceneTop(surface, ClientRectOf(widget), document, pass);
    return image;
}

// The colour a frame shows where a tail lies over a copy the whole pass draws after it:
// the tail's, under what the widget paints over its picture (the lattice's handles, whose
// soft edges blend with it) as the frame has it.
QImage TailShown(const DrawingWidget& widget, const Document& document) {
    QImage image = TailInk(widget, document);
    QPainter painter(&image);
    widget.paintOverlay(painter);
    return image;
}

::testing::AssertionResult WithinJunctionTolerance(DrawingWidget& widget, Document& document) {
    const QImage fast = GrabAtRest(widget, document);
    const QImage straight = StraightPass(widget, document);
    if (!ShowsTails(widget.picture().LastPlan().frame)) {
        const int different = DifferentPixels(fast, straight);
        if (different == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << different << " pixels differ in an exact frame";
    }
    // Where the junctions fall: the copies of the stroke under way, as the engine hands
    // them to the surface, mapped to pixels.
    const DeviceRect target = ClientRectOf(widget);
    const double dpiX = widget.logicalDpiX();
    const double dpiY = widget.logicalDpiY();
    RecordingSurface recording(dpiX, dpiY);
    RenderPass pass{};
    pass.wholeCopies = true;  // a junction is found from the point counts of whole copies
    RenderSceneTop(recording, target, document, pass);
    const DeviceMapping mapping = CentredMapping(target, dpiX, dpiY);
    QImage nearJunction(fast.size(), QImage::Format_Grayscale8);
    nearJunction.fill(0);
    int junctions = 0;
    for (const RecordedCall* call : recording.Draws()) {
        const auto count = static_cast<int32_t>(call->points.size());
        const bool curves = call->kind == RecordedCall::PolyBezier;
        const int32_t fixed = FixedPointCount(curves, count);
        // The junction with the tail, and those where clicks added to the fixed part.
        const int32_t stride = curves ? 3 : 1;
        for (int32_t at = stride; at <= fixed - 1; at += stride) {
            const LogicalPoint junction = call->points[static_cast<std::size_t>(at)];
            const int x = mapping.origin.x + qRound(junction.x * dpiX / LogicalUnitsPerInch);
            const int y = mapping.origin.y - qRound(junction.y * dpiY / LogicalUnitsPerInch);
            if (!nearJunction.rect().adjusted(-8, -8, 8, 8).contains(x, y)) continue;
            ++junctions;
            const int reach = SmoothLines() ? SmoothJunctionReach : JunctionReach;
            for (int v = y - reach; v <= y + reach; ++v)
                for (int u = x - reach; u <= x + reach; ++u)
                    if (nearJunction.rect().contains(u, v)) nearJunction.scanLine(v)[u] = 1;
        }
    }
    const bool smooth = SmoothLines();
    const bool tailsMayShow = document.colourBySymmetry == 1 || smooth;
    const QImage tailInk = tailsMayShow ? TailInk(widget, document) : QImage();
    const QImage tailShown = tailsMayShow ? TailShown(widget, document) : QImage();
    const QImage strokeInk = smooth ? StrokeInk(widget, document) : QImage();
    int different = 0;
    for (int y = 0; y < fast.height(); ++y) {
        for (int x = 0; x < fast.width(); ++x) {
            if (fast.pixel(x, y) == straight.pixel(x, y)) continue;
            // A tail over a copy the whole pass draws after it: the frame shows the tail.
            const QRgb tail = tailInk.isNull() ? TailGround : tailInk.pixel(x, y);
            if (tail != TailGround && fast.pixel(x, y) == tailShown.pixel(x, y)) continue;
            if (smooth) {
                // Coloured by symmetry, a tail's edge lies over another colour, not under.
                if (tail != TailGround && document.colourBySymmetry == 1) continue;
                // Parts of the stroke under way drawn apart, both covering a pixel in part.
                const int by = ChannelDifference(fast.pixel(x, y), straight.pixel(x, y));
                if (strokeInk.pixel(x, y) != TailGround && by <= SmoothOverlapLevels) continue;
            }
            ++different;
            if (nearJunction.scanLine(y)[x] == 0) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") differs away from every junction";
            }
        }
    }
    if (different > (smooth ? SmoothPixelsPerJunction : PixelsPerJunction) * junctions) {
        return ::testing::AssertionFailure()
               << different << " pixels differ near " << junctions << " junctions";
    }
    return ::testing::AssertionSuccess();
}

// Keeps, for every paint of the drawing widget, whether it drew only the tails. A filter
// sees a paint before it happens, which is when the one before it is over; the latest
// is read from the picture.
class PaintRecorder final : public QObject {
  public:
    explicit PaintRecorder(DrawingWidget& watched) : widget(watched) {
        widget.installEventFilter(this);
    }
    ~PaintRecorder() override { widget.removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            if (started) tailsAlone.push_back(ShowsTails(widget.picture().LastPlan().frame));
            started = true;
        }
        return false;
    }

    // Whether each paint so far drew only the tails, oldest first.
    std::vector<bool> Paints() const {
        std::vector<bool> paints = tailsAlone;
        if (started) paints.push_back(ShowsTails(widget.picture().LastPlan().frame));
        return paints;
    }

  private:
    DrawingWidget& widget;
    bool started = false;
    std::vector<bool> tailsAlone;  // of every paint but the latest
};

class FastPaint : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        window = NewMainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // The pixels the tests move to all lie inside this size.
        ASSERT_TRUE(GiveDrawingSize(*window, QSize(520, 340)));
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
    const Case cases[] = {{WallpaperP2, 1, 0},  {WallpaperP3m1, 0, 1}, {WallpaperP6m, 1, 0},
                          {WallpaperCmm, 1, 1}, {WallpaperPg, 0, 0},   {FriezeP11m, 1, 0},
                          {FriezeP11g, 1, 1},   {RosetteC5, 0, 0},     {RosetteD3, 1, 0},
                          {RosetteD6, 1, 1}};
    std::mt19937 random(8u);
    for (const bool smooth : {false, true})
        for (const Case& c : cases) {
            const ScopedSmoothLines thisLook(smooth);
            SCOPED_TRACE(testing::Message()
                         << (smooth ? "smooth" : "hard-edged") << " group " << c.group);
            ClearDrawing(document());
            document().groupIndex = c.group;
            document().showGuide = c.guide;
            document().colourBySymmetry = c.bySymmetry;
            NoteChange(document());
            for (int kind = 7; kind <= 8; ++kind) {
                for (int width = 10; width <= 13; ++width) {
                    SetCurveKind(document(), static_cast<CurveKind>(kind));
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
                EXPECT_TRUE(WithinJunctionTolerance(*drawing, document()));
                EXPECT_TRUE(SameAsStraightPass(*drawing, document()));  // a plain repaint
            }
        }
}

// What changes the finished strokes or how they show: a stroke finished and undone
// (the previous stroke is under way again), a click on a new stroke, the group, the
// guide, the background, clearing, and the size of the window. Each step must change
// what the widget shows, or the comparison could pass with a stale picture.
TEST_F(FastPaint, EveryChangeOfTheDrawingShows) {
    std::mt19937 random(11u);
    document().groupIndex = WallpaperP6m;
    SetWidth(document(), 13);
    Scribble(document(), random, 6, true);
    SetCurveKind(document(), CurveKind::SmoothCurve);
    SetWidth(document(), 12);
    Scribble(document(), random, 5, false);
    EXPECT_TRUE(SameAsStraightPass(*drawing, document()));
    QImage shown = GrabAtRest(*drawing, document());
    const auto changed = [&] {
        const QImage now = GrabAtRest(*drawing, document());
        const bool differs = now != shown;
        shown = now;
        return differs;
    };

    const QPoint a(100, 120);
    const QPoint b(220, 90);
    const QPoint c(330, 250);
    // A stroke ended is drawn onto the kept picture, and an Undo that reopens it takes
    // the picture from before it back: neither draws the finished strokes again.
    QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, a);  // finished
    EXPECT_TRUE(SameAsStraightPass(*drawing, document()));
    EXPECT_NE(drawing->picture().LastPlan().base, BaseStep::Rebuild);
    EXPECT_TRUE(changed());
    DispatchCommand(CmdUndo, *window, document());  // reopened: under way again
    EXPECT_TRUE(SameAsStraightPass(*drawing, document()));
    EXPECT_NE(drawing->picture().LastPlan().base, BaseStep::Rebuild);
    changed();  // the same stroke, now under way: it may look just as before
    DispatchCommand(CmdUndo, *window, document());  // and shortened
    EXPECT_TRUE(SameAsStraightPass(*drawing, document()));
    EXPECT_TRUE(changed());
    QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, c);  // ended again,
    DispatchCommand(CmdUndo, *window, document());                   // reopened at once
    EXPECT_TRUE(SameAsStraightPass(*drawing, document()));
    DispatchCommand(CmdUndo, *window, document());  // one stroke further back: redrawn
    DispatchCommand(CmdUndo, *window, document());
    EXPECT_TRUE(SameAsStraightPass(*drawing, document()));
    EXPECT_TRUE(changed());
    QTest::mouseMove(drawing, b);
    EXPECT_TRUE(WithinJunctionTolerance(*drawing, document()));
    EXPECT_TRUE(SameAsStraightPass(*drawing, document()));
    EXPECT_TRUE(changed());
    QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, b);
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, c);  // a new stroke
    QTest::mouseMove(drawing, b);
    EXPECT_TRUE(WithinJunctionTolerance(*drawing, document()));
    EXPECT_TRUE(SameAsStraightPass(*drawing, document()));
    EXPECT_TRUE(changed());

    // The other look of lines, and back, a stroke under way settled: the picture follows, the
    // drawing is the same.
    const uint64_t revision = document().revision;
    for (int toggle = 0; toggle < 2; ++toggle) {
        DispatchCommand(CmdSmoothLines, *window, document());
        EXPECT_TRUE(SameAsStraightPass(*drawing, document()));
        EXPECT_TRUE(changed());
        EXPECT_EQ(document().revision, revision);
    }

    document().groupIndex = RosetteD2;  // a setting changed directly, then noted
    NoteChange(document());
    EXPECT_TRUE(SameAsStraightPass(*drawing, document()));
    EXPECT_TRUE(changed());
    DispatchCommand(CmdShowGuide, *window, document());
    EXPECT_TRUE(SameAsStraightPass(*drawing, document()));
    EXPECT_TRUE(changed());
    DispatchCommand(CmdColourBySymmetry, *window, document());
    EXPECT_TRUE(SameAsStraightPass(*drawing, document()));
    EXPECT_TRUE(changed());
    document().backgroundColour = MakeColour(10, 40, 90);
    NoteChange(document());
    EXPECT_TRUE(SameAsStraightPass(*drawing, document()));
    EXPECT_TRUE(changed());

    ASSERT_TRUE(GiveDrawingSize(*window, QSize(401, 233)));  // odd: the origin truncated
    EXPECT_TRUE(SameAsStraightPass(*drawing, document()));
    EXPECT_TRUE(changed());

    DispatchCommand(CmdClear, *window, document());
    EXPECT_TRUE(SameAsStraightPass(*drawing, document()));
    EXPECT_TRUE(changed());
}

// A frame that follows the pen draws only the tails over the kept fixed parts, for
// both curve kinds and every width, in each family, copies coloured by symmetry or not,
// as the pen moves and clicks; every paint that does not follow a move is exact,
// including the one made when the pen comes to rest.
TEST_F(FastPaint, AFrameThatFollowsThePenDiffersOnlyAtJunctions) {
    for (const bool smooth : {false, true})
        for (const int group : {WallpaperP2, WallpaperP6m, WallpaperPg, FriezeP11g, RosetteD6}) {
            const ScopedSmoothLines thisLook(smooth);
            for (int kind = 7; kind <= 8; ++kind) {
                for (int width = 10; width <= 13; ++width) {
                    SCOPED_TRACE(testing::Message()
                                 << (smooth ? "smooth" : "hard-edged") << " group " << group
                                 << " kind " << kind << " width " << width);
                    // Each case draws from its own seed (the test's, 5, and its values):
                    // what it shows cannot hang on the cases before it, nor a miss on the
                    // order they run in. Among them a tail that shows over a copy drawn
                    // after it, under a handle's soft edge (hard-edged, group 9, curves,
                    // width 11).
                    std::mt19937 random = CaseRandom({smooth ? 1 : 0, group, kind, width, 5});
                    ClearDrawing(document());
                    document().groupIndex = group;
                    document().showGuide = width % 2;
                    document().colourBySymmetry = (width / 2) % 2;
                    NoteChange(document());
                    Scribble(document(), random, 4, true);
                    SetCurveKind(document(), static_cast<CurveKind>(kind));
                    SetWidth(document(), width);
                    Scribble(document(), random, 5, false);
                    GrabAtRest(*drawing, document());  // the new base is in before the pen moves
                    for (const QPoint pixel : {QPoint(200, 150), QPoint(330, 260)}) {
                        QTest::mouseMove(drawing, pixel);
                        EXPECT_TRUE(WithinJunctionTolerance(*drawing, document()));
                        EXPECT_TRUE(ShowsTails(drawing->picture().LastPlan().frame));
                    }
                    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, QPoint(330, 260));
                    drawing->grab();  // the click's frame, the exact picture still on its way
                    EXPECT_TRUE(ShowsTails(drawing->picture().LastPlan().frame))
                        << "the click's frame: the tails over the fixed parts, grown or drawn "
                           "again";
                    EXPECT_TRUE(SameAsStraightPass(*drawing, document()));
                    QTest::mouseMove(drawing, QPoint(120, 300));  // a new fixed part
                    EXPECT_TRUE(WithinJunctionTolerance(*drawing, document()));
                    EXPECT_TRUE(ShowsTails(drawing->picture().LastPlan().frame));
                }
            }
        }

    // The pen comes to rest: a paint draws only the tails after the move, and then the
    // widget paints once more by itself, exactly. However late the loop gets to them,
    // both are seen.
    PaintRecorder recorder(*drawing);
    QTest::mouseMove(drawing, QPoint(170, 95));
    EXPECT_TRUE(WaitFor([&] {
        const std::vector<bool> paints = recorder.Paints();
        const auto tails = std::find(paints.begin(), paints.end(), true);
        return tails != paints.end() && std::find(tails, paints.end(), false) != paints.end();
    }));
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
        PaintTuning tuning = CurrentPaintTuning();
        tuning.fastPainting = fast;
        const ScopedPaintTuning scope(tuning);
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
        return image;
    };
    const QImage fast = draw(true);
    EXPECT_EQ(DifferentPixels(fast, draw(false)), 0);
    QImage blank(size, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_GT(DifferentPixels(fast, blank), 0) << "the strokes were drawn at all";
}

// A whole base is painted beside the window. Until it is in, the window shows the last
// picture, centred as the scene is after a resize, and the pen stays live: a stroke
// ended meanwhile shows at once and is in the finished picture, and a newer request
// (here the guide, then another size) replaces the older. The event loop does not run
// between the steps, so the new base cannot come in early.
// Where the window's painter paints plain pixels (the window's backing store here), the
// threads paint the frame that follows the pen straight into them: it is the frame they
// paint into a picture of its own that is then copied there, and the window's pixels
// around the drawing stay as they were.
TEST_F(FastPaint, AFramePaintedInTheWindowsOwnPixelsIsTheFrameCopiedThere) {
    const ScopedPaintTuning tuning(WithFrameThreads(2));  // on a machine of one core too
    std::mt19937 random(9u);
    document().groupIndex = WallpaperP6m;
    document().showGuide = 1;
    NoteChange(document());
    Scribble(document(), random, 4, true);
    SetWidth(document(), 12);
    Scribble(document(), random, 5, false);
    GrabAtRest(*drawing, document());
    const auto* store = dynamic_cast<const QImage*>(window->backingStore()->paintDevice());
    ASSERT_NE(store, nullptr);
    const double ratio = store->devicePixelRatio();
    const QRect shownRect((QPointF(drawing->mapTo(window, QPoint(0, 0))) * ratio).toPoint(),
                          drawing->size() * ratio);
    const auto around = [&](QImage image) {
        QPainter(&image).fillRect(shownRect, Qt::black);
        return image;
    };
    // The first frame makes the picture of its own that the next end of a stroke takes
    // as its base.
    QTest::mouseMove(drawing, QPoint(120, 100));
    drawing->picture().PenMoved();
    drawing->repaint();
    EXPECT_NE(drawing->picture().LastPlan().tails, TailsInto::WindowPixels);
    for (const QPoint pixel : {QPoint(200, 150), QPoint(330, 260)}) {
        QTest::mouseMove(drawing, pixel);
        const QImage before = store->copy();
        drawing->picture().PenMoved();
        drawing->repaint();
        ASSERT_TRUE(ShowsTails(drawing->picture().LastPlan().frame));
        EXPECT_EQ(drawing->picture().LastPlan().tails, TailsInto::WindowPixels);
        const QImage shown = store->copy(shownRect).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(around(store->copy()), around(before));

        // A painter on pixels of another format: the frame is painted aside and copied.
        QImage copied(shown.size(), QImage::Format_ARGB32_Premultiplied);
        copied.setDevicePixelRatio(ratio);
        drawing->picture().PenMoved();
        {
            QPainter painter(&copied);
            drawing->picture().Paint(painter, *drawing, document());
            drawing->paintOverlay(painter);  // as the window has it
        }
        ASSERT_TRUE(ShowsTails(drawing->picture().LastPlan().frame));
        EXPECT_NE(drawing->picture().LastPlan().tails, TailsInto::WindowPixels);
        EXPECT_EQ(DifferentPixels(shown, copied.convertToFormat(QImage::Format_RGB32)), 0);
    }
}

TEST_F(FastPaint, TheLastPictureStaysWhileTheNewBaseIsPaintedBesideTheWindow) {
    std::mt19937 random(17u);
    document().groupIndex = WallpaperP4m;
    SetWidth(document(), 12);
    for (int stroke = 0; stroke < 5; ++stroke) {
        SetColour(document(), stroke);
        Scribble(document(), random, 6, true);
    }
    const QImage before = GrabAtRest(*drawing, document());
    const QSize size = drawing->size();

    drawing->resize(size - QSize(41, 30));
    const QImage shifted = drawing->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(drawing->picture().AtRest(PictureTargetOf(*drawing, document()), document()));
    // Both sizes centre the scene on their middle pixel.
    const QPoint offset((size.width() / 2) - (shifted.width() / 2),
                        (size.height() / 2) - (shifted.height() / 2));
    EXPECT_TRUE(shifted == before.copy(QRect(offset, shifted.size())));

    const QPoint a(60, 70);
    const QPoint b(200, 180);
    SetColour(document(), 5);  // none of the finished strokes wears it
    HandlePenEvent(*drawing, a.x(), a.y(), PenVertex);
    HandlePenEvent(*drawing, b.x(), b.y(), PenEndStroke);
    const QImage ended = drawing->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(ended.pixel((a + b) / 2), shifted.pixel((a + b) / 2)) << "the ended stroke shows";
    EXPECT_TRUE(SameAsStraightPass(*drawing, document()));  // and is in the new base

    // Grown, the window shows the last picture centred, on the background where it does not
    // reach.
    const QImage small = GrabAtRest(*drawing, document());
    drawing->resize(size - QSize(17, 9));
    const QImage grown = drawing->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(drawing->picture().AtRest(PictureTargetOf(*drawing, document()), document()));
    const QPoint inset((grown.width() / 2) - (small.width() / 2),
                       (grown.height() / 2) - (small.height() / 2));
    QImage expected = grown;
    expected.fill(ToQColor(document().backgroundColour));
    {
        QPainter painter(&expected);
        painter.drawImage(inset, small);
    }
    EXPECT_EQ(DifferentPixels(grown, expected), 0);

    DispatchCommand(CmdShowGuide, *window, document());
    drawing->grab();
    drawing->resize(size - QSize(17, 9));
    drawing->grab();
    EXPECT_TRUE(SameAsStraightPass(*drawing, document()));
}

// A stroke ended where the pen has just moved shows at once as the frame that followed
// the pen did, and is drawn exactly beside the window; an Undo that reopens it before that
// is done shows that frame again and then the exact one, and after it the exact one at
// once. The event loop does not run between the steps, so the exact stroke cannot come in
// early.
TEST_F(FastPaint, AStrokeEndedAfterAMoveIsDrawnBesideTheWindow) {
    struct Case {
        const char* name;
        CurveKind kind;
        int32_t bySymmetry;
        bool undoAtOnce;
    };
    const Case cases[] = {
        {"lines, undo at once", CurveKind::Polyline, 0, true},
        {"curves, undo once drawn", CurveKind::SmoothCurve, 0, false},
        {"lines by symmetry, undo at once", CurveKind::Polyline, 1, true},
        {"curves by symmetry, undo once drawn", CurveKind::SmoothCurve, 1, false}};
    std::mt19937 random(23u);
    int caseIndex = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A move to where the pointer already is would not reach the widget.
        const QPoint end(300 + 10 * caseIndex++, 200);
        ClearDrawing(document());
        document().groupIndex = WallpaperP4g;
        document().colourBySymmetry = c.bySymmetry;
        NoteChange(document());
        SetWidth(document(), 12);
        Scribble(document(), random, 5, true);
        SetCurveKind(document(), c.kind);
        Scribble(document(), random, 6, false);
        GrabAtRest(*drawing, document());
        QTest::mouseMove(drawing, end);
        const QImage followed = drawing->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_TRUE(ShowsTails(drawing->picture().LastPlan().frame));

        HandlePenEvent(*drawing, end.x(), end.y(), PenEndStroke);
        const QImage ended = drawing->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_NE(drawing->picture().LastPlan().base, BaseStep::Rebuild);
        EXPECT_FALSE(drawing->picture().AtRest(PictureTargetOf(*drawing, document()), document()));
        EXPECT_EQ(DifferentPixels(ended, followed), 0) << "the ended stroke as it followed the pen";
        if (!c.undoAtOnce) {
            EXPECT_TRUE(SameAsStraightPass(*drawing, document()));
        }

        DispatchCommand(CmdUndo, *window, document());  // reopened, the pen where it was
        const QImage reopened = drawing->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_NE(drawing->picture().LastPlan().base, BaseStep::Rebuild);
        if (c.undoAtOnce) {
            EXPECT_TRUE(ShowsTails(drawing->picture().LastPlan().frame));
            EXPECT_EQ(DifferentPixels(reopened, followed), 0);
        } else {
            EXPECT_FALSE(ShowsTails(drawing->picture().LastPlan().frame));
            EXPECT_EQ(DifferentPixels(reopened, StraightPass(*drawing, document())), 0);
        }
        EXPECT_TRUE(SameAsStraightPass(*drawing, document()));
    }
}

// A stroke under way whose frame runs past the window's budget (none at all here, so that
// any stroke that draws is too dear) is left to the workers beside the window: that frame
// shows the latest exact picture of the stroke (or else the base), and every paint of those
// points after it does so without trying; the exact picture follows at rest. A click gives
// it new points, tried again; ending it draws it beside the window too.
TEST_F(FastPaint, AStrokeTooDearForTheWindowIsPaintedBesideIt) {
    std::mt19937 random(31u);
    document().groupIndex = WallpaperP4m;
    SetWidth(document(), 12);
    Scribble(document(), random, 5, true);
    SetCurveKind(document(), CurveKind::SmoothCurve);
    Scribble(document(), random, 6, false);
    PaintTuning tuning = CurrentPaintTuning();
    tuning.windowBudgetMs = 0;
    const ScopedPaintTuning noTime(tuning);
    const auto plan = [&] { return drawing->picture().LastPlan(); };
    const auto shown = [&] {
        return drawing->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    // The base alone: the finished strokes, nothing of the stroke under way.
    const auto baseAlone = [&] {
        PaintTuning straight = CurrentPaintTuning();
        straight.fastPainting = false;
        const ScopedPaintTuning scope(straight);
        QImage image(drawing->size(), QImage::Format_RGB32);
        QPainter painter(&image);
        PainterSurface surface(painter, drawing->logicalDpiX(), drawing->logicalDpiY());
        RenderPass pass{};
        RenderSceneBase(surface, ClientRectOf(*drawing), document(), pass);
        return image;
    };

    const QImage atRest = GrabAtRest(*drawing, document());
    EXPECT_TRUE(SameAsStraightPass(*drawing, document()));

    QTest::mouseMove(drawing, QPoint(300, 120));  // the same points, the pen elsewhere
    EXPECT_EQ(DifferentPixels(shown(), atRest), 0) << "the exact picture of its points";
    EXPECT_EQ(plan().frame, FrameStep::DearSettle);
    EXPECT_TRUE(SameAsStraightPass(*drawing, document()));

    const QImage beforeClick = shown();
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, QPoint(300, 120));
    const QImage clicked = shown();
    EXPECT_EQ(plan().frame, FrameStep::DearSettle) << "tried again, and too dear again";
    EXPECT_GT(DifferentPixels(beforeClick, baseAlone()), 0);
    EXPECT_EQ(DifferentPixels(clicked, beforeClick), 0) << "new points: the stroke a point ago";
    EXPECT_TRUE(SameAsStraightPass(*drawing, document()));

    QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, QPoint(300, 120));
    shown();
    EXPECT_EQ(plan().base, BaseStep::EndBeside);
    EXPECT_TRUE(SameAsStraightPass(*drawing, document()));
    DispatchCommand(CmdUndo, *window, document());  // reopened
    shown();
    EXPECT_EQ(plan().base, BaseStep::Reopen);
    EXPECT_TRUE(SameAsStraightPass(*drawing, document()));
}

// One copy of a stroke (a rosette of one turn) drawn where the pen went, its frames
// painted in the window's own pixels: a picture shown where it no longer fits shows ink
// where the stroke no longer runs, or none where it does.
class OneCopyInTheWindow : public FastPaint {
  protected:
    void SetUp() override {
        FastPaint::SetUp();
        store = dynamic_cast<const QImage*>(window->backingStore()->paintDevice());
        ASSERT_NE(store, nullptr);
    }
    // A stroke through `a` and `b` under way, the pen moved to `away` and then to `pen`, the
    // last frame painted in place (the first makes a picture of its own).
    void StartStroke(bool bySymmetry, QPoint away, QPoint pen) {
        ClearDrawing(document());
        document().groupIndex = RosetteC1;
        document().colourBySymmetry = bySymmetry ? 1 : 0;
        NoteChange(document());
        SetCurveKind(document(), CurveKind::Polyline);
        SetWidth(document(), 12);
        HandlePenEvent(*drawing, a.x(), a.y(), PenVertex);
        HandlePenEvent(*drawing, b.x(), b.y(), PenVertex);
        GrabAtRest(*drawing, document());
        MoveFrame(away);
        MoveFrame(pen);
        ASSERT_EQ(drawing->picture().LastPlan().tails, TailsInto::WindowPixels);
    }

    void MoveFrame(QPoint pixel) {
        QTest::mouseMove(drawing, pixel);
        drawing->picture().PenMoved();
        drawing->repaint();
    }

    // Whether the window's pixel at the middle of the segment from `from` to `to` shows ink.
    bool Ink(QPoint from, QPoint to) {
        const double ratio = store->devicePixelRatio();
        const QPoint middle = drawing->mapTo(window, (from + to) / 2);
        return store->pixel((QPointF(middle) * ratio).toPoint()) !=
               ToQColor(document().backgroundColour).rgb();
    }

    // The drawing's pixels in the window.
    QImage Shown() const {
        const double ratio = store->devicePixelRatio();
        const QPoint corner = drawing->mapTo(window, QPoint(0, 0));
        return store->copy(QRect((QPointF(corner) * ratio).toPoint(), drawing->size() * ratio));
    }

    const QPoint a{120, 230};
    const QPoint b{200, 170};
    const QImage* store = nullptr;
    // The frames go into the window's pixels on one core too.
    const ScopedPaintTuning tuning{WithFrameThreads(2)};
};

// Where the window's own pixels hold the picture of the stroke under way, a stroke ended
// with the pen unmoved takes that picture as it is, and an Undo that reopens it with the
// pen still there shows the picture it gives up; but only then.
TEST_F(OneCopyInTheWindow, APictureAlreadyMadeIsShownAgainOnlyForThePenItWasMadeFor) {
    enum class Step { EndHere, EndElsewhere, EndHereThenUndoMoved, EndHereAtRest };
    struct Case {
        const char* name;
        Step step;
    };
    const Case cases[] = {{"ended where the pen is", Step::EndHere},
                          {"ended where the pen did not go", Step::EndElsewhere},
                          {"reopened with the pen moved on", Step::EndHereThenUndoMoved},
                          {"ended where the pen rests", Step::EndHereAtRest}};
    const QPoint pen(300, 100);
    const QPoint elsewhere(300, 260);
    const QPoint movedOn(120, 90);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(StartStroke(false, movedOn, pen));
        if (c.step == Step::EndHereAtRest) {
            GrabAtRest(*drawing, document());
            drawing->repaint();  // the exact picture, now in the window
        }
        const QPoint end = c.step == Step::EndElsewhere ? elsewhere : pen;
        HandlePenEvent(*drawing, end.x(), end.y(), PenEndStroke);
        drawing->repaint();
        EXPECT_EQ(drawing->picture().AtRest(PictureTargetOf(*drawing, document()), document()),
                  c.step == Step::EndHereAtRest)
            << "only the exact picture taken from the window is the exact base";
        drawing->repaint();  // the base the end made, nothing over it
        EXPECT_TRUE(Ink(b, end));
        EXPECT_EQ(Ink(b, pen), end == pen);
        if (c.step == Step::EndHereThenUndoMoved) {
            MoveFrame(movedOn);
            DispatchCommand(CmdUndo, *window, document());  // reopened, ending where the pen is
            drawing->repaint();
            EXPECT_TRUE(Ink(b, movedOn));
            EXPECT_FALSE(Ink(b, pen));
        }
        EXPECT_TRUE(SameAsStraightPass(*drawing, document()));
    }
}

// With copies coloured by symmetry a click cannot grow the fixed picture: a click where the
// pen is leaves the window's frame as it is and the new fixed picture is painted beside
// the window; a click elsewhere is drawn at once. Either way the next move shows the
// stroke through the click.
TEST_F(OneCopyInTheWindow, AClickWhereThePenIsKeepsTheFrameWhileItsFixedPictureIsPaintedBeside) {
    struct Case {
        const char* name;
        QPoint click;
        int clicks;
    };
    const QPoint pen(300, 100);
    const QPoint next(420, 160);
    const Case cases[] = {{"clicked where the pen is", pen, 1},
                          {"clicked twice where the pen is", pen, 2},
                          {"clicked where the pen did not go", QPoint(300, 260), 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(StartStroke(true, next, pen));
        const QImage followed = Shown();

        for (int click = 0; click < c.clicks; ++click) {
            HandlePenEvent(*drawing, c.click.x(), c.click.y(), PenVertex);
            drawing->repaint();
        }
        EXPECT_TRUE(ShowsTails(drawing->picture().LastPlan().frame));
        EXPECT_TRUE(Ink(b, c.click));
        EXPECT_EQ(Ink(b, pen), c.click == pen);
        if (c.click == pen) {
            EXPECT_TRUE(Shown() == followed);
        }

        MoveFrame(next);
        ASSERT_TRUE(ShowsTails(drawing->picture().LastPlan().frame));
        EXPECT_TRUE(Ink(b, c.click)) << "the fixed part through the click";
        EXPECT_TRUE(Ink(c.click, next)) << "the tail from it";
        EXPECT_EQ(Ink(b, pen), c.click == pen);
        EXPECT_TRUE(SameAsStraightPass(*drawing, document()));
    }
}
