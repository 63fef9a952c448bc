// The interaction yardstick: a recorded session replayed on a real main window whose
// drawing widget is 1920 by 1080 at 96 dpi under the offscreen platform.
//
//   interaction_bench [before-samples] [full-passes]
//
// First the start-up: from the start of the process to the first painted main window,
// through the program's own start-up steps. Then the heavy drawing (200 finished
// strokes of 20 points, both curve kinds, all widths, group 9, guide on), and 500 mouse
// moves with 20 left clicks on a new stroke. Each event is timed from its delivery to
// the finished frame. "after" times every event with fast painting; "before" replays
// the same session but times only every n-th event, with fast painting switched off for
// it (a straightforward frame takes seconds). The full pass is a repaint of the whole
// window with nothing kept; with fast painting it is timed with the kept base painted on
// two threads and on one.
#include <unistd.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/heavy_drawing.h"
#include "gui/app/button_tables.h"
#include "gui/app/drawing_widget.h"
#include "gui/app/main_window.h"
#include "gui/app/startup.h"
#include "gui/localisation/language_module.h"
#include "gui/output/scene_picture.h"
#include "gui/platform/painter_surface.h"
#include "gui/platform/platform_seams.h"
#include "gui/platform/sound.h"

namespace {

constexpr int MoveCount = 500;
constexpr int ClickCount = 20;

// Milliseconds since the process started, from its start time in /proc.
double MillisecondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return -1.0;
    std::vector<std::string> fields;
    std::size_t at = close + 2;
    while (at < text.size()) {
        const std::size_t space = text.find(' ', at);
        fields.push_back(text.substr(at, space - at));
        if (space == std::string::npos) break;
        at = space + 1;
    }
    if (fields.size() < 20) return -1.0;
    const double startTicks = std::atof(fields[19].c_str());  // field 22: starttime
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double ticksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
    return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 -
            startTicks / ticksPerSecond) *
           1000.0;
}

// Counts the paints of one widget.
class PaintCounter final : public QObject {
  public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

struct Stats {
    double median;
    double p95;
    std::size_t count;
};

Stats Summarise(std::vector<double> times) {
    if (times.empty()) return {0.0, 0.0, 0};
    std::sort(times.begin(), times.end());
    const std::size_t p95 = std::min(times.size() - 1, (times.size() * 95 + 99) / 100 - 1);
    return {times[times.size() / 2], times[p95], times.size()};
}

void Print(const char* what, const Stats& stats) {
    std::printf("%-38s %10.2f %10.2f %8zu\n", what, stats.median, stats.p95, stats.count);
    std::fflush(stdout);
}

// Runs the event loop until the widget has been painted once more; returns ms from
// `timer`'s start.
double UntilPainted(PaintCounter& counter, const QElapsedTimer& timer) {
    const int before = counter.paints;
    while (counter.paints == before)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The recorded session: a path over the window, a left click after every 25th move.
struct Step {
    QPoint pixel;
    bool click;
};
std::vector<Step> Session(QSize size) {
    std::vector<Step> steps;
    for (int i = 0; i < MoveCount; ++i) {
        const double t = i / static_cast<double>(MoveCount);
        const int x = static_cast<int>(size.width() * (0.2 + 0.6 * t));
        const int y = static_cast<int>(size.height() * (0.5 + 0.3 * std::sin(t * 12.0)));
        steps.push_back({QPoint(x, y), false});
        if ((i + 1) % (MoveCount / ClickCount) == 0) steps.push_back({QPoint(x, y), true});
    }
    return steps;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const double processStartToMain = MillisecondsSinceProcessStart();
    int argumentCount = 1;
    QApplication application(argumentCount, argv);
    Q_INIT_RESOURCE(resources);
    const int beforeSamples = argc > 1 ? std::max(1, std::atoi(argv[1])) : 8;
    const int fullPasses = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;

    // The program's start-up steps, as RunProgram takes them, to the first paint.
    PlatformSeams silent = CurrentSeams();
    silent.playSound = [](SoundId) { return true; };
    InstallSeams(std::move(silent));
    LoadLanguage(LanguageIdOf(EnglishLanguage));
    BuildButtonTables();
    InitialiseToolkit();
    MainWindow* window = CreateMainWindow();
    PaintCounter counter;
    window->drawingWidget()->installEventFilter(&counter);
    QElapsedTimer sinceWindow;
    sinceWindow.start();
    while (counter.paints == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    const double startUp = MillisecondsSinceProcessStart();
    std::printf("start-up: process start to main %.1f ms, to first painted window %.1f ms\n",
                processStartToMain, startUp);

    DrawingWidget* drawing = window->drawingWidget();
    const QSize wanted(1920, 1080);
    window->resize(window->size() + (wanted - drawing->size()));
    QTest::qWait(10);
    Document& document = window->document();
    bench::AddHeavyDrawing(document);
    std::printf("drawing widget %dx%d at %d dpi, %d finished strokes of %d points\n",
                drawing->width(), drawing->height(), drawing->logicalDpiX(),
                CountStrokes(document) - 1, bench::PointsPerStroke);
    std::printf("%-38s %10s %10s %8s\n", "ms from event to finished frame", "median", "p95",
                "events");

    const std::vector<Step> steps = Session(drawing->size());
    const std::size_t sampleEvery = std::max<std::size_t>(1, steps.size() / beforeSamples);
    for (const bool fast : {true, false}) {
        // The same session each time, on the same drawing: undo the new stroke's points.
        SetFastPainting(true);
        drawing->repaint();
        std::vector<double> moves;
        std::vector<double> clicks;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const bool timed = fast || i % sampleEvery == sampleEvery / 2;
            SetFastPainting(fast || !timed);
            QElapsedTimer timer;
            timer.start();
            if (steps[i].click) {
                QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, steps[i].pixel);
            } else {
                QTest::mouseMove(drawing, steps[i].pixel);
            }
            const double ms = UntilPainted(counter, timer);
            if (timed) (steps[i].click ? clicks : moves).push_back(ms);
        }
        SetFastPainting(true);
        Print(fast ? "after: mouse move" : "before: mouse move", Summarise(moves));
        Print(fast ? "after: left click" : "before: left click", Summarise(clicks));
        // Back to the drawing without the new stroke.
        while (CountPoints(*LastStroke(document)) > 1)
            Undo(document);

        // With fast painting, the full pass once with the base on two threads and once
        // on one, alternating so both meet the same load on the machine.
        std::vector<double> passes;
        std::vector<double> oneThreadPasses;
        SetFastPainting(fast);
        for (int pass = 0; pass < (fast ? 6 * fullPasses : fullPasses); ++pass) {
            const bool oneThread = fast && pass % 2 == 1;
            SetTwoThreadBase(!oneThread);
            drawing->picture().Drop();
            QElapsedTimer timer;
            timer.start();
            drawing->repaint();
            (oneThread ? oneThreadPasses : passes)
                .push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
        SetTwoThreadBase(true);
        SetFastPainting(true);
        if (fast) Print("after, base on one thread: full pass", Summarise(oneThreadPasses));
        Print(fast ? "after: full pass" : "before: full pass", Summarise(passes));
    }
    window->close();
    QCoreApplication::processEvents();
    return 0;
}
