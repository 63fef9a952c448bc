// The kept base painted on two threads. Also built alone with ThreadSanitizer (see
// tests/CMakeLists.txt), so it needs no windows: images and the scene pass only.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "core/document/document.h"
#include "core/document/document_copy.h"
#include "core/memory_balance.h"
#include "core/render/scene.h"
#include "core/render/scene_layers.h"
#include "gui/output/band_workers.h"
#include "gui/output/shared_frame.h"
#include "gui/output/window_budget.h"
#include "gui/platform/paint_tuning.h"
#include "gui/platform/painter_surface.h"
#include "support/recording_surface.h"
#include "support/scene_images.h"
#include "support/smooth_lines.h"

namespace {

// A job beside the window on `copy`, handed over, for a picture of `size` logical pixels at
// `ratio`.
BesideJob JobOn(BesideKind kind, Document* copy, QSize size, double ratio, int focusRow,
                QImage under = QImage()) {
    BesideJob job;
    job.kind = kind;
    job.target = {size * ratio, ratio, {0, 0, size.width(), size.height()}, 96.0, 96.0};
    job.under = std::move(under);
    job.over = HandedOver(copy);
    job.focusRow = focusRow;
    return job;
}

// The tuning in force with fast painting off: the straightforward pass.
PaintTuning Straight() {
    PaintTuning tuning = CurrentPaintTuning();
    tuning.fastPainting = false;
    return tuning;
}

// The base of `document` (its finished strokes) painted by one straightforward pass at
// 96 dpi, the picture the painting threads must match.
QImage StraightBase(const Document& document, const QSize& size) {
    QImage straight(size, QImage::Format_RGB32);
    const ScopedPaintTuning tuning(Straight());
    QPainter painter(&straight);
    PainterSurface surface(painter, 96.0, 96.0);
    RenderPass pass{};
    RenderSceneBase(surface, {0, 0, size.width(), size.height()}, document, pass);
    painter.end();
    return straight;
}

}  // namespace

// Each test of the painting threads in both looks: smooth lines, whose coverage the threads
// make themselves, and hard-edged ones, which Qt's raster engine fills on them.
class FastPaintThreads : public testing::TestWithParam<bool> {
  protected:
    const ScopedSmoothLines look{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Looks, FastPaintThreads, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& look) {
                             return look.param ? "Smooth" : "HardEdged";
                         });

// The kept base painted by two threads, each on its half of the rows and in its own pass
// over the one document, against one straight pass: every group family, both curve kinds, all
// widths, the guide on, odd sizes (a split that falls on an odd row, a picture too low
// to split) and a pixel ratio whose halves must meet on a whole device row.
TEST_P(FastPaintThreads, TwoThreadBaseIsTheStraightPicture) {
    struct Case {
        int group;
        int guide;
        QSize size;
        double ratio;
    };
    const Case cases[] = {{WallpaperP6m, 1, {520, 420}, 1.0}, {WallpaperP2, 1, {333, 211}, 1.0},
                          {WallpaperPg, 0, {97, 1}, 1.0},     {FriezeP11g, 1, {1, 2}, 1.0},
                          {RosetteD3, 1, {301, 157}, 1.5},    {RosetteD6, 1, {256, 199}, 2.0}};
    std::mt19937 random(21u);
    const int32_t balance = MemoryBalance;
    Document* document = CreateDocument();
    ASSERT_NE(CurrentPaintTuning().besideWorkers, 1) << "more than one worker paints the base";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.group << ", " << c.size.width() << "x"
                                        << c.size.height() << " at " << c.ratio);
        ClearDrawing(*document);
        document->groupIndex = c.group;
        document->showGuide = c.guide;
        for (int kind = 7; kind <= 8; ++kind) {
            for (int width = 10; width <= 13; ++width) {
                SetCurveKind(*document, static_cast<CurveKind>(kind));
                SetWidth(*document, width);
                SetColour(*document, (kind + width) % 6);
                Scribble(*document, random, 4 + width % 3, true);
            }
        }
        // The stroke under way is a tracking point alone: the base is the whole scene.
        ASSERT_EQ(CountPoints(*LastStroke(*document)), 1);
        const DeviceRect target = {0, 0, c.size.width(), c.size.height()};
        const auto image = [&] {
            QImage picture(c.size * c.ratio, QImage::Format_RGB32);
            picture.setDevicePixelRatio(c.ratio);
            // Leftover memory shows as magenta: the base must cover every device pixel.
            picture.fill(Qt::magenta);
            return picture;
        };
        // At a fractional ratio the background's rectangle may stop short of the last
        // device row and column; the base fills them with the background colour first.
        QImage straight = image();
        straight.fill(Qt::white);
        {
            const ScopedPaintTuning tuning(Straight());
            QPainter painter(&straight);
            PainterSurface surface(painter, 96.0, 96.0);
            RenderPass pass{};
            RenderScene(surface, target, *document, pass);
        }
        QImage twoThreads = image();
        PaintSceneBase(twoThreads, target, *document, 96.0, 96.0);
        EXPECT_EQ(DifferentPixels(twoThreads, straight), 0);
        EXPECT_FALSE(twoThreads.convertToFormat(QImage::Format_RGB32)
                         .pixel(twoThreads.width() - 1, twoThreads.height() - 1) ==
                     qRgb(255, 0, 255));
    }
    DestroyDocument(document);
    EXPECT_EQ(MemoryBalance, balance);  // both passes released their arrays
}

