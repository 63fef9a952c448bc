// The render-pass yardstick: a heavy drawing rendered through the QPainter surface, and
// the very QPainter calls that pass makes replayed without the engine, at two window sizes.
//
//   render_bench [passes] [--hard-edged]   (default 3 timed passes per measurement;
//                                           the old look, Options > Smooth Lines off)
//
// Columns: "engine" is the whole pass through RenderScene and PainterSurface; "direct"
// replays what that pass asked of QPainter on a bitmap, recorded once as it reached the
// paint engine (every state change and draw call: the filled outlines of wide pens at
// each translated offset included), through a QPainter on a QImage, so "ratio" is the
// surface's and the symmetry engine's cost over QPainter's own; "engine only" is the pass
// into a surface that draws nothing, i.e. the symmetry engine's own share; "same image"
// says the replay drew the engine's picture.
#include <QBrush>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLine>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygon>
#include <QPolygonF>
#include <QRectF>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/heavy_drawing.h"
#include "bench/median_time.h"
#include "core/document/document.h"
#include "core/document/pen_input.h"
#include "core/render/scene.h"
#include "gui/platform/painter_surface.h"

namespace {

using bench::MedianMilliseconds;

constexpr double ScreenDpi = 96.0;
constexpr double MillimetresPerInch = 25.4;
using bench::PointsPerStroke;

Document* MakeHeavyDrawing() {
    Document* document = CreateDocument();
    if (document != nullptr) bench::AddHeavyDrawing(*document);
    return document;
}

// What a pass asks of QPainter, as it reaches the paint engine: every state change
// (transform, pen, brush, hints, clip, composition, opacity) and every draw call, taken
// by a paint engine that presents itself as the raster engine, so the painter surface
// chooses the very calls it makes on a bitmap. Replayed through a QPainter on a QImage,
// those calls cost QPainter's own work and nothing of the surface or the symmetry engine.
class RecordingEngine final : public QPaintEngine {
  public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::Raster; }

    void updateState(const QPaintEngineState& changed) override {
        const QPaintEngine::DirtyFlags dirty = changed.state();
        // Applied in this order on replay: a clip is set under the transform it came with.
        if (dirty & DirtyTransform) Add(Call::Transform, transforms, changed.transform());
        if (dirty & DirtyPen) Add(Call::Pen, pens, changed.pen());
        if (dirty & DirtyBrush) Add(Call::Brush, brushes, changed.brush());
        if (dirty & DirtyHints) Add(Call::Hints, hints, changed.renderHints());
        if (dirty & DirtyCompositionMode)
            Add(Call::Composition, compositions, changed.compositionMode());
        if (dirty & DirtyOpacity) Add(Call::Opacity, opacities, changed.opacity());
        if (dirty & DirtyClipRegion)
            Add(Call::ClipRegion, clipRegions, {changed.clipRegion(), changed.clipOperation()});
        if (dirty & DirtyClipPath)
            Add(Call::ClipPath, clipPaths, {changed.clipPath(), changed.clipOperation()});
        if (dirty & DirtyClipEnabled) Add(Call::ClipEnabled, clipSwitches, changed.isClipEnabled());
    }

