// The QPainter surface on real targets: true physical size on paper and in the vector
// picture, solid colours on screen, y upward, and the scene centred on any target.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QPrinter>
#include <QSet>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <cmath>

#include "core/document/device_mapping.h"
#include "core/document/document.h"
#include "core/document/pen_input.h"
#include "core/render/scene.h"
#include "core/symmetry/symmetry_group.h"
#include "gui/platform/painter_surface.h"
#include "support/gui_picture_reading.h"
#include "support/smooth_lines.h"

namespace {

constexpr Colour Red = MakeColour(255, 0, 0);
constexpr LogicalPoint Origin = {0, 0};

// The horizontal arm goes first, so the file tests can take path 0 as across and path 1 as up. The
// surface needs its mapping beforehand. At 0.1 mm to the unit, the arms are 50 mm long and the pen
// is 0.2 mm wide.
void DrawCross(DrawingSurface& surface) {
    surface.SelectSolidPen(Red, 2);
    const LogicalPoint across[2] = {Origin, {500, 0}};
    const LogicalPoint up[2] = {Origin, {0, 500}};
    surface.Polyline(across, 2);
    surface.Polyline(up, 2);
}

// A new QImage has undefined pixels, so the fill is what makes "still white" a meaningful check.
// RGB32 is opaque, which lets pixel() be compared directly with qRgb values.
QImage WhiteImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

}  // namespace