// The base painted beside the window reads a copy of the finished strokes, so the drawing
// may go on changing meanwhile: the picture is the base from when the copy was taken.
// A rebuild cancelled at once ends, and every copy is freed by the time its workers are;
// one never started frees its copy as it goes.
TEST_P(FastPaintThreads, ARebuildFromACopyIsTheBaseWhileTheDrawingChanges) {
    std::mt19937 random(5u);
    const int32_t balance = MemoryBalance;
    Document* document = CreateDocument();
    document->groupIndex = WallpaperP4g;
    document->showGuide = 1;
    for (int width = 10; width <= 13; ++width) {
        SetWidth(*document, width);
        SetColour(*document, width % 6);
        Scribble(*document, random, 6, true);
    }
    Scribble(*document, random, 5, false);  // under way: not part of the base
    const QSize size(377, 301);
    const QImage straight = StraightBase(*document, size);

    Document* copy = CopyFinishedDrawing(*document);
    ASSERT_NE(copy, nullptr);
    BandWorkers rebuild(JobOn(BesideKind::WholeBase, copy, size, 1.0, size.height() - 1));
    rebuild.Start();
    Document* cancelledCopy = CopyFinishedDrawing(*document);
    ASSERT_NE(cancelledCopy, nullptr);
    auto cancelled =
        std::make_unique<BandWorkers>(JobOn(BesideKind::WholeBase, cancelledCopy, size, 1.0, 0));
    cancelled->Start();
    cancelled->Cancel();
    // One given up before its window's frame was painted never starts.
    Document* unstartedCopy = CopyFinishedDrawing(*document);
    ASSERT_NE(unstartedCopy, nullptr);
    auto unstarted =
        std::make_unique<BandWorkers>(JobOn(BesideKind::WholeBase, unstartedCopy, size, 1.0, 0));
    // The drawing goes on: a stroke ended, a new group, a clear.
    Scribble(*document, random, 7, true);
    document->groupIndex = WallpaperP31m;
    NoteChange(*document);
    ClearDrawing(*document);
    cancelled.reset();
    EXPECT_FALSE(unstarted->Running());
    unstarted.reset();
    rebuild.Wait();
    EXPECT_FALSE(rebuild.Running());
    ASSERT_TRUE(rebuild.Complete());
    EXPECT_DOUBLE_EQ(rebuild.Progress(), 1.0);
    EXPECT_EQ(DifferentPixels(rebuild.Image(), straight), 0);
    DestroyDocument(document);
    EXPECT_EQ(MemoryBalance, balance);  // every copy freed, with its workers or unstarted
}

