// The coverage the painting threads make of an outline themselves: the exact area at every
// pixel, the look of Qt's antialiased fill, and exactly the same pixels whatever part of
// the outline is asked for, wherever whole dots move it, whichever way its edges run.
#include "gui/platform/coverage_raster.h"

#include "gui/platform/outline_flattening.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <cstdlib>
#include <string>

namespace {

// The coverage of `runs` as an 8-bit picture of `area` (0 where no run lies).
QImage CoverageImage(const CoverageRuns& runs, const QRect& area) {
    QImage image(area.size(), QImage::Format_Alpha8);
    image.fill(0);
    for (int row = 0; row < runs.area.height(); ++row) {
        const int y = runs.area.top() + row - area.top();
        for (int32_t r = runs.rowStarts[row]; r < runs.rowStarts[row + 1]; ++r) {
            const CoverageRun& run = runs.runs[r];
            for (int i = 0; i < run.length; ++i) {
                const int x = run.x + i - area.left();
                if (x >= 0 && x < area.width() && y >= 0 && y < area.height())
                    image.scanLine(y)[x] = runs.coverage[run.coverage + i];
            }
        }
    }
    return image;
}

QImage QtCoverage(const QPainterPath& outline, const QTransform& device, const QRect& area) {
    QImage image(area.size(), QImage::Format_Alpha8);
    image.fill(0);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setTransform(device * QTransform::fromTranslate(-area.left(), -area.top()));
    painter.fillPath(outline, QColor(0, 0, 0));
    return image;
}

QPainterPath Stroked(const QPainterPath& path, double width) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path);
}

// Outlines as the painter surface makes them, in logical units (y upward).
QPainterPath ZigZag(double width) {
    QPainterPath path(QPointF(-160, 100));
    path.lineTo(-60, -110);
    path.lineTo(10, 90);
    path.lineTo(150, -60);
    path.lineTo(148, -58);  // a sharp turn back: parts of the outline overlap
    return Stroked(path, width);
}

QPainterPath Curve(double width) {
    QPainterPath path(QPointF(-150, -40));
    path.cubicTo(-90, 160, 10, -170, 60, 30);
    path.cubicTo(90, 150, 140, 20, 120, -120);
    return Stroked(path, width);
}

QPainterPath Loop(double width) {  // an outline with a hole
    QPainterPath path(QPointF(0, 120));
    path.cubicTo(160, 120, 160, -120, 0, -120);
    path.cubicTo(-160, -120, -160, 120, 0, 120);
    return Stroked(path, width);
}

// Squares over each other: three the same way round (covered once, not three times) and,
// beside them, two opposite ways (a hole, by nonzero winding).
QPainterPath Squares() {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (int i = 0; i < 3; ++i)
        path.addRect(QRectF(2.5, 2.25, 40.0, 30.0));
    path.addRect(QRectF(50.5, 2.25, 40.0, 30.0));
    path.addPolygon(QPolygonF({{60.5, 10.0}, {60.5, 20.0}, {70.5, 20.0}, {70.5, 10.0}}));
    path.closeSubpath();
    return path;
}

QPainterPath LongDiagonal(double width) {
    QPainterPath path(QPointF(-5000, -3000));
    path.lineTo(5000, 3100);
    return Stroked(path, width);
}

// Logical units to dots at `dpi` with the origin at `origin`, y upward.
QTransform Device(double dpiX, double dpiY, QPointF origin) {
    return QTransform(dpiX / 254.0, 0, 0, -dpiY / 254.0, origin.x(), origin.y());
}

struct Shape {
    const char* name;
    QPainterPath outline;
    QTransform device;
};

std::vector<Shape> Shapes() {
    return {
        {"thin zigzag", ZigZag(2.65), Device(96, 96, {100, 100})},
        {"wide zigzag", ZigZag(8), Device(96, 96, {100.5, 99.25})},
        {"curve", Curve(6), Device(192, 192, {200, 200})},
        {"loop, unequal dots", Loop(4), Device(96, 150, {100, 100})},
        {"sub-dot line", ZigZag(0.5), Device(96, 96, {100, 100})},
        {"long diagonal", LongDiagonal(2.65), Device(96, 96, {960, 540})},
        {"squares", Squares(), QTransform::fromScale(1.25, 0.75)},
    };
}

