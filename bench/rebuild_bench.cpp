// The whole base painted in bands: what the bands cost against one straight pass, on
// one thread and on the workers, for several band heights (rows 0: the window's own
// choice), at two window sizes.
//
//   rebuild_bench [passes]      (default 3 timed passes per measurement)
//
// "one pass" is the base in one pass by one painter, the reference; "bands, 1 thread"
// paints the same bands one after another, so its ratio to the reference is the work
// the bands repeat; "bands, workers" is the rebuild as the window runs it (as many
// workers as the machine has cores, two at least), its ratio the wall-clock gain.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/heavy_drawing.h"
#include "bench/median_time.h"
#include "core/render/scene_layers.h"
#include "gui/output/band_workers.h"
#include "gui/platform/paint_tuning.h"
#include "gui/platform/painter_surface.h"

namespace {

using bench::MedianMilliseconds;

constexpr double ScreenDpi = 96.0;

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const int passes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    Document* document = CreateDocument();
    bench::AddHeavyDrawing(*document);
    std::printf("%d strokes of %d points, group %d, guide on, %.0f dpi, median of %d passes\n",
                bench::StrokeCount, bench::PointsPerStroke, document->groupIndex, ScreenDpi,
                passes);
    std::printf("%-10s %6s %12s %16s %8s %16s %8s\n", "size", "rows", "one pass ms",
                "bands 1 thread", "ratio", "bands workers", "ratio");
    for (const QSize size : {QSize(1920, 1080), QSize(3840, 2160)}) {
        const DeviceRect target = {0, 0, size.width(), size.height()};
        QImage image(size, QImage::Format_RGB32);
        const double onePass = MedianMilliseconds(passes, [&] {
            QPainter painter(&image);
            PainterSurface surface(painter, ScreenDpi, ScreenDpi);
            RenderPass pass{};
            RenderSceneBase(surface, target, *document, pass);
        });
        // 0: the bands the window uses; the last, two halves, as the base was painted
        // before it moved beside the window.
        for (const int rows : {0, 96, 192, size.height() / 2}) {
            const auto timed = [&](int workerCount) {
                PaintTuning tuning;
                tuning.bandRows = rows;
                tuning.besideWorkers = workerCount;
                const ScopedPaintTuning tuned(tuning);
                return MedianMilliseconds(passes, [&] {
                    PaintSceneBase(image, target, *document, ScreenDpi, ScreenDpi);
                });
            };
            const double oneThread = timed(1);
            const double workers = timed(0);
            std::printf("%4dx%-5d %6d %12.1f %16.1f %8.2f %16.1f %8.2f\n", size.width(),
                        size.height(), rows, onePass, oneThread, oneThread / onePass, workers,
                        workers / onePass);
            std::fflush(stdout);
        }
    }
    DestroyDocument(document);
    return 0;
}
