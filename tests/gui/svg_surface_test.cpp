// The SVG surface writes what the drawing calls draw, at true size, and nothing that
// would not show on another surface.
#include <gtest/gtest.h>

#include <QSvgRenderer>

#include "core/document/device_mapping.h"
#include "gui/output/svg_surface.h"
#include "support/gui_picture_reading.h"

namespace {

constexpr Colour Red = MakeColour(255, 0, 0);
constexpr Colour Teal = MakeColour(0, 128, 128);

// A page 120 by 90 mm whose view box counts one unit to 0.1 mm, as the tile's does.
constexpr SvgPage Page{12000, 9000, QSize(1200, 900), "Test"};

}  // namespace

TEST(SvgSurface, WritesEachStrokeAtTrueSizeWithItsPenAndSkipsWhatCannotShow) {
    const QByteArray bytes = PaintSvg(Page, 254, 254, [](DrawingSurface& surface) {
        surface.SetMapping(CentredMapping({0, 0, 1200, 900}, 254, 254));
        const LogicalPoint across[2] = {{0, 0}, {500, 0}};
        const LogicalPoint dot[1] = {{7, 7}};
        // A start, one whole piece, and two points of a piece never finished.
        const LogicalPoint curve[6] = {{0, 0}, {0, 100}, {100, 100}, {100, 0}, {50, 50}, {9, 9}};
        surface.SelectNullPen();
        surface.Polyline(across, 2);  // no pen: nothing shows
        surface.SelectSolidPen(Red, 2);
        surface.Polyline(across, 2);
        surface.Polyline(dot, 1);  // a single point is no line
        surface.SelectSolidPen(Teal, 8);
        surface.PolyBezier(curve, 6);
        surface.PolyBezier(curve, 3);  // no whole piece
    });
    EXPECT_TRUE(QSvgRenderer(bytes).isValid());
    const SvgPicture svg = ReadSvg(bytes);
    EXPECT_DOUBLE_EQ(svg.sizeMm.width(), 120.0);
    EXPECT_DOUBLE_EQ(svg.sizeMm.height(), 90.0);
    EXPECT_EQ(svg.viewBox, QRectF(0, 0, 1200, 900));

    ASSERT_EQ(svg.polylines.size(), 1);
    const PaintedPath& line = svg.polylines[0];
    EXPECT_EQ(line.points.value(0), QPointF(60.0, 45.0));  // the centre, in mm
    EXPECT_NEAR(line.points.value(1).x() - line.points.value(0).x(), 50.0, 1e-9);
    EXPECT_NEAR(line.widthMm, 0.2, 1e-9);
    EXPECT_EQ(line.colour, QColor(255, 0, 0));

    ASSERT_EQ(svg.paths.size(), 1);
    const PaintedPath& curve = svg.paths[0];
    ASSERT_EQ(curve.points.size(), 4);
    EXPECT_NEAR(curve.points[1].y() - curve.points[0].y(), -10.0, 1e-9);  // y grows downward
    EXPECT_NEAR(curve.widthMm, 0.8, 1e-9);
    EXPECT_EQ(curve.colour, QColor(0, 128, 128));
}