    void drawPath(const QPainterPath& path) override { Add(Call::Path, paths, path); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        Add(Call::Polygon, polygons, {QPolygonF(QList<QPointF>(points, points + count)), mode});
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
        Add(Call::IntPolygon, intPolygons, {QPolygon(QList<QPoint>(points, points + count)), mode});
    }
    void drawRects(const QRectF* rects, int count) override {
        Add(Call::Rects, rectLists, QList<QRectF>(rects, rects + count));
    }
    void drawRects(const QRect* rects, int count) override {
        Add(Call::IntRects, intRectLists, QList<QRect>(rects, rects + count));
    }
    void drawLines(const QLineF* lines, int count) override {
        Add(Call::Lines, lineLists, QList<QLineF>(lines, lines + count));
    }
    void drawLines(const QLine* lines, int count) override {
        Add(Call::IntLines, intLineLists, QList<QLine>(lines, lines + count));
    }
    // The pass draws no images; one would make the replay wrong, so it is counted.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++unreplayed; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
        ++unreplayed;
    }
    void drawTextItem(const QPointF&, const QTextItem&) override { ++unreplayed; }

    void Replay(QPainter& painter) const {
        for (const Call& call : calls)
            ReplayCall(painter, call);
    }

    std::size_t DrawCallCount() const {
        return paths.size() + polygons.size() + intPolygons.size() + rectLists.size() +
               intRectLists.size() + lineLists.size() + intLineLists.size();
    }
    int Unreplayed() const { return unreplayed; }

  private:
    struct Call {
        enum Kind {
            Transform,
            Pen,
            Brush,
            Hints,
            Composition,
            Opacity,
            ClipRegion,
            ClipPath,
            ClipEnabled,
            Path,
            Polygon,
            IntPolygon,
            Rects,
            IntRects,
            Lines,
            IntLines
        } kind;
        std::size_t index;  // into the matching list below
    };
    template <class Shape>
    struct Drawn {
        Shape shape;
        PolygonDrawMode mode;
    };
    template <class Shape>
    struct Clip {
        Shape shape;
        Qt::ClipOperation operation;
    };

    template <class T>
    void Add(typename Call::Kind kind, std::vector<T>& list, T value) {
        calls.push_back({kind, list.size()});
        list.push_back(std::move(value));
    }

    template <class Polygon>
    static void DrawPolygon(QPainter& painter, const Drawn<Polygon>& drawn) {
        const auto& p = drawn.shape;
        switch (drawn.mode) {
            case PolylineMode:
                painter.drawPolyline(p.constData(), static_cast<int>(p.size()));
                break;
            case ConvexMode:
                painter.drawConvexPolygon(p.constData(), static_cast<int>(p.size()));
                break;
            case WindingMode:
                painter.drawPolygon(p.constData(), static_cast<int>(p.size()), Qt::WindingFill);
                break;
            case OddEvenMode:
                painter.drawPolygon(p.constData(), static_cast<int>(p.size()), Qt::OddEvenFill);
                break;
        }
    }

    void ReplayCall(QPainter& painter, const Call& call) const {
        const std::size_t i = call.index;
        switch (call.kind) {
            case Call::Transform:
                painter.setWorldTransform(transforms[i]);
                break;
            case Call::Pen:
                painter.setPen(pens[i]);
                break;
            case Call::Brush:
                painter.setBrush(brushes[i]);
                break;
            case Call::Hints:
                painter.setRenderHints(hints[i], true);
                painter.setRenderHints(~hints[i], false);
                break;
            case Call::Composition:
                painter.setCompositionMode(compositions[i]);
                break;
            case Call::Opacity:
                painter.setOpacity(opacities[i]);
                break;
            case Call::ClipRegion:
                painter.setClipRegion(clipRegions[i].shape, clipRegions[i].operation);
                break;
            case Call::ClipPath:
                painter.setClipPath(clipPaths[i].shape, clipPaths[i].operation);
                break;
            case Call::ClipEnabled:
                painter.setClipping(clipSwitches[i]);
                break;
            case Call::Path:
                painter.drawPath(paths[i]);
                break;
            case Call::Polygon:
                DrawPolygon(painter, polygons[i]);
                break;
            case Call::IntPolygon:
                DrawPolygon(painter, intPolygons[i]);
                break;
            case Call::Rects:
                painter.drawRects(rectLists[i].constData(), static_cast<int>(rectLists[i].size()));
                break;
            case Call::IntRects:
                painter.drawRects(intRectLists[i].constData(),
                                  static_cast<int>(intRectLists[i].size()));
                break;
            case Call::Lines:
                painter.drawLines(lineLists[i].constData(), static_cast<int>(lineLists[i].size()));
                break;
            case Call::IntLines:
                painter.drawLines(intLineLists[i].constData(),
                                  static_cast<int>(intLineLists[i].size()));
                break;
        }
    }

    std::vector<Call> calls;
    std::vector<QTransform> transforms;
    std::vector<QPen> pens;
    std::vector<QBrush> brushes;
    std::vector<QPainter::RenderHints> hints;
    std::vector<QPainter::CompositionMode> compositions;
    std::vector<qreal> opacities;
    std::vector<Clip<QRegion>> clipRegions;
    std::vector<Clip<QPainterPath>> clipPaths;
    std::vector<bool> clipSwitches;
    std::vector<QPainterPath> paths;
    std::vector<Drawn<QPolygonF>> polygons;
    std::vector<Drawn<QPolygon>> intPolygons;
    std::vector<QList<QRectF>> rectLists;
    std::vector<QList<QRect>> intRectLists;
    std::vector<QList<QLineF>> lineLists;
    std::vector<QList<QLine>> intLineLists;
    int unreplayed = 0;
};

