// A wide pen's outline, flattened once, must fill to exactly the pixels Qt's engine gives
// the curved outline, whatever the scale, translation, antialiasing or shape.
#include "gui/platform/outline_flattening.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int PictureSide = 160;

// Paths in the program's logical units (0.1 mm, y upward).
QPainterPath SmoothStroke() {
    QPainterPath path(QPointF(-150, -40));
    path.cubicTo(-90, 160, 10, -170, 60, 30);
    path.cubicTo(90, 150, 140, 20, 120, -120);
    return path;
}

QPainterPath ZigZag() {
    QPainterPath path(QPointF(-160, 100));
    path.lineTo(-60, -110);
    path.lineTo(10, 90);
    path.lineTo(150, -60);
    return path;
}

QPainterPath ClosedLoop() {  // its outline has two subpaths, one inside the other
    QPainterPath path(QPointF(0, 120));
    path.cubicTo(160, 120, 160, -120, 0, -120);
    path.cubicTo(-160, -120, -160, 120, 0, 120);
    return path;
}

QPainterPath Tiny() {  // chords shorter than one unit take the engine's other measure
    QPainterPath path(QPointF(0, 0));
    path.cubicTo(0.4, 0.6, 0.9, -0.2, 0.7, 0.5);
    return path;
}

QPainterPath Overhanging() {  // most of it off the picture, as a copy near the edge
    QPainterPath path(QPointF(-900, 300));
    path.cubicTo(-500, -700, 300, 900, 120, -60);
    return path;
}

struct Shape {
    const char* name;
    QPainterPath (*path)();
    double penWidth;
};

struct Mapping {
    const char* name;
    double scale;  // device dots per logical unit
};

const Shape Shapes[] = {
    {"smooth", SmoothStroke, 12}, {"zigzag", ZigZag, 13},           {"closed_loop", ClosedLoop, 11},
    {"tiny", Tiny, 10},           {"overhanging", Overhanging, 30},
};

const Mapping Mappings[] = {
    {"screen_96dpi", 96.0 / 254.0},
    {"retina_192dpi", 192.0 / 254.0},
    {"printer_300dpi", 300.0 / 254.0},
    {"one_to_one", 1.0},
};

QImage Filled(const QPainterPath& outline, const QTransform& device, bool antialiased) {
    QImage image(PictureSide, PictureSide, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    painter.setTransform(device);
    painter.fillPath(outline, QColor(20, 90, 200));
    return image;
}

int CurvesIn(const QPainterPath& path) {
    int curves = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        curves += path.elementAt(i).isCurveTo() ? 1 : 0;
    return curves;
}

TEST(OutlineFlatteningTest, FillsToTheCurvedOutlinesPixels) {
    for (const Shape& shape : Shapes) {
        QPainterPathStroker stroker;
        stroker.setWidth(shape.penWidth);
        stroker.setCapStyle(Qt::RoundCap);
        stroker.setJoinStyle(Qt::RoundJoin);
        const QPainterPath outline = stroker.createStroke(shape.path());
        for (const Mapping& mapping : Mappings) {
            // Centred, y upward, and moved by a fraction of a dot, as translated copies are.
            const QTransform device(mapping.scale, 0, 0, -mapping.scale, PictureSide / 2 + 0.37,
                                    PictureSide / 2 - 0.61);
            const std::optional<double> tolerance = EngineCurveTolerance(device);
            ASSERT_TRUE(tolerance.has_value());
            const QPainterPath flat = FlattenedOutline(outline, *tolerance);
            const std::string where = std::string(shape.name) + " at " + mapping.name;
            EXPECT_EQ(CurvesIn(flat), 0) << where;
            EXPECT_GT(CurvesIn(outline), 0) << where;
            EXPECT_EQ(flat.fillRule(), outline.fillRule()) << where;
            for (const bool antialiased : {false, true}) {
                EXPECT_EQ(Filled(flat, device, antialiased), Filled(outline, device, antialiased))
                    << where << (antialiased ? ", antialiased" : ", aliased");
            }
        }
    }
}

TEST(OutlineFlatteningTest, LeavesRotatedTransformsToTheEngine) {
    QTransform rotated;
    rotated.rotate(30);
    EXPECT_FALSE(EngineCurveTolerance(rotated).has_value());
    EXPECT_FALSE(EngineCurveTolerance(QTransform().shear(0.2, 0)).has_value());
    EXPECT_DOUBLE_EQ(*EngineCurveTolerance(QTransform()), 0.25);
    EXPECT_DOUBLE_EQ(*EngineCurveTolerance(QTransform(2, 0, 0, -4, 5, 5)), 0.25 / 4);
}

}  // namespace
