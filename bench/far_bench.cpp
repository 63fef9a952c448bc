// The far-reaching yardstick: where a full pass of a tiny drawing whose strokes reach
// across the whole format goes, against the heavy drawing for scale.
//
//   far_bench [passes] [points,...] [plain]
//       default 3 passes, far strokes of 2 and 26 points; 0 passes: the counts and the
//       engine's share only; "plain" adds the pass with fast painting off (0 without)
//
// Per drawing at 1920x1080, 96 dpi: the draw calls of one pass and the points they carry,
// the pass into a surface that draws nothing (the engine's own share), and the pass into
// an image through the painter surface, fast painting on and off.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/heavy_drawing.h"
#include "bench/median_time.h"
#include "core/document/document.h"
#include "core/document/drawing_codec.h"
#include "core/document/pen_input.h"
#include "core/render/scene.h"
#include "gui/platform/paint_tuning.h"
#include "gui/platform/painter_surface.h"

namespace {

using bench::MedianMilliseconds;

constexpr double ScreenDpi = 96.0;
constexpr int Width = 1920;
constexpr int Height = 1080;

// Takes every call and draws nothing, counting the calls and the points they carry.
class CountingSurface final : public DrawingSurface {
  public:
    double DotsPerInchX() const override { return ScreenDpi; }
    double DotsPerInchY() const override { return ScreenDpi; }
    DeviceMapping SetMapping(const DeviceMapping& next) override {
        const DeviceMapping previous = mapping;
        mapping = next;
        return previous;
    }
    void SelectSolidPen(Colour, int32_t) override {}
    void SelectNullPen() override {}
    void Polyline(const LogicalPoint*, int32_t count) override { Count(count); }
    void PolyBezier(const LogicalPoint*, int32_t count) override { Count(count); }
    void FillRect(const LogicalRect&, Colour) override {}

    int64_t calls = 0;
    int64_t points = 0;

  private:
    DeviceMapping mapping{{0, 0}, ScreenDpi, ScreenDpi};
    void Count(int32_t count) {
        ++calls;
        points += count;
    }
};

// The stroke interaction_bench saves for its far table: `points` points zigzagging across
// the whole reach of the format at the smallest tile a file may have.
Document* MakeFarDrawing(int points, CurveKind curveKind) {
    Document* document = CreateDocument();
    if (document == nullptr) return nullptr;
    document->basis[0] = MinimumTilePeriod;
    document->basis[3] = 2 * MinimumTilePeriod;
    document->inverseBasis[0] = 1.0 / MinimumTilePeriod;
    document->inverseBasis[3] = 1.0 / (2 * MinimumTilePeriod);
    document->showGuide = 1;
    NoteChange(*document);
    SetCurveKind(*document, curveKind);
    const double reach = 1600.0;
    for (int i = 0; i < points; ++i) {
        const double along = points > 1 ? -reach + 2.0 * reach * i / (points - 1) : 0.0;
        ApplyPenEvent({along, i % 2 == 0 ? along : -along * 0.5}, *document,
                      i + 1 < points ? PenVertex : PenEndStroke);
    }
    return document;
}

Document* MakeHeavyDrawing() {
    Document* document = CreateDocument();
    if (document != nullptr) bench::AddHeavyDrawing(*document);
    return document;
}

double ImagePassMs(const Document& document, int passes, bool fast) {
    PaintTuning tuning = CurrentPaintTuning();
    tuning.fastPainting = fast;
    const ScopedPaintTuning tuned(tuning);
    QImage image(Width, Height, QImage::Format_RGB32);
    RenderPass pass{};
    const double ms = MedianMilliseconds(passes, [&] {
        QPainter painter(&image);
        PainterSurface surface(painter, ScreenDpi, ScreenDpi);
        RenderScene(surface, {0, 0, Width, Height}, document, pass);
    });
    return ms;
}

void Row(const std::string& name, const Document& document, int passes, bool painted,
         bool withPlain) {
    const DeviceRect target = {0, 0, Width, Height};
    CountingSurface counted;
    RenderPass pass{};
    RenderScene(counted, target, document, pass);
    CountingSurface nothing;
    const double coreMs =
        MedianMilliseconds(passes, [&] { RenderScene(nothing, target, document, pass); });
    const double fastMs = painted ? ImagePassMs(document, passes, true) : 0.0;
    const double plainMs = painted && withPlain ? ImagePassMs(document, passes, false) : 0.0;
    std::printf("%-22s %12lld %12lld %10.1f %10.1f %10.1f\n", name.c_str(),
                static_cast<long long>(counted.calls), static_cast<long long>(counted.points),
                coreMs, fastMs, plainMs);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // No passes: the counts and the engine's share only, nothing painted.
    const int requested = argc > 1 ? std::atoi(argv[1]) : 3;
    const bool painted = requested > 0;
    const int passes = std::max(1, requested);
    std::vector<int> farPoints = {2, 26};
    if (argc > 2) {
        farPoints.clear();
        for (const QString& part : QString(argv[2]).split(',', Qt::SkipEmptyParts))
            farPoints.push_back(part.toInt());
    }
    // The straight pass of a far drawing takes minutes: only when asked for.
    const bool withPlain = argc > 3 && std::string(argv[3]) == "plain";
    std::printf("%dx%d, %.0f dpi, median of %d passes\n", Width, Height, ScreenDpi, passes);
    std::printf("%-22s %12s %12s %10s %10s %10s\n", "drawing", "draw calls", "points", "engine ms",
                "fast ms", "plain ms");
    for (const int points : farPoints) {
        for (const CurveKind kind : {CurveKind::Polyline, CurveKind::SmoothCurve}) {
            Document* document = MakeFarDrawing(points, kind);
            if (document == nullptr) return 1;
            const char* kindName = kind == CurveKind::Polyline ? "lines" : "curves";
            Row("far " + std::to_string(points) + " " + kindName, *document, passes, painted,
                withPlain);
            DestroyDocument(document);
        }
    }
    Document* heavy = MakeHeavyDrawing();
    if (heavy == nullptr) return 1;
    Row("heavy", *heavy, passes, painted, withPlain);
    DestroyDocument(heavy);
    return 0;
}
