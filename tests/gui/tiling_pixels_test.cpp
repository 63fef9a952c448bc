// The tiling leaves out copies that cannot show; none that can. The same drawing on a
// target widened on every side (same centre, so the same mapping) draws every copy the
// small one may have skipped, and its middle must be the small picture, pixel for pixel.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <initializer_list>
#include <ostream>
#include <vector>

#include "core/document/device_mapping.h"
#include "core/render/scene.h"
#include "gui/platform/painter_surface.h"
#include "support/drawing_builder.h"
#include "support/scene_images.h"

namespace {

constexpr int Width = 240;
constexpr int Height = 180;
constexpr int Margin = 60;  // wider than the thickest pen at any of the resolutions below
constexpr double Dpi = 96.0;

QImage Picture(const Document& document, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    PainterSurface surface(painter, Dpi, Dpi);
    RenderPass pass{};
    RenderScene(surface, {0, 0, width, height}, document, pass);
    return image;
}

struct TilingCase {
    const char* name;
    int32_t group;
    CurveKind curveKind;
    int32_t widthIndex;
    std::vector<PointPair> points;
};

void PrintTo(const TilingCase& c, std::ostream* out) {
    *out << c.name;
}

class TilingPixels : public ::testing::TestWithParam<TilingCase> {};

TEST_P(TilingPixels, SkippedCopiesWouldNotHaveShown) {
    const TilingCase& c = GetParam();
    DocumentPtr document = MakeDocument();
    document->groupIndex = c.group;
    document->showGuide = 1;
    SetCurveKind(*document, c.curveKind);
    SetWidth(*document, c.widthIndex);
    for (size_t i = 0; i < c.points.size(); ++i)
        ApplyPenEvent(c.points[i], *document, i + 1 < c.points.size() ? PenVertex : PenEndStroke);
    const QImage small = Picture(*document, Width, Height);
    const QImage wide = Picture(*document, Width + 2 * Margin, Height + 2 * Margin);
    EXPECT_EQ(DifferentPixels(small, wide.copy(Margin, Margin, Width, Height)), 0);
}

// Long strokes whose boxes cover many cells, strokes ending just past the edges, thin
// and thick pens, lines and curves, over each kind of lattice and a row.
INSTANTIATE_TEST_SUITE_P(
    Strokes, TilingPixels,
    ::testing::Values(
        TilingCase{
            "square_long_diagonal", WallpaperP1, CurveKind::Polyline, 10, {{-30, -29}, {30, 31}}},
        TilingCase{"triangular_long_zigzag",
                   WallpaperP6m,
                   CurveKind::Polyline,
                   13,
                   {{-20, 5}, {3, -7}, {0.2, 0.1}, {25, 12}}},
        TilingCase{"diagonal_lattice_curve",
                   WallpaperCmm,
                   CurveKind::SmoothCurve,
                   12,
                   {{-15, -14}, {0.3, 0.4}, {0.1, -0.2}, {16, 15}}},
        TilingCase{"glide_curve_near_edges",
                   WallpaperPgg,
                   CurveKind::SmoothCurve,
                   13,
                   {{-0.9, 0.7}, {-0.8, -0.8}, {0.9, -0.7}}},
        TilingCase{
            "frieze_steep_line", FriezeP2mg, CurveKind::Polyline, 13, {{0.1, -40}, {0.3, 40}}},
        TilingCase{"frieze_curve",
                   FriezeP11g,
                   CurveKind::SmoothCurve,
                   11,
                   {{-9, 0.2}, {0, 2}, {9, -0.3}}}),
    [](const ::testing::TestParamInfo<TilingCase>& p) { return std::string(p.param.name); });

// A thick line just above the top edge: its centre lies outside, its pen reaches in.
// Every copy of it along the row must be drawn, or the top row of pixels stays empty.
TEST(TilingPixels, APenReachingInFromJustOutsideShows) {
    DocumentPtr document = MakeDocument();
    document->groupIndex = FriezeP1;
    SetWidth(*document, 13);  // 0.8 mm: three pixels at this resolution
    SetColour(*document, 0);
    const DeviceRect target = {0, 0, Width, Height};
    const int32_t top = LogicalRectOf(CentredMapping(target, Dpi, Dpi), target).top;
    const double above = (top + 2) / static_cast<double>(document->basis[3]);
    ApplyPenEvent({-0.1, above}, *document, PenVertex);
    ApplyPenEvent({0.1, above}, *document, PenEndStroke);
    const QImage small = Picture(*document, Width, Height);
    const QImage wide = Picture(*document, Width + 2 * Margin, Height + 2 * Margin);
    EXPECT_NE(small.pixel(Width / 2, 0), small.pixel(Width / 2, Height / 2));
    EXPECT_EQ(DifferentPixels(small, wide.copy(Margin, Margin, Width, Height)), 0);
}

}  // namespace
