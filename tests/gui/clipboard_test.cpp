// Copy: the clipboard gets an SVG picture whose physical frame follows the widget's
// size and resolution, and a bitmap equal to what the widget shows; the widget flashes
// inverted for a moment without holding up the event loop.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <cmath>
#include <set>

#include "core/symmetry/symmetry_group.h"
#include "gui/app/dispatcher.h"
#include "gui/app/drawing_widget.h"
#include "gui/output/clipboard.h"
#include "gui/output/picture.h"
#include "support/drawing_builder.h"
#include "support/gui_app_fixture.h"
#include "support/gui_drawing_grab.h"
#include "support/gui_picture_reading.h"
#include "support/gui_wait.h"

namespace {

QImage GrabOf(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage Inverted(QImage image) {
    image.invertPixels();
    return image;
}

}  // namespace

TEST(PictureFrame, IsTheClientSizeInHundredthsOfAMillimetreTruncated) {
    struct Case {
        int32_t width, height;
        double dpiX, dpiY;
        int32_t right, bottom;
    };
    const Case cases[] = {
        {801, 600, 80, 80, 25431, 19050},  // 31.75 hundredths of a millimetre per pixel
        {800, 600, 96, 96, 21166, 15875},  // 21166.67 truncated
        {100, 100, 96, 120, 2645, 2116},   // each side its own resolution
        {0, 0, 96, 96, 0, 0},
    };
    for (const Case& c : cases) {
        const PictureFrame frame = PictureFrameOf(c.width, c.height, c.dpiX, c.dpiY);
        EXPECT_EQ(frame.right, c.right) << c.width << " px at " << c.dpiX;
        EXPECT_EQ(frame.bottom, c.bottom) << c.height << " px at " << c.dpiY;
    }
}

TEST(PictureSvg, HasThePhysicalFrameAndDrawsAtTrueScaleFromTheCentre) {
    DocumentPtr document = MakeDocument();
    for (int32_t g = FirstRosetteGroup; g <= LastGroup; ++g) {
        const SymmetryGroup& group = SymmetryGroupTable[g];
        if (group.rotationOrder == 1 && group.mirror == None && group.glide == None)
            document->groupIndex = g;
    }
    SetCurveKind(*document, CurveKind::Polyline);
    DrawStroke(*document, {{0.0, 0.0}, {1.0, 0.0}});

    const SvgPicture svg = ReadSvg(CreatePictureSvg(*document, QSize(801, 600), 80, 80));
    EXPECT_DOUBLE_EQ(svg.sizeMm.width(), 254.31);
    EXPECT_DOUBLE_EQ(svg.sizeMm.height(), 190.5);
    EXPECT_EQ(svg.viewBox, QRectF(0, 0, 801, 600));
    ASSERT_EQ(svg.polylines.size(), 1);
    const QList<QPointF>& line = svg.polylines[0].points;
    ASSERT_EQ(line.size(), 2);
    EXPECT_NEAR(line[0].x(), 400 * 0.3175, 0.01);  // the centre pixel, truncated
    EXPECT_NEAR(line[0].y(), 300 * 0.3175, 0.01);
    EXPECT_NEAR(line[1].x() - line[0].x(), 50.0, 0.01);
    EXPECT_NEAR(line[1].y() - line[0].y(), 0.0, 0.01);
}

// A vector picture keeps every pen at its true width, the thinnest and the guide's
// included: the one-pixel minimum of the screen would make a 0.2 mm line 0.26 mm.
TEST_F(AppTest, CopyKeepsEveryPenWidthExactInTheVectorPicture) {
    MainWindow* window = NewMainWindow();
    Document& document = window->document();
    DispatchCommand(CmdShowGuide, *window, document);
    ASSERT_EQ(document.showGuide, 1);
    double x = 0.0;
    for (const CurveKind curveKind : {CurveKind::Polyline, CurveKind::SmoothCurve}) {
        SetCurveKind(document, curveKind);
        for (int32_t widthIndex = 10; widthIndex <= 13; ++widthIndex) {
            SetWidth(document, widthIndex);
            DrawStroke(document, {{x, 0.0}, {x + 0.1, 0.2}, {x + 0.2, 0.1}, {x + 0.3, 0.3}});
            x += 0.05;
        }
    }
    QGuiApplication::clipboard()->clear();

    DispatchCommand(CmdCopy, *window, document);

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const SvgPicture svg = ReadSvg(data->data(PictureSvgMimeType));
    ASSERT_FALSE(svg.polylines.isEmpty());
    ASSERT_FALSE(svg.paths.isEmpty());
    std::set<long> polylineWidths;  // in thousandths of a millimetre
    std::set<long> pathWidths;
    for (const PaintedPath& line : svg.polylines)
        polylineWidths.insert(std::lround(line.widthMm * 1000));
    for (const PaintedPath& curve : svg.paths)
        pathWidths.insert(std::lround(curve.widthMm * 1000));
    // 2, 4, 6 and 8 logical units of 0.1 mm; the guide is drawn with the thinnest.
    const std::set<long> penWidths{200, 400, 600, 800};
    EXPECT_EQ(polylineWidths, penWidths);
    EXPECT_EQ(pathWidths, penWidths);
}

TEST_F(AppTest, CopyPutsTheVectorPictureAndTheWidgetsBitmapOnTheClipboardAndFlashes) {
    MainWindow* window = NewMainWindow();
    Document& document = window->document();
    document.backgroundColour = MakeColour(250, 240, 200);
    SetCurveKind(document, CurveKind::Polyline);
    DrawStroke(document, {{0.0, 0.0}, {0.5, 0.2}, {1.0, -0.3}});
    DrawingWidget* drawing = window->drawingWidget();
    const QImage shown = GrabAtRest(*drawing, window->document());
    QGuiApplication::clipboard()->clear();

    DispatchCommand(CmdCopy, *window, document);

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasFormat(PictureSvgMimeType));
    ASSERT_TRUE(data->hasImage());
    const SvgPicture svg = ReadSvg(data->data(PictureSvgMimeType));
    const PictureFrame frame = PictureFrameOf(drawing->width(), drawing->height(),
                                              drawing->logicalDpiX(), drawing->logicalDpiY());
    EXPECT_DOUBLE_EQ(svg.sizeMm.width(), frame.right / 100.0);
    EXPECT_DOUBLE_EQ(svg.sizeMm.height(), frame.bottom / 100.0);
    EXPECT_FALSE(svg.polylines.isEmpty());
    const QImage bitmap = qvariant_cast<QImage>(data->imageData());
    EXPECT_EQ(bitmap.size(), drawing->size());
    EXPECT_TRUE(bitmap.convertToFormat(QImage::Format_RGB32) == shown);

