// The Copy command on the heavy drawing in a 1920 x 1080 drawing widget: its vector
// picture as it was made (the pass through a QPainter on QSvgGenerator) and as it is
// (written by the SVG surface), its bitmap drawn whole and taken from the kept picture,
// and the whole command with the bitmap drawn whole and as it is, back to back in one run.
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "bench/heavy_drawing.h"
#include "core/command_ids.h"
#include "core/render/scene.h"
#include "gui/app/button_tables.h"
#include "gui/app/dispatcher.h"
#include "gui/app/drawing_widget.h"
#include "gui/app/main_window.h"
#include "gui/app/startup.h"
#include "gui/localisation/language_module.h"
#include "gui/output/clipboard.h"
#include "gui/output/picture.h"
#include "gui/output/scene_picture.h"
#include "gui/platform/message_box.h"
#include "gui/platform/painter_surface.h"
#include "gui/platform/platform_seams.h"

namespace {

constexpr int DrawingWidth = 1920;
constexpr int DrawingHeight = 1080;

// The fastest of `runs` calls of `action`, in ms, so that other load on the machine
// counts as little as it can.
double FastestMs(int runs, const std::function<void()>& action) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        action();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        QCoreApplication::processEvents();  // the flash's overlay and timer
    }
    return *std::min_element(times.begin(), times.end());
}

// The vector picture as it was made: the pass through a QPainter on QSvgGenerator.
QByteArray GeneratorSvg(const Document& document, QSize client, double dpiX, double dpiY) {
    const PictureFrame frame = PictureFrameOf(client.width(), client.height(), dpiX, dpiY);
    QBuffer buffer;
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setResolution(2540);  // a unit of its size is 0.01 mm
    generator.setSize(QSize(frame.right, frame.bottom));
    generator.setViewBox(QRect(QPoint(0, 0), client));
    QPainter painter(&generator);
    {
        PainterSurface surface(painter, dpiX, dpiY);
        RenderPass pass{};
        RenderScene(surface, {0, 0, client.width(), client.height()}, document, pass);
    }
    painter.end();
    return buffer.data();
}

void Row(const char* name, double ms) {
    std::printf("%-44s %9.1f ms\n", name, ms);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int argumentCount = 1;
    QApplication application(argumentCount, argv);
    Q_INIT_RESOURCE(resources);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    if (runs < 1) {
        std::fprintf(stderr, "usage: %s [runs]\n", argv[0]);
        return 2;
    }
    LoadLanguage(LanguageIdOf(EnglishLanguage));
    BuildButtonTables();
    InitialiseToolkit();
    MainWindow* window = NewMainWindow();
    DrawingWidget* drawing = window->drawingWidget();
    window->resize(window->size() + (QSize(DrawingWidth, DrawingHeight) - drawing->size()));
    Document& document = window->document();
    bench::AddHeavyDrawing(document);
    drawing->repaint();  // the kept picture, as the window shows it at rest
    QCoreApplication::processEvents();
    std::printf("drawing widget %dx%d at %d x %d dpi, ratio %.2f; fastest of %d\n",
                drawing->width(), drawing->height(), drawing->logicalDpiX(), drawing->logicalDpiY(),
                drawing->devicePixelRatioF(), runs);

    const QSize client = drawing->size();
    const double dpiX = drawing->logicalDpiX();
    const double dpiY = drawing->logicalDpiY();
    qsizetype svgBytes = 0;
    Row("vector picture, through QSvgGenerator (was)",
        FastestMs(runs, [&] { svgBytes = GeneratorSvg(document, client, dpiX, dpiY).size(); }));
    std::printf("  SVG size %.1f MB\n", static_cast<double>(svgBytes) / 1e6);
    Row("vector picture, SVG surface (is)",
        FastestMs(runs, [&] { svgBytes = CreatePictureSvg(document, client, dpiX, dpiY).size(); }));
    std::printf("  SVG size %.1f MB\n", static_cast<double>(svgBytes) / 1e6);
    Row("bitmap, whole pass",
        FastestMs(runs, [&] { RenderPictureBitmap(document, client, dpiX, dpiY); }));
    const PictureTarget target = PictureTargetOf(*drawing, document);
    bool kept = false;
    Row("bitmap, from the kept picture", FastestMs(runs, [&] {
            kept = !drawing->picture().WholePicture(target, document).isNull();
        }));
    if (!kept) std::printf("  (the kept picture was not current: a null image)\n");
    Row("Copy with the bitmap drawn whole",
        FastestMs(runs, [&] { CopyPicture(drawing, document); }));
    Row("Copy now (the command)",
        FastestMs(runs, [&] { DispatchCommand(CmdCopy, *window, document); }));
    // Closed with its drawing unsaved, the window would ask whether to save it.
    PlatformSeams discarding = CurrentSeams();
    discarding.showMessageBox = [](const QString&, const QString&, unsigned) {
        return MessageBoxNo;
    };
    InstallSeams(std::move(discarding));
    window->close();
    QCoreApplication::processEvents();
    return 0;
}