// A stroke just ended is drawn beside the window over the picture without it, which the
// window keeps sharing meanwhile: the result is the base with it, at a pixel ratio whose
// bands meet on whole device rows too, while the drawing goes on changing.
TEST_P(FastPaintThreads, AnEndedStrokeOverThePictureWithoutItIsTheBase) {
    std::mt19937 random(9u);
    const int32_t balance = MemoryBalance;
    for (const double ratio : {1.0, 1.5}) {
        SCOPED_TRACE(testing::Message() << "ratio " << ratio);
        Document* document = CreateDocument();
        document->groupIndex = WallpaperP3m1;
        document->showGuide = 1;
        const QSize size(301, 233);
        const DeviceRect target = {0, 0, size.width(), size.height()};
        const auto baseOf = [&](const Document& drawing) {
            QImage picture(size * ratio, QImage::Format_RGB32);
            picture.setDevicePixelRatio(ratio);
            PaintSceneBase(picture, target, drawing, 96.0, 96.0);
            return picture;
        };
        for (int width = 10; width <= 12; ++width) {
            SetWidth(*document, width);
            Scribble(*document, random, 5, true);
        }
        const QImage without = baseOf(*document);
        SetWidth(*document, 13);
        SetCurveKind(*document, CurveKind::SmoothCurve);
        Scribble(*document, random, 7, true);
        const Stroke* ended = nullptr;  // the one before the stroke under way
        for (const Stroke* s = document->strokes; s->next != nullptr; s = s->next)
            ended = s;
        const QImage with = baseOf(*document);

        Document* copy = CopyFinishedFrom(*document, *ended);
        ASSERT_NE(copy, nullptr);
        BandWorkers rebuild(JobOn(BesideKind::StrokesOver, copy, size, ratio, 0, without));
        rebuild.Start();
        Scribble(*document, random, 4, true);  // the drawing goes on
        ClearDrawing(*document);
        rebuild.Wait();
        ASSERT_TRUE(rebuild.Complete());
        EXPECT_EQ(DifferentPixels(rebuild.Image(), with), 0);
        DestroyDocument(document);
    }
    EXPECT_EQ(MemoryBalance, balance);
}

// The thinnest pen in bands: the engine hands each band only the runs of a copy's
// pieces that can show there, which start and end at other pieces than the whole pass's,
// and Qt's thin-line path draws a piece a little differently at the start or end of a line
// (its caps, and a piece too short to step that lends its start to the next). Many
// strokes of thin lines and curves, in groups whose copies cross the bands at every
// slant, painted beside the window in bands of the least height, against one straight
// pass.
TEST_P(FastPaintThreads, ThinLinesInBandsAreTheWholePassLines) {
    std::mt19937 random(169u);
    const int32_t balance = MemoryBalance;
    PaintTuning lowBands = CurrentPaintTuning();
    lowBands.bandRows = 1;  // the least the workers take: many band edges
    const ScopedPaintTuning tuning(lowBands);
    const QSize size(520, 340);
    for (const int group : {WallpaperP6m, WallpaperP4g, RosetteD6}) {
        SCOPED_TRACE(testing::Message() << "group " << group);
        Document* document = CreateDocument();
        document->groupIndex = group;
        SetWidth(*document, 10);
        for (int stroke = 0; stroke < 12; ++stroke) {
            SetCurveKind(*document, stroke % 4 == 3 ? CurveKind::SmoothCurve : CurveKind::Polyline);
            SetColour(*document, stroke % 6);
            Scribble(*document, random, 6, true);
        }
        const QImage straight = StraightBase(*document, size);
        Document* copy = CopyFinishedDrawing(*document);
        ASSERT_NE(copy, nullptr);
        BandWorkers rebuild(JobOn(BesideKind::WholeBase, copy, size, 1.0, 0));
        rebuild.Start();
        rebuild.Wait();
        ASSERT_TRUE(rebuild.Complete());
        EXPECT_EQ(DifferentPixels(rebuild.Image(), straight), 0);
        DestroyDocument(document);
    }
    EXPECT_EQ(MemoryBalance, balance);
}

#ifdef __linux__
// The whole pages within [start, start + bytes), for madvise and mincore.
struct WholePages {
    void* first;
    std::size_t bytes;
};

WholePages WholePagesOf(const uchar* start, qsizetype bytes) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = (reinterpret_cast<std::uintptr_t>(start) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(start) + bytes) / page * page;
    return {reinterpret_cast<void*>(begin), end > begin ? end - begin : 0};
}

// How many of them are in memory; -1 when that cannot be told.
int PagesIn(const WholePages& pages) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> in(pages.bytes / page);
    if (mincore(pages.first, pages.bytes, in.data()) != 0) return -1;
    return static_cast<int>(
        std::count_if(in.begin(), in.end(), [](unsigned char p) { return p & 1; }));
}

