// The tiling draws, at each shift, only the runs of a copy's pieces that can show, and
// stops a pen once it can change no pixel. Both must give exactly the picture of the
// whole copies drawn at every shift, with fast painting off: far-reaching strokes at the
// smallest tile, the drawings that make the tiling's work large.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <ostream>
#include <string>
#include <vector>

#include "core/document/drawing_codec.h"
#include "core/render/scene.h"
#include "gui/platform/paint_tuning.h"
#include "gui/platform/painter_surface.h"
#include "support/drawing_builder.h"
#include "support/scene_images.h"
#include "support/smooth_lines.h"

namespace {

constexpr double Dpi = 96.0;

QImage Picture(const Document& document, QSize size, bool wholeCopies, bool fast) {
    PaintTuning tuning = CurrentPaintTuning();
    tuning.fastPainting = fast;
    const ScopedPaintTuning scope(tuning);
    QImage image(size, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        PainterSurface surface(painter, Dpi, Dpi);
        RenderPass pass{};
        pass.wholeCopies = wholeCopies;
        RenderScene(surface, {0, 0, size.width(), size.height()}, document, pass);
    }
    return image;
}

struct FarCase {
    const char* name;
    int32_t group;
    CurveKind curveKind;
    int32_t widthIndex;
    double reach;  // drawing units the zigzag spans on each side; one unit is one tile
    int points;
    QSize size;
    bool bySymmetry;
    bool covers;  // the zigzag alone covers the whole picture in its colour
};

void PrintTo(const FarCase& c, std::ostream* out) {
    *out << c.name;
}

// A zigzag across `reach` tiles each way at the smallest tile a file may have, then a
// short stroke of another colour in the middle, drawn after it.
DocumentPtr FarDrawing(const FarCase& c) {
    DocumentPtr document = MakeDocument();
    document->groupIndex = c.group;
    document->basis[0] = MinimumTilePeriod;
    document->basis[3] = 2 * MinimumTilePeriod;
    document->inverseBasis[0] = 1.0 / MinimumTilePeriod;
    document->inverseBasis[3] = 1.0 / (2 * MinimumTilePeriod);
    document->showGuide = 1;
    document->colourBySymmetry = c.bySymmetry ? 1 : 0;
    NoteChange(*document);
    SetCurveKind(*document, c.curveKind);
    SetWidth(*document, c.widthIndex);
    SetColour(*document, 1);
    for (int i = 0; i < c.points; ++i) {
        const double along = -c.reach + 2.0 * c.reach * i / (c.points - 1);
        ApplyPenEvent({along, i % 2 == 0 ? along : -along * 0.5}, *document,
                      i + 1 < c.points ? PenVertex : PenEndStroke);
    }
    return document;
}

// Every pixel of `image` the same.
bool OneColour(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0)) return false;
    return true;
}

class TilingRuns : public ::testing::TestWithParam<FarCase> {};

TEST_P(TilingRuns, PaintAsWholeCopiesDo) {
    const FarCase& c = GetParam();
    for (const bool smooth : {false, true}) {
        // Smooth, a drawing that covers the picture makes the ink of each far-reaching
        // piece anew at every shift: 14 to 23 s a case under the sanitizers, too long for
        // the suite. The others hold both looks.
        if (smooth && c.covers) continue;
        SCOPED_TRACE(smooth ? "smooth" : "hard-edged");
        const ScopedSmoothLines look(smooth);
        const DocumentPtr document = FarDrawing(c);
        // Where the zigzag covers the picture, its pen is spent early; the short stroke of
        // another colour drawn after it must still show.
        EXPECT_EQ(OneColour(Picture(*document, c.size, true, false)), c.covers);
        SetColour(*document, 4);
        DrawStroke(*document, {{-0.3, 0.1}, {0.2, -0.1}, {0.4, 0.3}});
        const QImage whole = Picture(*document, c.size, true, false);
        EXPECT_EQ(DifferentPixels(Picture(*document, c.size, false, false), whole), 0) << "runs";
        EXPECT_EQ(DifferentPixels(Picture(*document, c.size, false, true), whole), 0)
            << "runs, reused outlines and spent pens";
    }
}

INSTANTIATE_TEST_SUITE_P(
    FarStrokes, TilingRuns,
    ::testing::Values(
        FarCase{
            "square_lines", WallpaperP1, CurveKind::Polyline, 11, 3, 26, {200, 150}, false, false},
        FarCase{"hexagonal_curves",
                WallpaperP6m,
                CurveKind::SmoothCurve,
                12,
                4,
                26,
                {200, 150},
                false,
                false},
        FarCase{
            "thin_lines", WallpaperPgg, CurveKind::Polyline, 10, 6, 9, {200, 150}, false, false},
        FarCase{
            "frieze_lines", FriezeP2mg, CurveKind::Polyline, 13, 20, 26, {200, 150}, false, false},
        FarCase{"frieze_curves",
                FriezeP11g,
                CurveKind::SmoothCurve,
                11,
                20,
                26,
                {200, 150},
                false,
                false},
        // Dense enough that the zigzag's pen covers the whole picture long before its
        // last copy; the stroke drawn after it must still show.
        FarCase{"covering_lines",
                WallpaperP4m,
                CurveKind::Polyline,
                13,
                300,
                26,
                {48, 36},
                false,
                true},
        FarCase{"covering_curves",
                WallpaperP1,
                CurveKind::SmoothCurve,
                13,
                300,
                26,
                {48, 36},
                false,
                true},
        FarCase{"covering_by_symmetry",
                WallpaperP4m,
                CurveKind::Polyline,
                13,
                300,
                26,
                {48, 36},
                true,
                true}),
    [](const ::testing::TestParamInfo<FarCase>& p) { return std::string(p.param.name); });

}  // namespace