    // The flash: inverted at once, then the normal picture again, with the event loop
    // running all the while.
    EXPECT_TRUE(GrabOf(drawing) == Inverted(shown));
    EXPECT_TRUE(WaitFor([&] { return GrabOf(drawing) == shown; }));
}

// The bitmap comes from the widget's kept picture when that is current, and must be the
// very bitmap a whole pass draws: at rest, with a stroke under way, and when the drawing
// changed after the last paint (the kept picture is stale then and must not be used).
TEST_F(AppTest, CopysBitmapIsTheWholePassWhetherTakenFromTheKeptPictureOrNot) {
    MainWindow* window = NewMainWindow();
    Document& document = window->document();
    DrawingWidget* drawing = window->drawingWidget();
    DispatchCommand(CmdShowGuide, *window, document);
    for (int32_t s = 0; s < 4; ++s) {
        SetColour(document, s);
        SetWidth(document, 10 + s);
        DrawStroke(document, {{0.1 * s, 0.0}, {0.5, 0.2 + 0.1 * s}, {1.0, -0.3}});
    }
    const auto bitmapAfterCopy = [&] {
        QGuiApplication::clipboard()->clear();
        DispatchCommand(CmdCopy, *window, document);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data == nullptr
                   ? QImage()
                   : qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32);
    };
    const auto wholePass = [&] {
        return RenderPictureBitmap(document, drawing->size(), drawing->logicalDpiX(),
                                   drawing->logicalDpiY());
    };
    const auto kept = [&] {
        return !drawing->picture()
                    .WholePicture(PictureTargetOf(*drawing, document), document)
                    .isNull();
    };

    GrabAtRest(*drawing, document);  // a paint, shown or not
    ASSERT_TRUE(kept());             // at rest the kept picture is used
    EXPECT_TRUE(bitmapAfterCopy() == wholePass()) << "at rest";

    const QPoint centre = drawing->rect().center();
    for (int step = 0; step < 4; ++step)
        HandlePenEvent(*drawing, centre.x() + 20 * step, centre.y() + 7 * step * step, PenVertex);
    GrabAtRest(*drawing, document);  // a paint, shown or not
    ASSERT_TRUE(kept());
    EXPECT_TRUE(bitmapAfterCopy() == wholePass()) << "a stroke under way";

    // Not painted since: a finished stroke more, then another background.
    HandlePenEvent(*drawing, centre.x() - 40, centre.y() + 30, PenEndStroke);
    EXPECT_TRUE(bitmapAfterCopy() == wholePass()) << "a stroke ended since the last paint";
    document.backgroundColour = MakeColour(30, 60, 90);
    NoteChange(document);
    EXPECT_TRUE(bitmapAfterCopy() == wholePass()) << "another background since the last paint";
}

// Options > Smooth Lines holds for the window and for Copy's bitmap at once: switched
// either way, Copy gives the whole pass in the new look even before the window has
// painted again (its kept picture is of the other look), and the window then shows it:
// hard-edged, only the drawing's own colours; smooth, their blends at the edges too.
TEST_F(AppTest, TheWindowAndCopysBitmapTakeTheLookOfLinesInForce) {
    MainWindow* window = NewMainWindow();
    Document& document = window->document();
    DrawingWidget* drawing = window->drawingWidget();
    SetCurveKind(document, CurveKind::SmoothCurve);
    for (int32_t s = 0; s < 4; ++s) {
        SetColour(document, s);
        SetWidth(document, 10 + s);
        DrawStroke(document, {{0.1 * s, 0.0}, {0.5, 0.2 + 0.1 * s}, {1.0, -0.3}});
    }
    const auto colours = [](const QImage& image) {
        std::set<QRgb> seen;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                seen.insert(image.pixel(x, y));
        return seen.size();
    };
    constexpr std::size_t DrawingColours = 5;  // the background and four strokes
    ASSERT_TRUE(SmoothLines());
    GrabAtRest(*drawing, document);  // the kept picture, smooth
    for (const bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "smooth" : "hard-edged");
        DispatchCommand(CmdSmoothLines, *window, document);
        ASSERT_EQ(SmoothLines(), smooth);
        QGuiApplication::clipboard()->clear();
        DispatchCommand(CmdCopy, *window, document);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        const QImage bitmap =
            qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(bitmap == RenderPictureBitmap(document, drawing->size(), drawing->logicalDpiX(),
                                                  drawing->logicalDpiY()));
        // Once the flash is over.
        EXPECT_TRUE(WaitFor([&] { return GrabOf(drawing) == bitmap; }));
        if (smooth) {
            EXPECT_GT(colours(bitmap), 4 * DrawingColours);
        } else {
            EXPECT_EQ(colours(bitmap), DrawingColours);
        }
    }
}