// A picture asked to keep its pages (the exact picture of the stroke under way, given up
// at the move after a click) and given up before its bands were painted is freed with its
// pages in: its memory goes to the next picture of the window's size, one the window's
// thread paints, which would otherwise pay their first touch.
TEST(FastPaintPages, AGivenUpPictureAskedToKeepItsPagesIsFreedWithThemIn) {
    std::mt19937 random(5u);
    const int32_t balance = MemoryBalance;
    Document* document = CreateDocument();
    Scribble(*document, random, 6, true);
    const QSize size(1920, 1080);
    QImage under(size, QImage::Format_RGB32);
    under.fill(Qt::white);
    Document* copy = CopyFinishedDrawing(*document);
    ASSERT_NE(copy, nullptr);
    BandWorkers rebuild(JobOn(BesideKind::StrokesOver, copy, size, 1.0, 0, under));
    const WholePages pages =
        WholePagesOf(rebuild.Image().constBits(), rebuild.Image().sizeInBytes());
    ASSERT_GT(pages.bytes, std::size_t{0});
    // Whatever memory the picture was given, it starts with no page in.
    ASSERT_EQ(madvise(pages.first, pages.bytes, MADV_DONTNEED), 0);
    ASSERT_EQ(PagesIn(pages), 0);
    rebuild.CancelKeepingPages();
    rebuild.Start();
    rebuild.Wait();
    EXPECT_FALSE(rebuild.Complete());
    EXPECT_EQ(PagesIn(pages), static_cast<int>(pages.bytes / sysconf(_SC_PAGESIZE)));
    DestroyDocument(document);
    EXPECT_EQ(MemoryBalance, balance);
}
#endif

// The parts of the stroke under way shared out to threads by rows, against one painter
// each: the fixed parts over the base, the tails over them, and what a click adds to the
// fixed parts, painted in place. The same copies keep their fixed part whatever rows a
// thread paints. Lines and curves, groups whose copies straddle the shares, shares too low
// to split, and a pixel ratio whose shares must meet on a whole device row.
TEST_P(FastPaintThreads, PartsSharedByThreadsAreTheOnePainterParts) {
    struct Case {
        int group;
        CurveKind kind;
        QSize size;
        double ratio;
        int threads;
    };
    const Case cases[] = {{WallpaperP6m, CurveKind::Polyline, {420, 333}, 1.0, 2},
                          {WallpaperP4g, CurveKind::SmoothCurve, {377, 301}, 1.0, 4},
                          {FriezeP2mg, CurveKind::Polyline, {310, 257}, 1.5, 3},
                          {RosetteD6, CurveKind::SmoothCurve, {341, 271}, 1.5, 2},
                          {WallpaperP2, CurveKind::Polyline, {200, 90}, 1.0, 4}};
    std::mt19937 random(34u);
    const int32_t balance = MemoryBalance;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "group " << c.group << ", " << c.size.width() << "x" << c.size.height()
                     << " at " << c.ratio << ", " << c.threads << " threads");
        Document* document = CreateDocument();
        document->groupIndex = c.group;
        SetWidth(*document, 11);
        Scribble(*document, random, 5, true);
        SetCurveKind(*document, c.kind);
        SetWidth(*document, 13);
        SetColour(*document, 3);
        Scribble(*document, random, 9, false);  // under way: clicks and a tracking point
        const DeviceRect target = {0, 0, c.size.width(), c.size.height()};
        QImage base(c.size * c.ratio, QImage::Format_RGB32);
        base.setDevicePixelRatio(c.ratio);
        PaintSceneBase(base, target, *document, 96.0, 96.0);
        const auto onePainter = [&](const QImage& under, TopPart part) {
            QImage picture = under.copy();
            QPainter painter(&picture);
            PainterSurface surface(painter, 96.0, 96.0);
            RenderPass pass{};
            RenderSceneTopPart(surface, target, *document, pass, part);
            return picture;
        };
        PaintTuning sharing = CurrentPaintTuning();
        sharing.frameThreads = c.threads;
        const ScopedPaintTuning tuning(sharing);
        const auto shared = [&](QImage frame, const QImage& under, TopPart part) {
            PaintPartShared(frame, under, target, *document, *LastStroke(*document), part, 96.0,
                            96.0);
            return frame;
        };

        const QImage fixed = onePainter(base, TopPart::Fixed);
        const QImage fixedShared = shared(QImage(), base, TopPart::Fixed);
        EXPECT_EQ(fixedShared.devicePixelRatio(), c.ratio);
        EXPECT_EQ(DifferentPixels(fixedShared, fixed), 0) << "fixed parts";
        const QImage tails = onePainter(fixed, TopPart::Tail);
        ASSERT_GT(DifferentPixels(tails, fixed), 0) << "the tails show";
        EXPECT_EQ(DifferentPixels(shared(QImage(), fixed, TopPart::Tail), tails), 0) << "tails";

        // A click where the pen is, and the pen on: the fixed parts grow.
        const StrokePoint* pen = LastStroke(*document)->lastPoint;
        ApplyPenEvent({pen->x, pen->y}, *document, PenVertex);
        ApplyPenEvent({0.1, 0.1}, *document, PenMove);
        const QImage grown = onePainter(fixed, TopPart::FixedGrowth);
        ASSERT_GT(DifferentPixels(grown, fixed), 0) << "the fixed parts grew";
        EXPECT_EQ(DifferentPixels(shared(fixed, QImage(), TopPart::FixedGrowth), grown), 0)
            << "growth";
        EXPECT_FALSE(fixed == grown) << "painted in place over a copy of its own";
        DestroyDocument(document);
    }
    EXPECT_EQ(MemoryBalance, balance);
}

