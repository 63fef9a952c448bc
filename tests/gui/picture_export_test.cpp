// Picture files: the repeat tile laid out 3 x 3 is pixel for pixel one render of the
// same area, the vector exports hold the Copy picture's drawing at true scale, and
// every write goes through a temporary file.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <random>

#include "core/render/scene.h"
#include "gui/output/picture.h"
#include "gui/output/picture_export.h"
#include "gui/platform/painter_surface.h"
#include "gui/platform/qt_colour.h"
#include "support/drawing_builder.h"
#include "support/gui_picture_reading.h"
#include "support/scene_images.h"
#include "support/smooth_lines.h"

namespace {

struct TileCase {
    const char* kind;
    int32_t group;
    int32_t b00, b10, b11;  // the basis: (b00, 0) and (b10, b11)
    bool guide;
};

// One drawing per lattice kind, and a frieze; the bases other than the default come
// from drawing files that carry them.
const TileCase TileCases[] = {
    {"oblique", WallpaperP2, 500, 125, 400, false},
    {"rectangular", WallpaperPmg, 500, 0, 300, false},
    {"centred rectangular", WallpaperCmm, 500, 0, 500, true},
    {"square", WallpaperP4g, 500, 0, 500, false},
    {"hexagonal", WallpaperP6m, 500, 0, 500, true},
    {"frieze", FriezeP2mg, 500, 0, 500, false},
};

// Both curve kinds, in several widths, some strokes reaching far beyond one cell.
DocumentPtr TileDrawing(const TileCase& c, bool colourBySymmetry) {
    DocumentPtr document = MakeDocument();
    document->groupIndex = c.group;
    document->basis[0] = c.b00;
    document->basis[2] = c.b10;
    document->basis[3] = c.b11;
    document->showGuide = c.guide ? 1 : 0;
    document->colourBySymmetry = colourBySymmetry ? 1 : 0;
    SetCurveKind(*document, CurveKind::Polyline);
    SetWidth(*document, 13);
    DrawStroke(*document, {{0.05, 0.1}, {0.45, 0.3}, {0.2, -0.35}, {0.9, -0.6}});
    SetCurveKind(*document, CurveKind::SmoothCurve);
    SetWidth(*document, 11);
    DrawStroke(*document, {{-0.3, 0.05}, {0.1, 0.45}, {0.35, 0.3}, {0.6, 0.8}});
    SetColour(*document, 4);
    SetWidth(*document, 10);
    DrawStroke(*document, {{0.0, 0.0}, {0.15, 0.02}});
    return document;
}

QImage LaidOut(const QImage& tile, int across, int down) {
    QImage layout(tile.width() * across, tile.height() * down, tile.format());
    QPainter painter(&layout);
    for (int i = 0; i < across; ++i)
        for (int j = 0; j < down; ++j)
            painter.drawImage(i * tile.width(), j * tile.height(), tile);
    return layout;
}

// One pass over the whole area at the tile's scale, reaching as far beyond it as the
// tile's own pass does, cut out of a larger picture as a window would show it: every line
// that reaches into the area, whole (the strokes here span about one period).
// Clear: without the background, on transparent pixels.
QImage StraightRender(const Document& document, const TileRaster& raster, QSize size,
                      bool clear = false) {
    const int border = 2 * std::max(raster.size.width(), raster.size.height());
    QImage image(size.grownBy(QMargins(border, border, border, border)),
                 clear ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        PainterSurface surface(painter, raster.dpiX, raster.dpiY);
        RenderPass pass{};
        const int m = raster.margin;
        const DeviceRect target{border - m, border - m, border + size.width() + m,
                                border + size.height() + m};
        if (clear) {
            RenderSceneOnClear(surface, target, document, pass);
        } else {
            RenderScene(surface, target, document, pass);
        }
    }
    return image.copy(border, border, size.width(), size.height());
}

// The tile `width` pixels wide, laid out 3 x 3 (3 x 1 for a frieze), against one
// render of the same area.
void ExpectSeamless(const Document& document, int width) {
    RepeatTile tile{};
    ASSERT_EQ(FindRepeatTile(document, tile), RepeatTileResult::Made);
    const TileRaster raster = TileRasterOf(tile, width);
    const QImage image = RenderTileImage(document, tile, width, false);
    ASSERT_EQ(image.size(), raster.size);
    const QImage layout = LaidOut(image, 3, tile.repeatsDown ? 3 : 1);
    const QImage straight = StraightRender(document, raster, layout.size());
    EXPECT_EQ(DifferentPixels(layout, straight), 0);
}

// The tile is painted in bands on the painting threads, the stroke under way over them;
// clear, it is still one render of its area, transparent where nothing is drawn.
void ExpectClearTileIsOneRender(Document& document, int width) {
    std::mt19937 random(7);
    Scribble(document, random, 4, false);  // a stroke under way
    RepeatTile tile{};
    ASSERT_EQ(FindRepeatTile(document, tile), RepeatTileResult::Made);
    const TileRaster raster = TileRasterOf(tile, width);
    const QImage image = RenderTileImage(document, tile, width, true);
    const QImage straight = StraightRender(document, raster, raster.size, true);
    ASSERT_EQ(image.format(), straight.format());
    EXPECT_TRUE(image == straight) << DifferentPixels(image, straight) << " pixels differ";
}

TEST(RepeatTileImage, LaidOutThreeByThreeIsOneRenderOfTheSameArea) {
    for (const bool smooth : {false, true}) {
        const ScopedSmoothLines look(smooth);
        for (const TileCase& c : TileCases) {
            for (bool colourBySymmetry : {false, true}) {
                SCOPED_TRACE(std::string(c.kind) + (colourBySymmetry ? ", coloured" : "") +
                             (smooth ? ", smooth" : ", hard-edged"));
                ExpectSeamless(*TileDrawing(c, colourBySymmetry), 150);
                ExpectClearTileIsOneRender(*TileDrawing(c, colourBySymmetry), 150);
            }
        }
    }
}

// Narrow tiles are where a copy's pixels depend most on where the picture ends and on
// halves of pixels: widths from the smallest to a 50 mm tile at 96 dpi and beyond, both
// looks. (Before, the smooth look put every other row of an oblique lattice half a pixel
// one way or the other at 17, 64 and 127 pixels, and Qt cut hard-edged lines differently
// at the tile's edge.)
TEST(RepeatTileImage, LaidOutThreeByThreeIsOneRenderAtEveryWidth) {
    for (const bool smooth : {false, true}) {
        const ScopedSmoothLines look(smooth);
        for (const TileCase& c : TileCases) {
            for (const int width : {16, 17, 25, 32, 48, 57, 64, 96, 100, 127, 150, 189, 200, 250}) {
                SCOPED_TRACE(testing::Message() << c.kind << ", " << width << " px"
                                                << (smooth ? ", smooth" : ", hard-edged"));
                ExpectSeamless(*TileDrawing(c, false), width);
            }
        }
    }
}

// A thick stroke just inside the right edge: its copy one period to the left lies
// wholly outside the tile, yet its ink reaches in and must be drawn there too.
TEST(RepeatTileImage, InkFromACopyOutsideTheTileIsDrawn) {
    DocumentPtr document = MakeDocument();
    document->groupIndex = WallpaperP1;
    SetWidth(*document, 13);
    DrawStroke(*document, {{0.496, 0.1}, {0.496, 0.3}});
    ExpectSeamless(*document, 500);
}

TEST(RepeatTileImage, RepeatingSidesAreWholePixelsAndTheWidthIsTheOneAsked) {
    const RepeatTile hexagonal{500, 866, true, true};
    const TileRaster raster = TileRasterOf(hexagonal, 150);
    EXPECT_EQ(raster.size, QSize(150, 260));  // 259.8 rounded; the scale follows
    EXPECT_DOUBLE_EQ(raster.dpiY / 254.0 * 866.0, 260.0);
    const RepeatTile band{500, 603, true, false};
    EXPECT_EQ(TileRasterOf(band, 150).size, QSize(150, 181));  // 180.9: the ink is kept
    EXPECT_TRUE(TileRasterOf({100, 16 * 10000, true, true}, 16384).size.isEmpty());
}

TEST(ViewImage, IsTheWindowsPictureEnlargedWithAClearBackgroundOnlyOnWhite) {
    DocumentPtr document = TileDrawing(TileCases[4], false);
    const PictureView view{QSize(200, 120), 96, 96};
    const QImage twice = RenderViewImage(*document, view, 400, false);
    ASSERT_EQ(twice.size(), QSize(400, 240));
    // The same view: the pattern is scaled, not extended.
    {
        const ScopedSmoothLines hardEdges(false);  // whole pixels to compare when scaled down
        const QImage once = RenderPictureBitmap(*document, view.client, 96, 96);
        EXPECT_EQ(
            DifferentPixels(RenderViewImage(*document, view, 400, false).scaled(200, 120), once) *
                    10 <
                200 * 120,
            true);
    }
    EXPECT_EQ(twice.pixelColor(0, 0).alpha(), 255);

    const QImage clear = RenderViewImage(*document, view, 400, true);
    ASSERT_TRUE(clear.hasAlphaChannel());
    int transparent = 0;
    for (int y = 0; y < clear.height(); ++y)
        for (int x = 0; x < clear.width(); ++x)
            transparent += clear.pixelColor(x, y).alpha() == 0 ? 1 : 0;
    EXPECT_GT(transparent, 0);
    // Ink stays: the clear picture laid on white is the solid one, smooth edges included,
    // up to the rounding of premultiplied pixels.
    QImage onWhite(clear.size(), QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    QPainter(&onWhite).drawImage(0, 0, clear);
    EXPECT_LE(MaximumChannelDifference(onWhite, twice), 2);  // premultiplied rounding

    document->backgroundColour = MakeColour(200, 220, 240);
    const QImage coloured = RenderViewImage(*document, view, 400, true);
    EXPECT_EQ(coloured.pixelColor(0, 0).alpha(), 255) << "only white may be left clear";
}

// The view's picture as one pass on one thread paints it, clear or on its background.
QImage OnePass(const Document& document, QSize size, double dpi, const ViewTransform& view,
               bool clear) {
    QImage image(size, clear ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // Past the background's logical rectangle at a zoom, the pixels are the background too.
    image.fill(clear ? QColor(Qt::transparent) : ToQColor(document.backgroundColour));
    QPainter painter(&image);
    PainterSurface surface(painter, dpi, dpi);
    RenderPass pass{};
    pass.view = view;
    const DeviceRect target{0, 0, size.width(), size.height()};
    if (clear) {
        RenderSceneOnClear(surface, target, document, pass);
    } else {
        RenderScene(surface, target, document, pass);
    }
    return image;
}

// The export paints its finished strokes in bands on the painting threads and the stroke
// under way over them; its pixels are one pass's, clear or opaque, in both looks, with the
// guide, at true scale and through a zoomed and panned view. The picture is tall enough
// for several bands and the strokes cross their edges.
TEST(ViewImage, PaintedInBandsIsOnePassOnOneThread) {
    DocumentPtr document = TileDrawing(TileCases[4], true);
    std::mt19937 random(31);
    for (int i = 0; i < 6; ++i)
        Scribble(*document, random, 6, true);
    Scribble(*document, random, 5, false);  // a stroke under way, drawn over the bands
    const PictureView view{QSize(300, 400), 96, 96};
    constexpr int Width = 600;  // 800 rows
    const ViewTransform zoomed{2.5, {-37, 21}};
    for (const bool smooth : {false, true}) {
        const ScopedSmoothLines look(smooth);
        for (const bool clear : {true, false}) {
            for (const ViewTransform& shown : {TrueScaleView, zoomed}) {
                SCOPED_TRACE(testing::Message()
                             << (smooth ? "smooth" : "hard-edged") << ", "
                             << (clear ? "clear" : "opaque") << ", zoom " << shown.zoom);
                const PictureView seen{view.client, view.dpiX, view.dpiY, shown};
                const QImage banded = RenderViewImage(*document, seen, Width, clear);
                const ViewTransform enlarged{shown.zoom, {2 * shown.pan.x, 2 * shown.pan.y}};
                const QImage straight =
                    OnePass(*document, QSize(Width, 800), 2 * view.dpiX, enlarged, clear);
                ASSERT_EQ(banded.format(), straight.format());
                EXPECT_TRUE(banded == straight)
                    << DifferentPixels(banded, straight) << " pixels differ";
            }
        }
    }
}

// Whether `a` and `b` hold the same paths, point for point within `tolerance` mm, in any
// order; `a` is measured from the bottom of a page `pageHeight` high, `b` from the top.
bool SamePaths(const QList<PaintedPath>& a, double pageHeight, QList<PaintedPath> b,
               double tolerance) {
    if (a.size() != b.size()) return false;
    for (const PaintedPath& path : a) {
        const auto match = std::find_if(b.begin(), b.end(), [&](const PaintedPath& other) {
            if (other.points.size() != path.points.size()) return false;
            for (qsizetype i = 0; i < path.points.size(); ++i) {
                const QPointF p(path.points[i].x(), pageHeight - path.points[i].y());
                if (std::abs(p.x() - other.points[i].x()) > tolerance ||
                    std::abs(p.y() - other.points[i].y()) > tolerance)
                    return false;
            }
            return true;
        });
        if (match == b.end()) return false;
        b.erase(match);
    }
    return true;
}

TEST(ViewPdf, HoldsTheCopyPicturesDrawingOnOnePageOfItsSize) {
    DocumentPtr document = TileDrawing(TileCases[4], true);
    const PictureView view{QSize(300, 200), 96, 96};
    const SvgPicture svg = ReadSvg(CreatePictureSvg(*document, view.client, 96, 96));
    const PdfDocument pdf = ReadPdf(CreateViewPdf(*document, view));
    EXPECT_EQ(pdf.pageCount, 1);
    // 79.375 by 52.917 mm: at 96 dpi a whole number of points, as a PDF page must be.
    EXPECT_NEAR(pdf.pageSizeMm.width(), svg.sizeMm.width(), 0.01);
    EXPECT_NEAR(pdf.pageSizeMm.height(), svg.sizeMm.height(), 0.01);
    const QList<PaintedPath> svgPaths = svg.polylines + svg.paths;
    ASSERT_GT(svgPaths.size(), 50);
    EXPECT_TRUE(SamePaths(pdf.strokes, pdf.pageSizeMm.height(), svgPaths, 0.01));
    // The comparison has teeth: a drawing moved by a tenth of a millimetre differs.
    EXPECT_FALSE(SamePaths(pdf.strokes, pdf.pageSizeMm.height() + 0.1, svgPaths, 0.01));
}

// A view that is no whole number of points gets the next larger page (Qt's writer rounds
// a page to whole points): the view at its top-left corner whole, at true scale, and the
// background covering the page to its edges, with no strip left unpainted. Before, 1009 by
// 529 pixels gave a page 0.088 mm too wide with a white strip, 642 by 482 one 0.176 mm too
// narrow that cut off the view's edge.
TEST(ViewPdf, APageOfWholePointsHoldsTheViewWholeAndItsBackgroundCoversIt) {
    DocumentPtr document = TileDrawing(TileCases[4], false);
    document->backgroundColour = MakeColour(200, 220, 90);
    constexpr double MillimetresPerPoint = 25.4 / 72.0;
    constexpr double MillimetresPerPixel = 25.4 / 96.0;
    const struct {
        QSize pixels;
        QSize points;
    } cases[] = {{QSize(1009, 529), QSize(757, 397)},
                 {QSize(642, 482), QSize(482, 362)},
                 {QSize(300, 200), QSize(225, 150)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pixels.width());
        const PictureView view{c.pixels, 96, 96};
        EXPECT_EQ(PdfPageOf(view).points, c.points);
        const PdfDocument pdf = ReadPdf(CreateViewPdf(*document, view));
        ASSERT_EQ(pdf.pageCount, 1);
        const QSizeF page = QSizeF(c.points) * MillimetresPerPoint;
        EXPECT_NEAR(pdf.pageSizeMm.width(), page.width(), 1e-6);
        EXPECT_NEAR(pdf.pageSizeMm.height(), page.height(), 1e-6);
        EXPECT_GE(page.width() + 1e-9, c.pixels.width() * MillimetresPerPixel);
        EXPECT_GE(page.height() + 1e-9, c.pixels.height() * MillimetresPerPixel);
        // The background: the one fill of its colour, reaching every edge of the page.
        const auto background = std::find_if(
            pdf.fills.begin(), pdf.fills.end(),
            [](const PaintedPath& fill) { return fill.colour == QColor(200, 220, 90); });
        ASSERT_NE(background, pdf.fills.end());
        EXPECT_TRUE(background->VisibleBounds().contains(QRectF(QPointF(0, 0), page)));
    }
    // The view keeps its place: the pass's centre is the view's centre.
    const PdfPage page = PdfPageOf({QSize(1009, 529), 96, 96});
    EXPECT_EQ(page.target.left + page.target.right, 1009);
    EXPECT_EQ(page.target.top + page.target.bottom, 529);
}

// The same pass through a QPainter on QSvgGenerator, as the SVG pictures were made
// before they were written directly: `viewBox` in the pass's dots at `dpi`, its
// page `frame` 0.01 mm units large.
QByteArray GeneratorSvg(const Document& document, QSize frame, QSize viewBox, double dpi,
                        const DeviceRect& target) {
    QBuffer buffer;
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setResolution(2540);
    generator.setSize(frame);
    generator.setViewBox(QRect(QPoint(0, 0), viewBox));
    QPainter painter(&generator);
    {
        PainterSurface surface(painter, dpi, dpi);
        RenderPass pass{};
        RenderScene(surface, target, document, pass);
    }
    painter.end();
    return buffer.data();
}

// What a common reader draws of an SVG, `scale` pixels to a unit of its view box.
QImage Rendered(const QByteArray& svg, double scale) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) return {};
    const QSizeF size = renderer.viewBoxF().size() * scale;
    QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// The largest difference of one colour channel between two images of one size.
int LargestChannelDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest =
                std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return largest;
}

// The SVG pictures hold the pass's drawing calls, written by the program itself: a
// common reader draws the very picture it drew from QSvgGenerator's writing of the same
// calls, pens, caps, joins, colours, background and clip included, for the view (Copy and
// export) and for the repeat tile.
TEST(SvgPictures, ReadAsTheSamePictureAsQtsGeneratorWroteOfTheSameCalls) {
    // Enlarged, so the thinnest pen spans pixels; the transforms' digits differ (the
    // generator keeps six), which may move the edge of a stroke by a shade.
    constexpr double Scale = 3.0;
    constexpr int Shade = 8;
    for (const TileCase& c : TileCases) {
        for (bool colourBySymmetry : {false, true}) {
            SCOPED_TRACE(std::string(c.kind) + (colourBySymmetry ? ", coloured" : ""));
            DocumentPtr document = TileDrawing(c, colourBySymmetry);
            document->backgroundColour = MakeColour(250, 240, 200);
            const QSize client(301, 200);
            const PictureFrame frame = PictureFrameOf(client.width(), client.height(), 96, 96);
            const QImage view = Rendered(CreatePictureSvg(*document, client, 96, 96), Scale);
            const QImage viewBefore =
                Rendered(GeneratorSvg(*document, QSize(frame.right, frame.bottom), client, 96,
                                      {0, 0, client.width(), client.height()}),
                         Scale);
            ASSERT_FALSE(view.isNull());
            ASSERT_EQ(view.size(), viewBefore.size());
            EXPECT_LE(LargestChannelDifference(view, viewBefore), Shade);

            RepeatTile tile{};
            ASSERT_EQ(FindRepeatTile(*document, tile), RepeatTileResult::Made);
            const QSize tileSize(tile.width, tile.height);
            // The tile's pass reaches six units beyond it, the widest pen's half and more.
            constexpr int Reach = 6;
            const QImage tileImage = Rendered(CreateTileSvg(*document, tile), 1.0);
            const QImage tileBefore =
                Rendered(GeneratorSvg(*document, tileSize * 10, tileSize, 254.0,
                                      {-Reach, -Reach, tile.width + Reach, tile.height + Reach}),
                         1.0);
            ASSERT_FALSE(tileImage.isNull());
            ASSERT_EQ(tileImage.size(), tileBefore.size());
            EXPECT_LE(LargestChannelDifference(tileImage, tileBefore), Shade);
        }
    }
}

// One drawing unit is 50 mm and a thin pen 0.2 mm, in every vector file.
TEST(VectorExports, OneDrawingUnitMeasuresFiftyMillimetres) {
    DocumentPtr document = MakeDocument();
    document->groupIndex = RosetteC1;
    SetCurveKind(*document, CurveKind::Polyline);
    DrawStroke(*document, {{0.0, 0.0}, {1.0, 0.0}});
    const PdfDocument pdf = ReadPdf(CreateViewPdf(*document, {QSize(400, 300), 96, 96}));
    ASSERT_EQ(pdf.strokes.size(), 1);
    EXPECT_NEAR(pdf.strokes[0].Bounds().width(), 50.0, 0.01);
    EXPECT_NEAR(pdf.strokes[0].widthMm, 0.2, 0.001);

    RepeatTile tile{};
    ASSERT_EQ(FindRepeatTile(*document, tile), RepeatTileResult::Made);
    const SvgPicture svg = ReadSvg(CreateTileSvg(*document, tile));
    EXPECT_NEAR(svg.sizeMm.width(), tile.width / 10.0, 1e-9);
    ASSERT_EQ(svg.polylines.size(), 1);
    EXPECT_NEAR(svg.polylines[0].Bounds().width(), 50.0, 0.01);
    EXPECT_NEAR(svg.polylines[0].widthMm, 0.2, 0.001);

    // The hexagonal tile: one period of 50 mm by two rows of 43.3 mm.
    document->groupIndex = WallpaperP6m;
    ASSERT_EQ(FindRepeatTile(*document, tile), RepeatTileResult::Made);
    const SvgPicture hexagonal = ReadSvg(CreateTileSvg(*document, tile));
    EXPECT_NEAR(hexagonal.sizeMm.width(), 50.0, 1e-9);
    EXPECT_NEAR(hexagonal.sizeMm.height(), 86.6, 1e-9);
    EXPECT_EQ(hexagonal.viewBox, QRectF(0, 0, 500, 866));
    EXPECT_GT(hexagonal.polylines.size(), 12);
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(PictureFiles, TheFormatIsTheExtensionInAnyCase) {
    EXPECT_EQ(PictureFormatOf(QStringLiteral("/a/b.PNG")), PictureFormat::Png);
    EXPECT_EQ(PictureFormatOf(QStringLiteral("b.svg")), PictureFormat::Svg);
    EXPECT_EQ(PictureFormatOf(QStringLiteral("b.Pdf")), PictureFormat::Pdf);
    EXPECT_EQ(PictureFormatOf(QStringLiteral("b.png.txt")), PictureFormat::Unknown);
    EXPECT_EQ(PictureFormatOf(QStringLiteral("png")), PictureFormat::Unknown);
}

// A write that fails part-way (the process's file-size limit) leaves the old file as
// it was and no temporary file behind; a folder that is missing fails at once.
TEST(PictureFiles, AFailedWriteLeavesTheOldFileIntact) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kept.png"));
    DocumentPtr document = TileDrawing(TileCases[4], false);
    const PictureView view{QSize(300, 200), 96, 96};
    ASSERT_EQ(ExportViewFile(path, *document, view, {300, false}), ExportResult::Written);
    const QByteArray old = Bytes(path);
    ASSERT_EQ(old.left(4), QByteArray("\x89PNG"));

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = static_cast<rlim_t>(old.size() / 2);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const ExportResult result = ExportViewFile(path, *document, view, {900, false});
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(result, ExportResult::WriteFailed);
    EXPECT_EQ(Bytes(path), old);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"kept.png"});
    EXPECT_EQ(ExportViewFile(folder.filePath(QStringLiteral("nowhere/a.svg")), *document, view,
                             {300, false}),
              ExportResult::WriteFailed);
}

}  // namespace
