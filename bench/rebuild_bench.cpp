// The whole base painted in bands: what the bands cost against one straight pass, on
// one thread and on the workers, for several band heights (rows 0: the window's own
// choice), at two window sizes.
//
//   rebuild_bench [passes] [--export-only]   (default 3 timed passes per measurement;
//                                            the export's table alone)
//
// "one pass" is the base in one pass by one painter, the reference; "bands, 1 thread"
// paints the same bands one after another, so its ratio to the reference is the work
// the bands repeat; "bands, workers" is the rebuild as the window runs it (as many
// workers as the machine has cores, two at least), its ratio the wall-clock gain. Last,
// the PNG export of a 1920x1080 view, on its background and clear, and of a repeat tile
// 1920 pixels wide in both looks.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/heavy_drawing.h"
#include "bench/median_time.h"
#include "core/render/repeat_tile.h"
#include "core/render/scene_layers.h"
#include "gui/output/band_workers.h"
#include "gui/output/picture_export.h"
#include "gui/platform/paint_tuning.h"
#include "gui/platform/painter_surface.h"

namespace {

using bench::MedianMilliseconds;

constexpr double ScreenDpi = 96.0;

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    int passes = 3;
    bool exportOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--export-only") == 0) {
            exportOnly = true;
        } else {
            passes = std::max(1, std::atoi(argv[i]));
        }
    }
    Document* document = CreateDocument();
    bench::AddHeavyDrawing(*document);
    std::printf("%d strokes of %d points, group %d, guide on, %.0f dpi, median of %d passes\n",
                bench::StrokeCount, bench::PointsPerStroke, document->groupIndex, ScreenDpi,
                passes);
    if (!exportOnly)
        std::printf("%-10s %6s %12s %16s %8s %16s %8s\n", "size", "rows", "one pass ms",
                    "bands 1 thread", "ratio", "bands workers", "ratio");
    for (const QSize size : {QSize(1920, 1080), QSize(3840, 2160)}) {
        if (exportOnly) break;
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
    // File > Export of a 1920x1080 view as PNG, on its background and clear: the picture
    // (in bands on the workers, the last stroke over them) and its encoding.
    const PictureView view{QSize(1920, 1080), ScreenDpi, ScreenDpi};
    std::printf("\nPNG export of the %dx%d view %20s %12s\n", view.client.width(),
                view.client.height(), "picture ms", "encode ms");
    for (const bool clear : {false, true}) {
        QImage picture;
        const double paint = MedianMilliseconds(passes, [&] {
            picture = RenderViewImage(*document, view, view.client.width(), clear);
        });
        const double encode = MedianMilliseconds(passes, [&] { (void)EncodePng(picture); });
        std::printf("%-38s %12.1f %12.1f\n", clear ? "clear background" : "on the background",
                    paint, encode);
        std::fflush(stdout);
    }
    // File > Export Repeat Tile as PNG, 1920 pixels wide.
    RepeatTile tile{};
    if (FindRepeatTile(*document, tile) == RepeatTileResult::Made) {
        constexpr int TileWidth = 1920;
        const TileRaster raster = TileRasterOf(tile, TileWidth);
        std::printf("repeat tile %dx%d, both looks\n", raster.size.width(), raster.size.height());
        for (const bool smooth : {true, false}) {
            SetSmoothLines(smooth);
            for (const bool clear : {false, true}) {
                const double paint = MedianMilliseconds(
                    passes, [&] { (void)RenderTileImage(*document, tile, TileWidth, clear); });
                std::printf("%-38s %12.1f\n",
                            smooth
                                ? (clear ? "smooth, clear" : "smooth, on the background")
                                : (clear ? "hard-edged, clear" : "hard-edged, on the background"),
                            paint);
                std::fflush(stdout);
            }
        }
        SetSmoothLines(true);
    }
    DestroyDocument(document);
    return 0;
}