// A surface within a budget hands every call on while time remains, and no line or curve
// once it has run out, though the pens still change; a budget started again is whole.
TEST(FastPaintThreads, ASurfaceWithinABudgetDrawsNothingOnceItIsSpent) {
    const LogicalPoint points[] = {{0, 0}, {10, 10}, {20, 0}, {30, 10}};
    RecordingSurface recorded;
    WindowBudget unlimited(-1);
    BudgetedSurface whole(recorded, unlimited);
    whole.SelectSolidPen(0x0000ff, 3);
    whole.Polyline(points, 2);
    whole.PolyBezier(points, 4);
    EXPECT_EQ(recorded.Draws().size(), 2u);
    EXPECT_FALSE(unlimited.Spent());

    WindowBudget none(0);
    BudgetedSurface spent(recorded, none);
    spent.SelectSolidPen(0xff0000, 5);
    spent.Polyline(points, 2);
    spent.PolyBezier(points, 4);
    EXPECT_EQ(recorded.Draws().size(), 2u) << "nothing more drawn";
    EXPECT_EQ(recorded.penWidth, 5) << "the pen still changes";
    EXPECT_TRUE(none.Spent());

    // Started again once spent, it is whole again.
    WindowBudget brief(20);
    while (brief.Remains(brief.StartHere())) {
    }
    brief.Restart();
    EXPECT_FALSE(brief.Spent());
    EXPECT_TRUE(brief.Remains(brief.StartHere()));
}

// A part shared by threads within a budget: all of it while time remains, and nothing more
// once it has run out, said so to the caller, however many threads share the rows.
TEST(FastPaintThreads, APartSharedWithinABudgetStopsWhenItIsSpent) {
    std::mt19937 random(13u);
    const int32_t balance = MemoryBalance;
    Document* document = CreateDocument();
    document->groupIndex = WallpaperP6m;
    SetWidth(*document, 12);
    Scribble(*document, random, 7, false);  // under way
    const QSize size(400, 300);
    const DeviceRect target = {0, 0, size.width(), size.height()};
    QImage base(size, QImage::Format_RGB32);
    base.fill(Qt::white);
    PaintTuning sharing = CurrentPaintTuning();
    sharing.frameThreads = 4;
    const ScopedPaintTuning tuning(sharing);
    const auto shared = [&](int budgetMs, bool& whole) {
        QImage frame;
        WindowBudget budget(budgetMs);
        whole = PaintPartShared(frame, base, target, *document, *LastStroke(*document),
                                TopPart::Tail, 96.0, 96.0, TrueScaleView, &budget);
        return frame;
    };
    bool whole = false;
    const QImage unlimited = shared(-1, whole);
    EXPECT_TRUE(whole);
    ASSERT_GT(DifferentPixels(unlimited, base), 0) << "the part shows";
    const QImage spent = shared(0, whole);
    EXPECT_FALSE(whole);
    EXPECT_EQ(DifferentPixels(spent, base), 0) << "nothing drawn once the budget is spent";
    DestroyDocument(document);
    EXPECT_EQ(MemoryBalance, balance);
}
