// The render-pass yardstick: a heavy drawing rendered through the QPainter surface, and
// the very same QPainter calls replayed without the engine, at two window sizes.
//
//   render_bench [passes]      (default 3 timed passes per measurement)
//
// Columns: "engine" is the whole pass through RenderScene and PainterSurface; "direct"
// replays the calls that pass makes, recorded once, straight onto QPainter; "engine only"
// is the pass into a surface that draws nothing, i.e. the symmetry engine's own share.
#include <QColor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPoint>
#include <QRectF>
#include <QTransform>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/heavy_drawing.h"
#include "core/document/document.h"
#include "core/document/pen_input.h"
#include "core/render/scene.h"
#include "gui/platform/painter_surface.h"
#include "gui/platform/qt_colour.h"

namespace {

constexpr double ScreenDpi = 96.0;
using bench::PointsPerStroke;

Document* MakeHeavyDrawing() {
    Document* document = CreateDocument();
    if (document != nullptr) bench::AddHeavyDrawing(*document);
    return document;
}

// The calls of one pass in the form QPainter takes them, so the replay costs nothing
// but QPainter's own work.
struct Call {
    enum Kind { Transform, Pen, NoPen, Lines, Curves, Fill } kind;
    std::size_t index;  // into the matching list below
};

class RecordedPass final : public DrawingSurface {
  public:
    explicit RecordedPass(double dotsPerInch)
        : dpi(dotsPerInch), mapping{{0, 0}, dotsPerInch, dotsPerInch} {}

    double DotsPerInchX() const override { return dpi; }
    double DotsPerInchY() const override { return dpi; }
    DeviceMapping SetMapping(const DeviceMapping& next) override {
        const DeviceMapping previous = mapping;
        mapping = next;
        const double sx = next.dotsPerInchX / LogicalUnitsPerInch;
        const double sy = next.dotsPerInchY / LogicalUnitsPerInch;
        Add(Call::Transform, transforms, QTransform(sx, 0, 0, -sy, next.origin.x, next.origin.y));
        return previous;
    }
    void SelectSolidPen(Colour colour, int32_t width) override {
        // The same pen the painter surface makes: at least one device dot wide.
        const double widest = std::max(static_cast<double>(width), LogicalUnitsPerInch / dpi);
        Add(Call::Pen, pens,
            QPen(ToQColor(colour), widest, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    void SelectNullPen() override { calls.push_back({Call::NoPen, 0}); }
    void Polyline(const LogicalPoint* points, int32_t count) override {
        std::vector<QPoint> line;
        for (int32_t i = 0; i < count; ++i)
            line.emplace_back(points[i].x, points[i].y);
        Add(Call::Lines, polylines, std::move(line));
    }
    void PolyBezier(const LogicalPoint* points, int32_t count) override {
        QPainterPath path(QPointF(points[0].x, points[0].y));
        for (int32_t i = 1; i + 2 < count; i += 3)
            path.cubicTo(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y,
                         points[i + 2].x, points[i + 2].y);
        Add(Call::Curves, paths, std::move(path));
    }
    void FillRect(const LogicalRect& rect, Colour colour) override {
        fillColours.push_back(ToQColor(colour));
        Add(Call::Fill, fillRects,
            QRectF(QPointF(rect.left, rect.top), QPointF(rect.right, rect.bottom)).normalized());
    }

    void Replay(QPainter& painter) const {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setBrush(Qt::NoBrush);
        for (const Call& call : calls) {
            switch (call.kind) {
                case Call::Transform:
                    painter.setWorldTransform(transforms[call.index]);
                    break;
                case Call::Pen:
                    painter.setPen(pens[call.index]);
                    break;
                case Call::NoPen:
                    painter.setPen(Qt::NoPen);
                    break;
                case Call::Lines: {
                    const std::vector<QPoint>& line = polylines[call.index];
                    painter.drawPolyline(line.data(), static_cast<int>(line.size()));
                    break;
                }
                case Call::Curves:
                    painter.drawPath(paths[call.index]);
                    break;
                case Call::Fill:
                    painter.fillRect(fillRects[call.index], fillColours[call.index]);
                    break;
            }
        }
    }

    std::size_t DrawCallCount() const { return polylines.size() + paths.size(); }

  private:
    template <class T>
    void Add(Call::Kind kind, std::vector<T>& list, T value) {
        calls.push_back({kind, list.size()});
        list.push_back(std::move(value));
    }

    double dpi;
    DeviceMapping mapping;
    std::vector<Call> calls;
    std::vector<QTransform> transforms;
    std::vector<QPen> pens;
    std::vector<std::vector<QPoint>> polylines;
    std::vector<QPainterPath> paths;
    std::vector<QRectF> fillRects;
    std::vector<QColor> fillColours;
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

// Median milliseconds of `passes` runs of `pass`, after one untimed warm-up run.
template <class Pass>
double MedianMilliseconds(int passes, Pass pass) {
    pass();
    std::vector<double> times;
    for (int i = 0; i < passes; ++i) {
        QElapsedTimer timer;
        timer.start();
        pass();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const int passes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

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

        RecordedPass recorded(ScreenDpi);
        RenderPass pass{};
        RenderScene(recorded, target, *document, pass);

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