QRect AreaOf(const Shape& shape) {
    return shape.device.mapRect(shape.outline.controlPointRect())
        .toAlignedRect()
        .adjusted(-1, -1, 1, 1);
}

CoverageRuns Fill(const Shape& shape, const QRect& within) {
    CoverageRaster raster;
    CoverageRuns runs;
    raster.Fill(shape.outline, shape.device, within, runs);
    return runs;
}

// The area of `polygon` (simple, straight edges) within the unit pixel at (x, y): the
// polygon cut by the pixel's four sides, then the shoelace formula.
double AreaInPixel(const QPolygonF& polygon, int x, int y) {
    QPolygonF cut = polygon;
    const auto clip = [&cut](auto inside, auto crossing) {
        QPolygonF kept;
        for (qsizetype i = 0; i < cut.size(); ++i) {
            const QPointF a = cut[i];
            const QPointF b = cut[(i + 1) % cut.size()];
            if (inside(a)) kept.append(a);
            if (inside(a) != inside(b)) kept.append(crossing(a, b));
        }
        cut = kept;
    };
    const auto atX = [](double edge) {
        return [edge](QPointF a, QPointF b) {
            return QPointF(edge, a.y() + (b.y() - a.y()) * (edge - a.x()) / (b.x() - a.x()));
        };
    };
    const auto atY = [](double edge) {
        return [edge](QPointF a, QPointF b) {
            return QPointF(a.x() + (b.x() - a.x()) * (edge - a.y()) / (b.y() - a.y()), edge);
        };
    };
    clip([x](QPointF p) { return p.x() >= x; }, atX(x));
    clip([x](QPointF p) { return p.x() <= x + 1; }, atX(x + 1));
    clip([y](QPointF p) { return p.y() >= y; }, atY(y));
    clip([y](QPointF p) { return p.y() <= y + 1; }, atY(y + 1));
    double twice = 0.0;
    for (qsizetype i = 0; i < cut.size(); ++i) {
        const QPointF a = cut[i];
        const QPointF b = cut[(i + 1) % cut.size()];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(twice) / 2.0;
}

TEST(CoverageRaster, EachPixelHoldsTheAreaTheOutlineCoversOfIt) {
    // Off-grid corners, edges at every slope, a concave part, a line a dot wide.
    const QPolygonF shapes[] = {
        QPolygonF({{0.3, 2.1}, {19.7, 8.15}, {17.2, 19.9}, {0.9, 14.4}}),
        QPolygonF({{1.1, 1.1}, {18.6, 3.3}, {9.5, 9.0}, {17.9, 18.7}, {2.05, 16.5}, {6.3, 8.8}}),
        QPolygonF({{0.5, 1.25}, {1.5, 1.25}, {19.5, 18.6}, {18.5, 18.6}}),
    };
    // Within half a level of rounding and one of the points rounded to 1/256 of a dot.
    for (const QPolygonF& shape : shapes) {
        QPainterPath outline;
        outline.addPolygon(shape);
        CoverageRaster raster;
        CoverageRuns runs;
        const QRect area(0, 0, 21, 21);
        raster.Fill(outline, QTransform(), area, runs);
        const QImage image = CoverageImage(runs, area);
        for (int y = 0; y < area.height(); ++y) {
            for (int x = 0; x < area.width(); ++x) {
                ASSERT_NEAR(image.constScanLine(y)[x], 255.0 * AreaInPixel(shape, x, y), 1.5)
                    << x << "," << y;
            }
        }
    }
}

TEST(CoverageRaster, LooksAsQtsAntialiasedFill) {
    // Qt rounds points down to 1/64 of a dot (about 3 levels more on some edges) and
    // flattens a thin pen's round caps more coarsely (up to about 10 levels less).
    for (const Shape& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        const QRect area = AreaOf(shape);
        const QImage ours = CoverageImage(Fill(shape, area), area);
        const QImage qt = QtCoverage(shape.outline, shape.device, area);
        int largest = 0;
        int64_t oursTotal = 0;
        int64_t qtTotal = 0;
        for (int y = 0; y < area.height(); ++y) {
            for (int x = 0; x < area.width(); ++x) {
                const int a = ours.constScanLine(y)[x];
                const int b = qt.constScanLine(y)[x];
                largest = std::max(largest, std::abs(a - b));
                oursTotal += a;
                qtTotal += b;
            }
        }
        EXPECT_LE(largest, 12);
        EXPECT_GT(oursTotal, 0);
        EXPECT_NEAR(static_cast<double>(oursTotal), static_cast<double>(qtTotal),
                    0.01 * static_cast<double>(qtTotal));
    }
}

TEST(CoverageRaster, APartAskedForHasThePixelsOfTheWhole) {
    for (const Shape& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        const QRect area = AreaOf(shape);
        const QImage whole = CoverageImage(Fill(shape, area), area);
        const QPoint centre = area.center();
        // Cuts through the ink, one row or column, and parts wholly beside it.
        for (const QRect part : {QRect(centre.x() - 7, centre.y() - 5, 13, 11),
                                 QRect(area.left(), centre.y(), area.width(), 1),
                                 QRect(centre.x(), area.top(), 1, area.height()),
                                 QRect(centre.x() + 3, area.top() - 4, area.width(), 20),
                                 QRect(area.right() + 2, area.top(), 10, area.height())}) {
            SCOPED_TRACE(testing::Message() << part.x() << "," << part.y() << " " << part.width()
                                            << "x" << part.height());
            const CoverageRuns runs = Fill(shape, part);
            ASSERT_EQ(runs.rowStarts.size(), static_cast<std::size_t>(part.height()) + 1);
            const QImage image = CoverageImage(runs, part);
            for (int y = 0; y < part.height(); ++y) {
                for (int x = 0; x < part.width(); ++x) {
                    const QPoint at = part.topLeft() + QPoint(x, y);
                    const int expected = area.contains(at)
                                             ? whole.constScanLine(at.y() - area.top())[at.x() -
                                                                                        area.left()]
                                             : 0;
                    ASSERT_EQ(image.constScanLine(y)[x], expected) << at.x() << "," << at.y();
                }
            }
        }
    }
}

TEST(CoverageRaster, WholeDotsMoveTheSameCoverageAndEdgeDirectionsDoNotMatter) {
    for (const Shape& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        const QRect area = AreaOf(shape);
        const QImage here = CoverageImage(Fill(shape, area), area);
        const QPoint move(-1237, 433);
        const Shape moved{shape.name, shape.outline,
                          shape.device * QTransform::fromTranslate(move.x(), move.y())};
        EXPECT_EQ(CoverageImage(Fill(moved, area.translated(move)), area.translated(move)), here);
        // Curves flatten from their start, so the polygons are compared.
        const QPainterPath flat = FlattenedOutline(shape.outline, 0.01);
        const Shape forward{shape.name, flat, shape.device};
        const Shape reversed{shape.name, flat.toReversed(), shape.device};
        EXPECT_EQ(CoverageImage(Fill(reversed, area), area),
                  CoverageImage(Fill(forward, area), area));
    }
}

TEST(CoverageRaster, NothingAskedForOrNothingThereGivesNoRuns) {
    CoverageRaster raster;
    CoverageRuns runs;
    raster.Fill(ZigZag(4), QTransform(), QRect(), runs);
    EXPECT_TRUE(runs.runs.empty());
    EXPECT_EQ(runs.rowStarts.size(), 1u);
    raster.Fill(QPainterPath(), QTransform(), QRect(0, 0, 4, 3), runs);
    EXPECT_TRUE(runs.runs.empty());
    EXPECT_EQ(runs.rowStarts.size(), 4u);
}

}  // namespace