// A bitmap's size and resolution with nothing behind it but the recording engine.
class RecordingDevice final : public QPaintDevice {
  public:
    explicit RecordingDevice(QSize size) : pixels(size) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    RecordingEngine& Engine() { return engine; }

  protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return pixels.width();
            case PdmHeight:
                return pixels.height();
            case PdmWidthMM:
                return static_cast<int>(pixels.width() * MillimetresPerInch / ScreenDpi);
            case PdmHeightMM:
                return static_cast<int>(pixels.height() * MillimetresPerInch / ScreenDpi);
            case PdmNumColors:
                return 0;
            case PdmDepth:
                return 32;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return static_cast<int>(ScreenDpi);
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

  private:
    QSize pixels;
    mutable RecordingEngine engine;
};

// Takes every call and draws nothing: what the engine costs by itself.
class NullSurface final : public DrawingSurface {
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
    void Polyline(const LogicalPoint* points, int32_t count) override {
        if (count > 0) sink += points[count - 1].x;
    }
    void PolyBezier(const LogicalPoint* points, int32_t count) override {
        if (count > 0) sink += points[count - 1].y;
    }
    void FillRect(const LogicalRect&, Colour) override {}

    int64_t sink = 0;  // keeps the calls from being optimised away

  private:
    DeviceMapping mapping{{0, 0}, ScreenDpi, ScreenDpi};
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const int passes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--hard-edged") SetSmoothLines(false);

    Document* document = MakeHeavyDrawing();
    if (document == nullptr) {
        std::fprintf(stderr, "render_bench: out of memory\n");
        return 1;
    }
    std::printf("%d strokes of %d points, group %d, guide on, %.0f dpi, median of %d passes\n",
                CountStrokes(*document) - 1, PointsPerStroke, document->groupIndex, ScreenDpi,
                passes);
    std::printf("%-10s %10s %12s %12s %8s %14s %10s\n", "size", "draw calls", "engine ms",
                "direct ms", "ratio", "engine only ms", "same image");

    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        const DeviceRect target = {0, 0, size.width(), size.height()};

        RecordingDevice recording(size);
        RenderPass pass{};
        {
            QPainter painter(&recording);
            PainterSurface surface(painter, ScreenDpi, ScreenDpi);
            RenderScene(surface, target, *document, pass);
        }
        const RecordingEngine& recorded = recording.Engine();
        if (recorded.Unreplayed() > 0)
            std::printf("  %d calls of the pass cannot be replayed\n", recorded.Unreplayed());

        QImage engineImage(size, QImage::Format_RGB32);
        const double engineMs = MedianMilliseconds(passes, [&] {
            QPainter painter(&engineImage);
            PainterSurface surface(painter, ScreenDpi, ScreenDpi);
            RenderScene(surface, target, *document, pass);
        });

        QImage directImage(size, QImage::Format_RGB32);
        const double directMs = MedianMilliseconds(passes, [&] {
            QPainter painter(&directImage);
            recorded.Replay(painter);
        });

        NullSurface nothing;
        const double coreMs =
            MedianMilliseconds(passes, [&] { RenderScene(nothing, target, *document, pass); });

        std::printf("%4dx%-5d %10zu %12.1f %12.1f %8.2f %14.1f %10s\n", size.width(), size.height(),
                    recorded.DrawCallCount(), engineMs, directMs, engineMs / directMs, coreMs,
                    engineImage == directImage ? "yes" : "NO");
        std::fflush(stdout);
    }
    DestroyDocument(document);
    return 0;
}
