// An ink blended into pixels: each pixel it covers becomes the mean of the colour and the
// pixel weighted by its coverage, rounded, channel by channel (alpha too); no pixel
// outside the clip or outside the ink changes.
#include "gui/platform/coverage_ink.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainterPathStroker>
#include <cstdlib>
#include <random>

namespace {

// Strokes a zigzag into an outline, blends it as ink over random pixels, and checks each pixel
// against coverage that is fetched separately. One raster serves both sides: Make is handed it to
// build the ink, then Fill writes the runs that the pixel loop looks up one by one. Make has to
// come first, because the ink's Extent bounds the second fill. Blend writes into the image's bits
// in place, so the expected values start from a copy taken before it.
QPainterPath Zigzag(double width) {
    QPainterPath path(QPointF(-150, 90));
    path.lineTo(-40, -100);
    path.lineTo(30, 80);
    path.lineTo(160, -70);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path);
}

TEST(CoverageInk, BlendsTheColourByEachPixelsCoverageWithinTheClipAlone) {
    const QTransform device(96.0 / 254.0, 0, 0, -96.0 / 254.0, 80, 60);
    std::mt19937 random(3u);
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        // Thin and wide pens: runs of every length, long ones of full coverage.
        for (const double width : {2.65, 9.0, 40.0}) {
            SCOPED_TRACE(testing::Message() << "width " << width << " format " << format);
            const QPainterPath outline = Zigzag(width);
            CoverageInk ink;
            CoverageRaster raster;
            ASSERT_TRUE(ink.Make(outline, device, raster));
            CoverageRuns coverage;  // the same coverage, read pixel by pixel below
            raster.Fill(outline, device, ink.Extent(), coverage);
            QImage image(190, 150, format);
            for (int y = 0; y < image.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    // An RGB32 pixel is opaque, so its alpha is fixed at 255; the premultiplied
                    // format gets any alpha from 0 to 255.
                    const int alpha =
                        format == QImage::Format_RGB32 ? 255 : static_cast<int>(random() % 256);
                    // A premultiplied channel may not exceed its alpha, so each is drawn from 0 to
                    // alpha inclusive; at alpha 0 the remainder by 1 leaves only 0.
                    const auto upTo = [&](int most) {
                        return static_cast<int>(random() % static_cast<uint32_t>(most + 1));
                    };
                    line[x] = qRgba(upTo(alpha), upTo(alpha), upTo(alpha), alpha);
                }
            }
            const QImage before = image.copy();
            const QPoint offset(9, 13);
            const QRect clip(14, 5, 150, 131);
            const QRgb colour = qRgb(30, 200, 90);
            ink.Blend(image.bits(), image.bytesPerLine(), clip, offset, colour);
            int covered = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    int a = 0;
                    // Offset moves the ink within the image, so it is taken off before the lookup.
                    // Rows count from the top of the coverage area, while run.x is compared
                    // without the area's left edge.
                    const int row = y - offset.y() - coverage.area.top();
                    if (clip.contains(x, y) && row >= 0 && row < coverage.area.height()) {
                        for (int32_t r = coverage.rowStarts[row]; r < coverage.rowStarts[row + 1];
                             ++r) {
                            const CoverageRun& run = coverage.runs[r];
                            const int i = x - offset.x() - run.x;
                            if (i >= 0 && i < run.length) a = coverage.coverage[run.coverage + i];
                        }
                    }
                    const QRgb was = before.pixel(x, y);
                    const QRgb now = image.pixel(x, y);
                    if (a == 0) {
                        ASSERT_EQ(now, was) << x << "," << y;
                        continue;
                    }
                    ++covered;
                    // With coverage 51, colour 200 and pixel 100 this gives (200 * 51 + 100 * 204)
                    // / 255 = 120. The result stays a fraction, and the tolerance of 1 leaves room
                    // for rounding either way.
                    const auto expect = [a](int c, int p) {
                        return (c * a + p * (255 - a)) / 255.0;
                    };
                    ASSERT_NEAR(qRed(now), expect(qRed(colour), qRed(was)), 1.0) << x << "," << y;
                    ASSERT_NEAR(qGreen(now), expect(qGreen(colour), qGreen(was)), 1.0);
                    ASSERT_NEAR(qBlue(now), expect(qBlue(colour), qBlue(was)), 1.0);
                    // The colour is opaque, so its own alpha enters the mean as 255.
                    ASSERT_NEAR(qAlpha(now), expect(255, qAlpha(was)), 1.0);
                }
            }
            // Without this, an ink that covered nothing would pass, since every pixel would only
            // be checked for being unchanged.
            EXPECT_GT(covered, 100);
        }
    }
}

}  // namespace