TEST(PainterSurface, FiveHundredUnitsMeasureFiftyMillimetresInPdf) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("page.pdf"));
    printer.setResolution(1200);
    {
        // The painter must be destroyed before the file is opened below, because ending it is what
        // completes the PDF.
        QPainter painter(&printer);
        PainterSurface surface(painter, printer.resolution(), printer.resolution());
        const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
        // The mapping uses the printable area in printer dots. The test compares only differences
        // between points, so where that area sits on the page does not matter.
        surface.SetMapping(CentredMapping({0, 0, page.width(), page.height()}, printer.resolution(),
                                          printer.resolution()));
        DrawCross(surface);
    }
    QFile file(folder.filePath("page.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<PaintedPath> paths = ReadPdf(file.readAll()).strokes;
    ASSERT_EQ(paths.size(), 2);
    // QList::value gives a default point when the index is out of range, so a path with too few
    // points fails the expectations instead of stopping the program.
    const QPointF across = paths[0].points.value(1) - paths[0].points.value(0);
    const QPointF up = paths[1].points.value(1) - paths[1].points.value(0);
    EXPECT_NEAR(across.x(), 50.0, 0.01);
    EXPECT_NEAR(across.y(), 0.0, 0.01);
    EXPECT_NEAR(up.x(), 0.0, 0.01);
    EXPECT_NEAR(up.y(), 50.0, 0.01);  // PDF y grows upward too
    EXPECT_NEAR(paths[0].widthMm, 0.2, 0.001);
}

TEST(PainterSurface, FiveHundredUnitsMeasureFiftyMillimetresInSvg) {
    QBuffer buffer;
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    // At 254 dpi one generator dot is 0.1 mm, the same as a logical unit; the 1200 x 900 picture
    // is therefore 120 x 90 mm, with its centre at (60, 45) mm.
    generator.setResolution(254);
    generator.setSize(QSize(1200, 900));
    generator.setViewBox(QRect(0, 0, 1200, 900));
    {
        // The generator finishes its output when the painter ends, so the buffer is read only
        // after this block.
        QPainter painter(&generator);
        PainterSurface surface(painter, 254, 254);
        surface.SetMapping(CentredMapping({0, 0, 1200, 900}, 254, 254));
        DrawCross(surface);
    }
    const QList<PaintedPath> paths = ReadSvg(buffer.data()).polylines;
    ASSERT_EQ(paths.size(), 2);
    EXPECT_EQ(paths[0].points.value(0), QPointF(60.0, 45.0));  // the centre, in mm
    const QPointF across = paths[0].points.value(1) - paths[0].points.value(0);
    const QPointF up = paths[1].points.value(1) - paths[1].points.value(0);
    EXPECT_NEAR(across.x(), 50.0, 1e-9);
    EXPECT_NEAR(up.y(), -50.0, 1e-9);  // SVG y grows downward: logical up is SVG minus
    EXPECT_NEAR(paths[0].widthMm, 0.2, 1e-9);
}

// Width in logical units → the thickness range a screen at 96 dpi may show; a sub-pixel
// pen must still be one full pixel: solid when hard-edged, a full pixel's worth of ink
// across the line when smooth.
TEST(PainterSurface, PensAreSolidAndScaleWithTheScreenResolution) {
    struct Case {
        int32_t width;
        int minPixels;
        int maxPixels;
    };
    for (const bool smooth : {false, true}) {
        const ScopedSmoothLines look(smooth);
        for (const Case c : {Case{0, 1, 1}, Case{2, 1, 1}, Case{4, 1, 2}, Case{8, 3, 4}}) {
            for (const bool bezier : {false, true}) {
                SCOPED_TRACE(testing::Message() << "width " << c.width << " bezier " << bezier
                                                << " smooth " << smooth);
                QImage image = WhiteImage(80, 40);
                {
                    QPainter painter(&image);
                    PainterSurface surface(painter, 96, 96);
                    surface.SetMapping({{10, 20}, 96, 96});
                    surface.SelectSolidPen(MakeColour(0, 0, 255), c.width);
                    // 150 units = 56.7 px, comfortably inside 80 px
                    const LogicalPoint line[4] = {Origin, {50, 0}, {100, 0}, {150, 0}};
                    if (bezier) {
                        surface.PolyBezier(line, 4);
                    } else {
                        surface.Polyline(line, 4);
                    }
                }
                // Every pixel white, blue or, smooth, a mix of the two.
                for (int y = 0; y < image.height(); ++y) {
                    for (int x = 0; x < image.width(); ++x) {
                        const QRgb p = image.pixel(x, y);
                        const bool mixed = qRed(p) == qGreen(p) && qBlue(p) == 255;
                        ASSERT_TRUE(smooth ? mixed
                                           : p == qRgb(255, 255, 255) || p == qRgb(0, 0, 255))
                            << x << "," << y;
                    }
                }
                double ink = 0.0;  // pixels' worth of blue across the line
                for (int y = 0; y < image.height(); ++y)
                    ink += (255 - qRed(image.pixel(40, y))) / 255.0;
                EXPECT_GE(ink, c.minPixels - (smooth ? 0.5 : 0.0));
                EXPECT_LE(ink, c.maxPixels + (smooth ? 0.02 : 0.0));
                if (!smooth) {
                    EXPECT_EQ(image.pixel(40, 20), qRgb(0, 0, 255));
                }
            }
        }
    }
    // The thinnest pen, smooth: one full pixel of ink across it wherever it lies.
    const ScopedSmoothLines look(true);
    for (const int originRow : {20, 21}) {
        QImage image = WhiteImage(80, 40);
        {
            QPainter painter(&image);
            PainterSurface surface(painter, 96, 96);
            surface.SetMapping({{10, originRow}, 96, 96});
            surface.SelectSolidPen(MakeColour(0, 0, 255), 2);
            const LogicalPoint line[2] = {{0, 1}, {150, 1}};
            surface.Polyline(line, 2);
        }
        double ink = 0.0;
        for (int y = 0; y < image.height(); ++y)
            ink += (255 - qRed(image.pixel(40, y))) / 255.0;
        EXPECT_NEAR(ink, 1.0, 0.02) << "origin row " << originRow;
    }
}

// A point names the pixel it falls in, as the pointer's pixel does: a smooth line of the
// thinnest pen through points that map onto row 20 inks that row whole, not half of it
// and half of the row above, and a logical unit either side (0.38 px at 96 dpi) still
// inks it the most; the same for a column.
TEST(PainterSurface, TheThinnestSmoothLineInksTheRowItsPointsFallIn) {
    constexpr int Row = 20;
    constexpr int Column = 10;
    const ScopedSmoothLines look(true);
    for (const int32_t off : {-1, 0, 1}) {
        SCOPED_TRACE(testing::Message() << off << " units off");
        QImage image = WhiteImage(80, 40);
        {
            QPainter painter(&image);
            PainterSurface surface(painter, 96, 96);
            surface.SetMapping({{Column, Row}, 96, 96});
            surface.SelectSolidPen(MakeColour(0, 0, 255), 2);
            const LogicalPoint across[2] = {{40, off}, {150, off}};
            const LogicalPoint down[2] = {{off, -20}, {off, -50}};
            surface.Polyline(across, 2);
            surface.Polyline(down, 2);
        }
        const auto blueOf = [&](int x, int y) { return 255 - qRed(image.pixel(x, y)); };
        for (const int d : {-1, 1}) {
            EXPECT_GT(blueOf(40, Row), blueOf(40, Row + d)) << "row " << Row + d;
            EXPECT_GT(blueOf(Column, 32), blueOf(Column + d, 32)) << "column " << Column + d;
        }
        if (off == 0) {
            EXPECT_EQ(image.pixel(40, Row), qRgb(0, 0, 255));
            EXPECT_EQ(image.pixel(Column, 32), qRgb(0, 0, 255));
        }
    }
}

TEST(PainterSurface, YGrowsUpwardFromTheMappingOrigin) {
    const ScopedSmoothLines hardEdges(false);  // whole pixels to read back
    QImage image = WhiteImage(100, 100);
    {
        QPainter painter(&image);
        PainterSurface surface(painter, 254, 254);  // one unit per pixel
        const DeviceMapping first = surface.SetMapping({{30, 70}, 254, 254});
        EXPECT_EQ(first.origin.x, 0);
        EXPECT_EQ(first.origin.y, 0);
        EXPECT_EQ(first.dotsPerInchX, 254.0);
        surface.SelectSolidPen(Red, 1);
        const LogicalPoint up[2] = {{0, 10}, {0, 40}};
        surface.Polyline(up, 2);
        const DeviceMapping replaced = surface.SetMapping(first);
        EXPECT_EQ(replaced.origin.x, 30);
        EXPECT_EQ(replaced.origin.y, 70);
    }
    EXPECT_EQ(image.pixel(30, 45), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(30, 75), qRgb(255, 255, 255));
}

TEST(PainterSurface, FillHasNoOutlineAndTheNullPenDrawsNothing) {
    const ScopedSmoothLines hardEdges(false);  // whole pixels to read back
    QImage image = WhiteImage(100, 100);
    {
        QPainter painter(&image);
        PainterSurface surface(painter, 254, 254);
        surface.SetMapping({{50, 50}, 254, 254});
        surface.SelectSolidPen(Red, 9);
        surface.FillRect({-20, 10, 20, -10}, MakeColour(0, 128, 0));
        surface.SelectNullPen();
        const LogicalPoint line[4] = {{-40, 30}, {40, 30}, {40, -30}, {-40, -30}};
        surface.Polyline(line, 4);
        surface.PolyBezier(line, 4);
    }
    // Device rows run downward: logical top 10 is row 40.
    EXPECT_EQ(image.pixel(30, 40), qRgb(0, 128, 0));
    EXPECT_EQ(image.pixel(69, 59), qRgb(0, 128, 0));
    EXPECT_EQ(image.pixel(29, 50), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(70, 50), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(50, 39), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(50, 60), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(50, 20), qRgb(255, 255, 255));
}

TEST(PainterSurface, ShortCallsDrawNothing) {
    QImage image = WhiteImage(40, 40);
    {
        QPainter painter(&image);
        PainterSurface surface(painter, 254, 254);
        surface.SetMapping({{20, 20}, 254, 254});
        surface.SelectSolidPen(Red, 6);
        // The calls below pass counts smaller than the array. A polyline needs two points, and a
        // Bezier needs a start plus three points for its first piece.
        const LogicalPoint points[6] = {Origin, {10, 0}, {10, 10}, {0, 10}, {-10, 10}, {-10, 0}};
        surface.Polyline(points, 1);
        surface.PolyBezier(points, 3);  // no complete cubic piece
        surface.PolyBezier(points + 1, 0);
    }
    // The origin maps to this pixel and is the first point of the first two calls, so even a
    // single dot from the six-unit pen would show here.
    EXPECT_EQ(image.pixel(20, 20), qRgb(255, 255, 255));
}

TEST(PainterSurface, SceneIsCentredOnAnOddTargetAndCoversIt) {
    const ScopedSmoothLines hardEdges(false);  // whole pixels to read back
    Document* document = CreateDocument();
    ASSERT_NE(document, nullptr);
    int32_t identityRosette = 0;
    for (int32_t g = FirstRosetteGroup; g <= LastGroup; ++g) {
        const SymmetryGroup& group = SymmetryGroupTable[g];
        if (group.rotationOrder == 1 && group.mirror == None && group.glide == None)
            identityRosette = g;
    }
    ASSERT_NE(identityRosette, 0);
    document->groupIndex = identityRosette;
    document->backgroundColour = MakeColour(10, 20, 30);
    SetCurveKind(*document, CurveKind::Polyline);
    ApplyPenEvent({0.0, 0.0}, *document, PenVertex);
    ApplyPenEvent({0.2, 0.0}, *document, PenMove);  // 100 units = 37.8 px at 96 dpi

    QImage image = WhiteImage(201, 151);
    {
        QPainter painter(&image);
        PainterSurface surface(painter, 96, 96);
        RenderPass pass{};
        RenderScene(surface, {0, 0, 201, 151}, *document, pass);
        const DeviceMapping after = surface.SetMapping({{0, 0}, 96, 96});
        EXPECT_EQ(after.origin.x, 0);  // the pass left the mapping as it found it
        EXPECT_EQ(after.origin.y, 0);
    }
    const QRgb background = qRgb(10, 20, 30);
    for (const QPoint corner : {QPoint(0, 0), QPoint(200, 0), QPoint(0, 150), QPoint(200, 150)})
        EXPECT_EQ(image.pixel(corner), background) << corner.x() << "," << corner.y();
    EXPECT_EQ(image.pixel(100, 75), qRgb(255, 0, 0));  // the drawing origin: centre, truncated
    EXPECT_EQ(image.pixel(136, 75), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(100 - 5, 75), background);
    EXPECT_EQ(image.pixel(100 + 42, 75), background);
    DestroyDocument(document);
}

// On pixels, in both looks, a translated copy is the copy at its own place moved by the
// whole pixels nearest its shift, halves up: its pixels are those of the unmoved copy,
// moved, whatever the picture's centre. (Otherwise a tile, a band of rows or a picture
// made beside the window would not match the window's.) 250 units at 127 px per 500 is
// 63.5 px: a half that a product of doubles lands either side of.
TEST(PainterSurface, ATranslatedCopyIsItsOwnCopyMovedByWholePixels) {
    constexpr double Dpi = 254.0 * 127.0 / 500.0;
    const LogicalPoint stroke[7] = {{3, 1},    {61, 47},   {110, -35}, {173, 20},
                                    {190, 93}, {121, 140}, {40, 88}};
    const LogicalPoint shifts[] = {{250, 0}, {-250, 433}, {500, -866}, {1250, 1299}};
    for (const bool smooth : {false, true}) {
        const ScopedSmoothLines look(smooth);
        for (const int32_t width : {2, 8}) {
            for (const bool curves : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << "smooth " << smooth << " width " << width << " curves " << curves);
                // The copy at its own place, then each shifted copy alone, on pictures
                // centred elsewhere.
                const auto draw = [&](QPoint origin, LogicalPoint shift) {
                    QImage image = WhiteImage(900, 900);
                    QPainter painter(&image);
                    PainterSurface surface(painter, Dpi, Dpi);
                    surface.SetMapping({{origin.x(), origin.y()}, Dpi, Dpi});
                    surface.SelectSolidPen(Red, width);
                    LogicalPoint moved[7];
                    for (int i = 0; i < 7; ++i)
                        moved[i] = {stroke[i].x + shift.x, stroke[i].y + shift.y};
                    surface.NoteCopyShift(shift.x, shift.y);
                    if (curves) {
                        surface.PolyBezier(moved, 7);
                    } else {
                        surface.Polyline(moved, 7);
                    }
                    return image;
                };
                const QImage own = draw({300, 500}, {0, 0});
                for (const LogicalPoint shift : shifts) {
                    const QPoint origin(213, 611);
                    const QImage moved = draw(origin, shift);
                    // shift * 127 / 500 pixels rounded half up, in integers.
                    const auto nearest = [](int32_t units) {
                        const int32_t twice = 2 * units * 127 + 500;
                        return twice / 1000 - (twice % 1000 < 0 ? 1 : 0);
                    };
                    const QPoint by(nearest(shift.x), nearest(-shift.y));
                    const QPoint offset = origin - QPoint(300, 500) + by;
                    int inked = 0;
                    for (int y = 400; y < 520; ++y) {
                        for (int x = 280; x < 380; ++x) {
                            ASSERT_EQ(moved.pixel(x + offset.x(), y + offset.y()), own.pixel(x, y))
                                << "shift " << shift.x << "," << shift.y << " at " << x << "," << y;
                            inked += own.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
                        }
                    }
                    EXPECT_GT(inked, 20);
                }
            }
        }
    }
}
