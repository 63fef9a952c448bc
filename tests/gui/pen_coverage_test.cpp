// A pen counts as unable to change anything only when every pixel its painter may reach
// already holds its colour, and only where that colour is what drawing would write.
#include "gui/platform/pen_coverage.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <functional>

namespace {

// Checks when PenCoverage may report that drawing with a pen would change nothing. Each case
// prepares an image and a painter state, attaches the coverage to the painter, starts a pen colour
// and notes one draw before comparing the answer. The answer depends on the pixels, clip, pixel
// format, painter modes and pen colour together.
const QColor Pen(200, 40, 10);

struct CoverageCase {
    const char* name;
    QImage::Format format;
    std::function<void(QImage&)> prepare;  // pixels before the pen is watched
    std::function<void(QPainter&)> setUp;  // the painter's state
    QColor colour;
    bool covered;
};

TEST(PenCoverage, CoveredOnlyWhenEveryReachablePixelHoldsThePensColour) {
    const auto allPen = [](QImage& image) { image.fill(Pen); };
    // Only the bottom-right pixel, (39, 29) in the 40 x 30 image, differs, so a check that stops
    // early or samples a few pixels would miss it.
    const auto oneOther = [](QImage& image) {
        image.fill(Pen);
        image.setPixelColor(image.width() - 1, image.height() - 1, Qt::white);
    };
    const auto nothing = [](QPainter&) {};
    // The clip keeps x and y from 0 to 9, which puts the odd pixel out of the painter's reach.
    const auto clipAwayCorner = [](QPainter& painter) { painter.setClipRect(QRect(0, 0, 10, 10)); };
    const CoverageCase cases[] = {
        {"all pen", QImage::Format_RGB32, allPen, nothing, Pen, true},
        {"premultiplied", QImage::Format_ARGB32_Premultiplied, allPen, nothing, Pen, true},
        {"one pixel other", QImage::Format_RGB32, oneOther, nothing, Pen, false},
        {"other pixel clipped away", QImage::Format_RGB32, oneOther, clipAwayCorner, Pen, true},
        {"another colour", QImage::Format_RGB32, allPen, nothing, QColor(200, 40, 11), false},
        {"translucent pen", QImage::Format_ARGB32, allPen, nothing, QColor(200, 40, 10, 128),
         false},
        {"no pen", QImage::Format_RGB32, allPen, nothing, QColor(), false},
        {"antialiased", QImage::Format_RGB32, allPen,
         [](QPainter& painter) { painter.setRenderHint(QPainter::Antialiasing); }, Pen, false},
        {"blending mode", QImage::Format_RGB32, allPen,
         [](QPainter& painter) { painter.setCompositionMode(QPainter::CompositionMode_Plus); }, Pen,
         false},
        {"16-bit pixels", QImage::Format_RGB16, allPen, nothing, Pen, false},
    };
    for (const CoverageCase& c : cases) {
        QImage image(40, 30, c.format);
        c.prepare(image);
        QPainter painter(&image);
        // The clip, render hint or composition mode is in place before Attach.
        c.setUp(painter);
        PenCoverage coverage;
        coverage.Attach(painter);
        coverage.Start(c.colour);
        EXPECT_FALSE(coverage.Covered()) << c.name << ": nothing drawn yet";
        coverage.NoteDraw();
        EXPECT_EQ(coverage.Covered(), c.covered) << c.name;
        // Starting again, even with the same colour, must drop the earlier answer until another
        // draw is noted.
        coverage.Start(c.colour);
        EXPECT_FALSE(coverage.Covered()) << c.name << ": a new pen reads again";
    }
}

}  // namespace
