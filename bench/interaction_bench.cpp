// The interaction yardstick: the program started as a user starts it, then a session on
// its main window under the offscreen platform, timed from each event's delivery to the
// finished frame.
//
//   interaction_bench [--strokes 50,200,1000,5000] [--group 9] [--size 1920x1080]
//                     [--by-symmetry] [--crossings 3] [--far] [--far-only]
//                     [--far-points 2,26] [--far-diagonals 1,10] [--no-million]
//                     [--tail-threads N] [--one-worker]
//                     [--band-rows N] [--worker-nice N] [--view] [--view-only]
//                     [--hard-edged]
//
// Start-up is the program's own RunProgram, from the start of the process to the first
// painted window. For each stroke count, a drawing of that many finished strokes of 20
// points (every colour, both curve kinds, all widths, the guide on) is saved, opened in
// a window of its own at the program's own size (open), given the wanted size (a resize,
// as a user maximises the window; its stalls count with those of the resizes below), and
// the pointer crosses the window from edge to edge as a hand moves a mouse, in steps of
// 12 px, `crossings` times: a left click every 20 moves, a right click at the far edge
// where the last move left the pointer (a click comes where the pointer is, not with a
// jump of its own), an Undo that reopens that stroke, the stroke ended again, and an Undo
// and a Redo of that end. Then, in freehand mode, `crossings` fast strokes drawn across
// the window with the button held ("drag": a move of 24 px with the button held, which
// may place points; "lift": the release that ends the stroke). Then the window
// is resized (smaller, and back) and the guide toggled (off, on). The whole base is painted beside
// the window: open, resize and guide give the first frame after the event, "rest" (resize and
// guide) and "opened" the time until the picture is exact again. A 1 ms timer watches the event
// loop throughout; its longest wait is the longest stall, and "during" names the kind of action in
// which it fell. "faults" is the most pages the process (any of its threads) touched for the first
// time, its minor page faults, in one action of that kind: a new window or a resize gives the
// platform a new backing store, some 2,000 pages at 1080p, and where a fault is slow (virtual
// machines) that, not the drawing, is most of the stall.
//
// --hard-edged paints the old look (Options > Smooth Lines off) throughout.
// --tail-threads caps the threads that share a frame that follows the pen (1: the window's
// alone), to compare in one run. --one-worker paints every whole picture beside the window
// on one worker, to tell the stalls the workers' cores cause from those of the window's own work.
// --band-rows sets the height of the bands a whole picture is painted in (0: the program's).
// --worker-nice sets the nice level of the workers beside the window (Linux; -1: the program's).
// With --view (--view-only: alone), a table of the lattice and the view, per stroke count:
// a handle of the lattice dragged across 240 px in 40 moves (event to finished frame, the
// window showing the last exact picture mapped to the lattice in the hand), then "rest",
// the release to the exact picture; zoom steps with Ctrl and the wheel about the pointer
// and a pan by a middle drag, each event to finished frame; "jump", the first frame of a
// zoom from the exact picture straight to the least zoom the lattice allows (the most
// copies a frame may draw), then from there to the most; and the pen crossing the window
// at each of them, with a stroke under way as in the first table (clicks not timed). Each
// column gives the median, then the slowest; "stall" is the longest wait of the event loop
// in these actions (opening the window and its resize are the first table's), "during"
// the action it fell in ("zoom jump": the jump and the wait for the exact picture).
// With --far, a second table: drawings of a few hundred bytes whose strokes reach across
// the whole format at its smallest tile (zigzags, all ended; one and ten long diagonals,
// the last under way), and a drawing of 1,000,000 points.
#include <sys/resource.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/command_ids.h"
#include "core/document/device_mapping.h"
#include "core/document/drawing_codec.h"
#include "core/document/pen_input.h"
#include "gui/app/dispatcher.h"
#include "gui/app/drawing_widget.h"
#include "gui/app/file_commands.h"
#include "gui/app/main_window.h"
#include "gui/app/startup.h"
#include "gui/platform/message_box.h"
#include "gui/platform/paint_tuning.h"
#include "gui/platform/painter_surface.h"
#include "gui/platform/platform_seams.h"
#include "gui/platform/sound.h"

namespace {

constexpr int PointsPerStroke = 20;
constexpr int StepPixels = 12;
constexpr int ClickEvery = 20;
// A fast hand: about 1,500 px a second, reported 60 times a second.
constexpr int DragStepPixels = 24;
// The drawing-mode buttons, by command id (a tool button's position is its mode).
constexpr CommandId ClickPointsCommand = CmdToolBase + 15;
constexpr CommandId FreehandCommand = CmdToolBase + 16;

struct Options {
    std::vector<int> strokeCounts = {50, 200, 1000, 5000};
    int group = 9;
    QSize size = {1920, 1080};
    bool bySymmetry = false;
    int crossings = 3;
    bool far = false;
    bool farOnly = false;
    bool view = false;                        // the table of lattice handles, zoom and pan too
    bool viewOnly = false;                    // that table alone
    std::vector<int> farPoints = {2, 26};     // points of each far-reaching stroke
    std::vector<int> farDiagonals = {1, 10};  // strokes of each drawing of long diagonals
    bool million = true;                      // the drawing of 1,000,000 points too
    int tailThreads = 0;                      // 0: the program's own choice
    bool oneWorker = false;                   // the whole picture on one worker
    int bandRows = 0;                         // 0: the program's own choice
    int workerNice = -1;                      // below 0: the program's own choice
};

Options ReadOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : "";
        if (arg == "--strokes") {
            options.strokeCounts.clear();
            for (const QString& part : QString(value).split(',', Qt::SkipEmptyParts))
                options.strokeCounts.push_back(part.toInt());
            ++i;
        } else if (arg == "--far-points") {
            options.farPoints.clear();
            for (const QString& part : QString(value).split(',', Qt::SkipEmptyParts))
                options.farPoints.push_back(part.toInt());
            ++i;
        } else if (arg == "--far-diagonals") {
            options.farDiagonals.clear();
            for (const QString& part : QString(value).split(',', Qt::SkipEmptyParts))
                options.farDiagonals.push_back(part.toInt());
            ++i;
        } else if (arg == "--no-million") {
            options.million = false;
        } else if (arg == "--group") {
            options.group = std::atoi(value);
            ++i;
        } else if (arg == "--size") {
            const QStringList parts = QString(value).split('x');
            if (parts.size() == 2) options.size = {parts[0].toInt(), parts[1].toInt()};
            ++i;
        } else if (arg == "--crossings") {
            options.crossings = std::max(1, std::atoi(value));
            ++i;
        } else if (arg == "--tail-threads") {
            options.tailThreads = std::max(0, std::atoi(value));
            ++i;
        } else if (arg == "--band-rows") {
            options.bandRows = std::max(0, std::atoi(value));
            ++i;
        } else if (arg == "--worker-nice") {
            options.workerNice = std::atoi(value);
            ++i;
        } else if (arg == "--one-worker") {
            options.oneWorker = true;
        } else if (arg == "--hard-edged") {
            SetSmoothLines(false);
        } else if (arg == "--by-symmetry") {
            options.bySymmetry = true;
        } else if (arg == "--far") {
            options.far = true;
        } else if (arg == "--far-only") {
            options.far = options.farOnly = true;
        } else if (arg == "--view") {
            options.view = true;
        } else if (arg == "--view-only") {
            options.view = options.viewOnly = true;
        }
    }
    return options;
}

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

// The longest wait between two ticks of a 1 ms timer: how long the event loop was
// kept from running.
class StallWatch {
  public:
    StallWatch() {
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [this] { Tick(); });
        clock.start();
        timer.start();
    }
    void Reset() {
        longest = 0.0;
        last = Now();
    }
    double Longest() {
        Tick();
        return longest;
    }
    // Starts a new window for SinceMark, leaving Longest as it is.
    void Mark() {
        Tick();
        sinceMark = 0.0;
    }
    // The longest wait since the last Mark, the wait under way included.
    double SinceMark() {
        Tick();
        return sinceMark;
    }

  private:
    QTimer timer;
    QElapsedTimer clock;
    double last = 0.0;
    double longest = 0.0;
    double sinceMark = 0.0;
    double Now() const { return static_cast<double>(clock.nsecsElapsed()) / 1e6; }
    void Tick() {
        const double now = Now();
        longest = std::max(longest, now - last);
        sinceMark = std::max(sinceMark, now - last);
        last = now;
    }
};

double Median(std::vector<double> times) {
    if (times.empty()) return NAN;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Runs the event loop until the widget has been painted once more and the loop is idle;
// returns ms from `timer`'s start.
double UntilPainted(PaintCounter& counter, const QElapsedTimer& timer, int before) {
    while (counter.paints == before)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Hands a mouse event straight to the drawing widget, as the window system would.
void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint pixel) {
    const QPointF local(pixel);
    const QPointF global(widget->mapToGlobal(pixel));
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
    QMouseEvent event(type, local, global, button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The same for a drag: `button` stays down from the press to the release.
void SendHeld(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint pixel) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, QPointF(pixel), widget->mapToGlobal(QPointF(pixel)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void Click(QWidget* widget, Qt::MouseButton button, QPoint pixel) {
    SendMouse(widget, QEvent::MouseButtonPress, button, pixel);
    SendMouse(widget, QEvent::MouseButtonRelease, button, pixel);
}

// Times one action on `widget`, event to finished frame.
template <typename Action>
double Timed(QWidget* widget, Action action) {
    PaintCounter counter;
    widget->installEventFilter(&counter);
    QElapsedTimer timer;
    timer.start();
    action();
    const double ms = UntilPainted(counter, timer, 0);
    widget->removeEventFilter(&counter);
    return ms;
}

// Runs the event loop until the window's picture is exact again: the whole base that a
// change started painting beside the window is in. Returns ms from `timer`'s start.
double UntilAtRest(MainWindow* window, const QElapsedTimer& timer) {
    const DrawingWidget* drawing = window->drawingWidget();
    const Document& document = window->document();
    while (
        !drawing->picture().AtRest(PictureTargetOf(*drawing, document, drawing->view()), document))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Times one action that draws the whole base anew: event to the first finished frame
// (into `frame`), and to the exact picture (into `rest`).
template <typename Action>
void TimedToRest(MainWindow* window, Action action, std::vector<double>& frame,
                 std::vector<double>& rest) {
    QWidget* drawing = window->drawingWidget();
    PaintCounter counter;
    drawing->installEventFilter(&counter);
    QElapsedTimer timer;
    timer.start();
    action();
    frame.push_back(UntilPainted(counter, timer, 0));
    drawing->removeEventFilter(&counter);
    rest.push_back(UntilAtRest(window, timer));
}

// Strokes of 20 points over about 16 by 12 cm: every colour, both curve kinds, all four
// widths, through the pen as a user draws them.
void AddStrokes(Document& document, int strokes, int pointsPerStroke, unsigned seed) {
    std::mt19937 random(seed);  // mt19937's sequence is fixed by the standard
    const auto uniform = [&](double low, double high) {
        return low + (high - low) * (static_cast<double>(random()) / 4294967296.0);
    };
    for (int s = 0; s < strokes; ++s) {
        SetColour(document, s % 6);
        SetCurveKind(document, s % 2 == 0 ? CurveKind::Polyline : CurveKind::SmoothCurve);
        SetWidth(document, 10 + (s / 2) % 4);
        PointPair p = {uniform(-1.6, 1.6), uniform(-1.2, 1.2)};
        for (int i = 0; i + 1 < pointsPerStroke; ++i) {
            ApplyPenEvent(p, document, PenVertex);
            p.x += uniform(-0.12, 0.12);
            p.y += uniform(-0.12, 0.12);
        }
        ApplyPenEvent(p, document, PenEndStroke);
    }
}

bool WriteBytes(const QString& path, const std::vector<uint8_t>& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    return file.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

// The drawing of `strokes` strokes in the options' group, guide on, saved to `path`.
qint64 SaveDrawing(const Options& options, int strokes, int pointsPerStroke, const QString& path) {
    Document* document = CreateDocument();
    document->groupIndex = options.group;
    document->showGuide = 1;
    document->colourBySymmetry = options.bySymmetry ? 1 : 0;
    NoteChange(*document);
    AddStrokes(*document, strokes, pointsPerStroke, 20240611u);
    const std::vector<uint8_t> bytes = EncodeDrawing(*document);
    DestroyDocument(document);
    return WriteBytes(path, bytes) ? static_cast<qint64>(bytes.size()) : -1;
}

// A stroke of `points` points zigzagging across the whole reach of the format, at the
// smallest tile a file may have.
qint64 SaveFarReaching(int points, const QString& path) {
    Document* document = CreateDocument();
    document->basis[0] = MinimumTilePeriod;
    document->basis[3] = 2 * MinimumTilePeriod;
    document->inverseBasis[0] = 1.0 / MinimumTilePeriod;
    document->inverseBasis[3] = 1.0 / (2 * MinimumTilePeriod);
    document->showGuide = 1;
    NoteChange(*document);
    const double reach = 1600.0;
    for (int i = 0; i < points; ++i) {
        const double along = points > 1 ? -reach + 2.0 * reach * i / (points - 1) : 0.0;
        ApplyPenEvent({along, i % 2 == 0 ? along : -along * 0.5}, *document,
                      i + 1 < points ? PenVertex : PenEndStroke);
    }
    const std::vector<uint8_t> bytes = EncodeDrawing(*document);
    DestroyDocument(document);
    return WriteBytes(path, bytes) ? static_cast<qint64>(bytes.size()) : -1;
}

// `strokes` long diagonals of two points at the smallest basis a file may have, each as
// long as a point may reach, the last one under way: the stroke under way crosses the
// whole format, so that every frame that draws it whole, or draws its fixed part, is as
// dear as a frame can be in a file of a few hundred bytes.
qint64 SaveDiagonals(int strokes, const QString& path) {
    Document* document = CreateDocument();
    document->basis[0] = MinimumTilePeriod;
    document->basis[3] = 2 * MinimumTilePeriod;
    document->inverseBasis[0] = 1.0 / MinimumTilePeriod;
    document->inverseBasis[3] = 1.0 / (2 * MinimumTilePeriod);
    NoteChange(*document);
    // A point's mapped copies must stay within MaximumLogicalReach: |x| + |y| + 2 drawing
    // units at 3 * MinimumTilePeriod logical units each.
    const double reach = MaximumLogicalReach / (3.0 * MinimumTilePeriod) / 2.0 - 2.0;
    for (int s = 0; s < strokes; ++s) {
        const double bend = reach * s / std::max(strokes, 1) / 4.0;
        ApplyPenEvent({-reach + bend, -reach}, *document, PenVertex);
        ApplyPenEvent({reach, reach - bend}, *document, s + 1 < strokes ? PenEndStroke : PenMove);
    }
    const std::vector<uint8_t> bytes = EncodeDrawing(*document);
    DestroyDocument(document);
    return WriteBytes(path, bytes) ? static_cast<qint64>(bytes.size()) : -1;
}

struct Opened {
    MainWindow* window;
    double firstFrameMs;  // from the open to the first finished frame
    double exactMs;       // from the open to the exact picture at the wanted size
};

void Close(MainWindow* window) {
    window->close();
    QCoreApplication::processEvents();
}

// What one session measured, in ms per action kind.
struct Figures {
    std::map<std::string, std::vector<double>> times;
    double longestStall = 0.0;
    std::map<std::string, double> stallOf;  // the longest stall during each action kind
    std::map<std::string, long> faultsOf;   // the most page faults of one action of each kind
};

// The minor page faults of the process so far: pages touched for the first time.
long MinorFaults() {
    rusage usage{};
    return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_minflt : 0;
}

// Runs `measure`, one action of `kind`, and keeps the longest stall it caused.
template <typename Measure>
void Attributed(StallWatch& stalls, Figures& figures, const char* kind, Measure measure) {
    stalls.Mark();
    const long faultsBefore = MinorFaults();
    measure();
    double& worst = figures.stallOf[kind];
    worst = std::max(worst, stalls.SinceMark());
    long& mostFaults = figures.faultsOf[kind];
    mostFaults = std::max(mostFaults, MinorFaults() - faultsBefore);
}

// Opens `path` in a window of its own, at the program's own size, then gives its drawing
// the wanted size, as a user maximises a window just opened: two actions, each with its
// own stalls. The event loop runs on without pause until each is painted: a sleep here
// would count as the program's stall.
Opened Open(const QString& path, QSize size, StallWatch& stalls, Figures& figures) {
    QElapsedTimer timer;
    timer.start();
    Opened opened{nullptr, NAN, NAN};
    PaintCounter counter;
    Attributed(stalls, figures, "open", [&] {
        opened.window = OpenFileInNewWindow(path);
        if (opened.window == nullptr) return;
        opened.window->drawingWidget()->installEventFilter(&counter);
        opened.firstFrameMs = UntilPainted(counter, timer, 0);
    });
    if (opened.window == nullptr) return opened;
    Attributed(stalls, figures, "resize", [&] {
        DrawingWidget* drawing = opened.window->drawingWidget();
        if (drawing->size() != size) {
            opened.window->resize(opened.window->size() + (size - drawing->size()));
            UntilPainted(counter, timer, counter.paints);
        }
        drawing->removeEventFilter(&counter);
        // The session starts on the exact picture, as a user's does once it has come.
        opened.exactMs = UntilAtRest(opened.window, timer);
    });
    return opened;
}

// "rest": event to the exact picture, for the actions that draw the whole base anew
// (open, resize, guide); the others give the first frame after the event.
// "opened": from the open to the exact picture at the bench's size.
const char* const Kinds[] = {"move", "left",   "right", "undo", "redo", "drag",
                             "lift", "resize", "guide", "rest", "open", "opened"};

void PrintHeader(const char* first) {
    std::printf("%-22s", first);
    for (const char* kind : Kinds)
        std::printf(" %9s", kind);
    std::printf(" %9s %7s  %s\n", "stall", "faults", "during");
}

void PrintRow(const std::string& name, const Figures& figures) {
    std::printf("%-22s", name.c_str());
    for (const char* kind : Kinds) {
        const auto found = figures.times.find(kind);
        if (found == figures.times.end() || found->second.empty()) {
            std::printf(" %9s", "-");
        } else {
            std::printf(" %9.1f", Median(found->second));
        }
    }
    const auto worst =
        std::max_element(figures.stallOf.begin(), figures.stallOf.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    if (worst == figures.stallOf.end()) {
        std::printf(" %9.1f %7s  %s\n", figures.longestStall, "-", "-");
    } else {
        // Attributed records a kind's faults with its stall.
        std::printf(" %9.1f %7ld  %s\n", figures.longestStall, figures.faultsOf.at(worst->first),
                    worst->first.c_str());
    }
    std::fflush(stdout);
}

// `crossings` fast freehand strokes across the drawing, each pressed near one edge,
// moved with the button held along a wave and let go near the other.
void FreehandStrokes(MainWindow* window, int crossings, StallWatch& stalls, Figures& figures) {
    DrawingWidget* drawing = window->drawingWidget();
    Document& document = window->document();
    DispatchCommand(FreehandCommand, *window, document);
    const int width = drawing->width();
    const int height = drawing->height();
    for (int crossing = 0; crossing < crossings; ++crossing) {
        const bool rightward = crossing % 2 == 0;
        const double phase = 1.3 + 0.9 * crossing;
        const auto at = [&](int x) {
            const double t = static_cast<double>(x) / width;
            return QPoint(rightward ? x : width - x,
                          static_cast<int>(height * (0.5 + 0.35 * std::sin(t * 11.0 + phase))));
        };
        QPoint pixel = at(DragStepPixels);
        Attributed(stalls, figures, "left", [&] {
            Timed(drawing,
                  [&] { SendHeld(drawing, QEvent::MouseButtonPress, Qt::LeftButton, pixel); });
        });
        for (int x = 2 * DragStepPixels; x < width - DragStepPixels; x += DragStepPixels) {
            pixel = at(x);
            Attributed(stalls, figures, "drag", [&] {
                figures.times["drag"].push_back(Timed(
                    drawing, [&] { SendHeld(drawing, QEvent::MouseMove, Qt::LeftButton, pixel); }));
            });
        }
        Attributed(stalls, figures, "lift", [&] {
            figures.times["lift"].push_back(Timed(drawing, [&] {
                SendHeld(drawing, QEvent::MouseButtonRelease, Qt::LeftButton, pixel);
            }));
        });
    }
    DispatchCommand(ClickPointsCommand, *window, document);
}

// The pointer crosses the drawing `crossings` times, clicking on its way, ending the
// stroke at the far edge, undoing that end and ending it again; then a resize and a
// guide toggle, each both ways.
void Session(MainWindow* window, int crossings, StallWatch& stalls, Figures& figures) {
    DrawingWidget* drawing = window->drawingWidget();
    Document& document = window->document();
    const int width = drawing->width();
    const int height = drawing->height();
    for (int crossing = 0; crossing < crossings; ++crossing) {
        const bool rightward = crossing % 2 == 0;
        const double phase = 0.7 * crossing;
        int moves = 0;
        QPoint last;
        for (int x = StepPixels; x < width - StepPixels; x += StepPixels) {
            const int px = rightward ? x : width - x;
            const double t = static_cast<double>(x) / width;
            const int py = static_cast<int>(height * (0.5 + 0.3 * std::sin(t * 9.0 + phase)));
            const QPoint pixel(px, py);
            last = pixel;
            Attributed(stalls, figures, "move", [&] {
                figures.times["move"].push_back(Timed(
                    drawing, [&] { SendMouse(drawing, QEvent::MouseMove, Qt::NoButton, pixel); }));
            });
            if (++moves % ClickEvery == 0) {
                Attributed(stalls, figures, "left", [&] {
                    figures.times["left"].push_back(
                        Timed(drawing, [&] { Click(drawing, Qt::LeftButton, pixel); }));
                });
            }
        }
        const auto endStroke = [&] {
            figures.times["right"].push_back(
                Timed(drawing, [&] { Click(drawing, Qt::RightButton, last); }));
        };
        Attributed(stalls, figures, "right", endStroke);
        Attributed(stalls, figures, "undo", [&] {
            figures.times["undo"].push_back(
                Timed(drawing, [&] { DispatchCommand(CmdUndo, *window, document); }));
        });
        Attributed(stalls, figures, "right", endStroke);
        Attributed(stalls, figures, "undo", [&] {
            figures.times["undo"].push_back(
                Timed(drawing, [&] { DispatchCommand(CmdUndo, *window, document); }));
        });
        Attributed(stalls, figures, "redo", [&] {
            figures.times["redo"].push_back(
                Timed(drawing, [&] { DispatchCommand(CmdRedo, *window, document); }));
        });
    }
    FreehandStrokes(window, crossings, stalls, figures);
    const QSize full = window->size();
    for (const QSize size : {full - QSize(100, 60), full}) {
        Attributed(stalls, figures, "resize", [&] {
            TimedToRest(
                window, [&] { window->resize(size); }, figures.times["resize"],
                figures.times["rest"]);
        });
    }
    for (int toggle = 0; toggle < 2; ++toggle) {
        Attributed(stalls, figures, "guide", [&] {
            TimedToRest(
                window, [&] { DispatchCommand(CmdShowGuide, *window, document); },
                figures.times["guide"], figures.times["rest"]);
        });
    }
    figures.longestStall = std::max(figures.longestStall, stalls.Longest());
}

void StrokeTable(const Options& options, const QString& folder, StallWatch& stalls) {
    std::printf("\nms, event to finished frame (median); stall: longest wait of the event loop\n");
    std::printf("widget %dx%d, group %d, colour by symmetry %s, %d crossings, %s lines\n",
                options.size.width(), options.size.height(), options.group,
                options.bySymmetry ? "on" : "off", options.crossings,
                SmoothLines() ? "smooth" : "hard-edged");
    PrintHeader("finished strokes");
    for (const int strokes : options.strokeCounts) {
        const QString path = QDir(folder).filePath(QString("strokes-%1.vsk").arg(strokes));
        if (SaveDrawing(options, strokes, PointsPerStroke, path) < 0) return;
        Figures figures;
        stalls.Reset();
        const Opened opened = Open(path, options.size, stalls, figures);
        MainWindow* window = opened.window;
        if (window == nullptr) return;
        figures.times["open"].push_back(opened.firstFrameMs);
        figures.times["opened"].push_back(opened.exactMs);
        Session(window, options.crossings, stalls, figures);
        PrintRow(std::to_string(strokes), figures);
        Close(window);
    }
}

void SendWheel(QWidget* widget, QPoint at, int angle, Qt::KeyboardModifiers modifiers) {
    QWheelEvent event(QPointF(at), widget->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, angle),
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// Median and slowest of `times`, "-" when there are none.
void PrintSpread(const std::vector<double>& times) {
    if (times.empty()) {
        std::printf(" %13s", "-");
        return;
    }
    std::printf(" %6.1f/%6.1f", Median(times), *std::max_element(times.begin(), times.end()));
}

// The pointer crosses the middle of the drawing with a stroke under way, as in Session: a
// left click after its first move and after every ClickEvery more (not timed), the stroke
// ended with a right click where it leaves, so that each move draws the stroke's tail at
// every copy.
std::vector<double> Crossing(DrawingWidget* drawing) {
    std::vector<double> times;
    const int width = drawing->width();
    const int height = drawing->height();
    QPoint last;
    int moves = 0;
    for (int x = StepPixels; x < width - StepPixels; x += StepPixels) {
        const int y = static_cast<int>(height * (0.5 + 0.3 * std::sin(x * 9.0 / width)));
        last = QPoint(x, y);
        const double ms =
            Timed(drawing, [&] { SendMouse(drawing, QEvent::MouseMove, Qt::NoButton, last); });
        // The first move has no stroke under way yet.
        if (moves > 0) times.push_back(ms);
        if (moves++ % ClickEvery == 0)
            Timed(drawing, [&] { Click(drawing, Qt::LeftButton, last); });
    }
    Timed(drawing, [&] { Click(drawing, Qt::RightButton, last); });
    return times;
}

void ViewTable(const Options& options, const QString& folder, StallWatch& stalls) {
    std::printf("\nlattice and view: ms, event to finished frame, median/slowest\n");
    std::printf("widget %dx%d, group %d, guide on\n", options.size.width(), options.size.height(),
                options.group);
    std::printf("%-10s %13s %9s %13s %13s %13s %13s %13s %9s  %s\n", "strokes", "handle", "rest",
                "zoom", "pan", "jump", "move least", "move most", "stall", "during");
    for (const int strokes : options.strokeCounts) {
        const QString path = QDir(folder).filePath(QString("view-%1.vsk").arg(strokes));
        if (SaveDrawing(options, strokes, PointsPerStroke, path) < 0) return;
        Figures figures;
        stalls.Reset();
        const Opened opened = Open(path, options.size, stalls, figures);
        MainWindow* window = opened.window;
        if (window == nullptr) return;
        DrawingWidget* drawing = window->drawingWidget();
        Document& document = window->document();
        std::vector<double> handle, rest, zoom, pan, jump, least, most;

        // The first handle, at the end of the first period, dragged outward and back.
        const DeviceMapping mapping =
            ViewMapping({0, 0, drawing->width(), drawing->height()}, drawing->logicalDpiX(),
                        drawing->logicalDpiY(), drawing->view());
        const PointPair dot = LogicalToDevice(mapping, {document.basis[0], 0});
        QPoint at(static_cast<int>(std::lround(dot.x)), static_cast<int>(std::lround(dot.y)));
        // The stalls of opening the window and giving it its size are the first table's.
        figures.stallOf.clear();
        stalls.Reset();
        Attributed(stalls, figures, "handle", [&] {
            SendHeld(drawing, QEvent::MouseButtonPress, Qt::LeftButton, at);
            for (int step = 0; step < 40; ++step) {
                // Out by 180 px, then back by 60: the lattice at the release is a new one.
                at += QPoint(step < 30 ? 6 : -6, 0);
                handle.push_back(Timed(
                    drawing, [&] { SendHeld(drawing, QEvent::MouseMove, Qt::LeftButton, at); }));
            }
        });
        Attributed(stalls, figures, "rest", [&] {
            QElapsedTimer released;
            released.start();
            SendHeld(drawing, QEvent::MouseButtonRelease, Qt::LeftButton, at);
            rest.push_back(UntilAtRest(window, released));
        });

        const QPoint pointer(drawing->width() * 2 / 3, drawing->height() / 3);
        Attributed(stalls, figures, "zoom", [&] {
            for (int step = 0; step < 8; ++step) {
                zoom.push_back(Timed(drawing, [&] {
                    SendWheel(drawing, pointer, step % 2 == 0 ? 120 : -120, Qt::ControlModifier);
                }));
            }
        });
        QPoint from(drawing->width() / 2, drawing->height() / 2);
        Attributed(stalls, figures, "pan", [&] {
            SendHeld(drawing, QEvent::MouseButtonPress, Qt::MiddleButton, from);
            for (int step = 0; step < 40; ++step) {
                from += QPoint(step < 20 ? 12 : -12, step % 3 - 1);
                pan.push_back(Timed(drawing, [&] {
                    SendHeld(drawing, QEvent::MouseMove, Qt::MiddleButton, from);
                }));
            }
            SendHeld(drawing, QEvent::MouseButtonRelease, Qt::MiddleButton, from);
        });

        // The pen at the least zoom (the most copies a frame may draw) and at the most.
        // Each begins from the exact picture: the jump's first frame follows it from the
        // other end of the zoom.
        for (const int steps : {-40, 80}) {
            Attributed(stalls, figures, "zoom jump", [&] {
                QElapsedTimer timer;
                timer.start();
                UntilAtRest(window, timer);
                jump.push_back(Timed(drawing, [&] {
                    drawing->zoomBy(steps, QPoint(drawing->width() / 2, drawing->height() / 2));
                }));
                UntilAtRest(window, timer);
            });
            Attributed(stalls, figures, steps < 0 ? "move least" : "move most",
                       [&] { (steps < 0 ? least : most) = Crossing(drawing); });
        }
        drawing->showTrueScale();
        figures.longestStall = stalls.Longest();
        const auto worst =
            std::max_element(figures.stallOf.begin(), figures.stallOf.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; });
        std::printf("%-10d", strokes);
        PrintSpread(handle);
        std::printf(" %9.1f", Median(rest));
        PrintSpread(zoom);
        PrintSpread(pan);
        PrintSpread(jump);
        PrintSpread(least);
        PrintSpread(most);
        std::printf(" %9.1f  %s\n", figures.longestStall,
                    worst == figures.stallOf.end() ? "-" : worst->first.c_str());
        std::fflush(stdout);
        Close(window);
    }
}

void FarTable(const Options& options, const QString& folder, StallWatch& stalls) {
    std::printf("\nfar-reaching and huge drawings, widget %dx%d\n", options.size.width(),
                options.size.height());
    PrintHeader("drawing");
    struct Far {
        std::string name;
        QString file;
        qint64 bytes;
    };
    std::vector<Far> drawings;
    for (const int points : options.farPoints) {
        const QString path = QDir(folder).filePath(QString("far-%1.vsk").arg(points));
        drawings.push_back({"", path, SaveFarReaching(points, path)});
        drawings.back().name = std::to_string(drawings.back().bytes) + " B, far";
    }
    for (const int strokes : options.farDiagonals) {
        const QString path = QDir(folder).filePath(QString("diagonals-%1.vsk").arg(strokes));
        drawings.push_back({"", path, SaveDiagonals(strokes, path)});
        drawings.back().name =
            std::to_string(drawings.back().bytes) + " B, diagonal" + (strokes > 1 ? "s" : "");
    }
    if (options.million) {
        const QString path = QDir(folder).filePath("million.vsk");
        const qint64 bytes = SaveDrawing(options, 20000, 50, path);
        drawings.push_back({std::to_string(bytes / 1000000) + " MB, 1M points", path, bytes});
    }
    for (const Far& far : drawings) {
        if (far.bytes < 0) return;
        Figures figures;
        stalls.Reset();
        const Opened opened = Open(far.file, options.size, stalls, figures);
        MainWindow* window = opened.window;
        if (window == nullptr) return;
        figures.times["open"].push_back(opened.firstFrameMs);
        figures.times["opened"].push_back(opened.exactMs);
        Session(window, 1, stalls, figures);
        PrintRow(far.name, figures);
        Close(window);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const Options options = ReadOptions(argc, argv);
    PaintTuning tuning;
    tuning.frameThreads = options.tailThreads;
    if (options.oneWorker) tuning.besideWorkers = 1;
    tuning.bandRows = options.bandRows;
    if (options.workerNice >= 0) tuning.besideNice = options.workerNice;
    const ScopedPaintTuning tuned(tuning);
    // Recovery copies go to a folder of this run's own: copies left by another run must
    // not stop the start-up with the offer to restore them, nor this run's stay behind.
    const QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    int argumentCount = 1;
    QApplication application(argumentCount, argv);
    Q_INIT_RESOURCE(resources);
    PlatformSeams silent = CurrentSeams();
    silent.playSound = [](SoundId) { return true; };
    // A window closed with its session's strokes unsaved asks whether to save them: they
    // are let go, rather than the run waiting for an answer.
    silent.showMessageBox = [](const QString&, const QString&, unsigned) { return MessageBoxNo; };
    InstallSeams(std::move(silent));

    // The session runs once the program's own start-up has shown its first window,
    // which it paints before it returns to the event loop.
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&poll, &options] {
        if (MainWindows().isEmpty()) return;
        poll.stop();
        std::printf("start-up: process start to first painted window %.1f ms\n",
                    MillisecondsSinceProcessStart());
        std::fflush(stdout);
        QTemporaryDir folder;
        StallWatch stalls;
        if (!options.farOnly && !options.viewOnly) StrokeTable(options, folder.path(), stalls);
        if (options.view) ViewTable(options, folder.path(), stalls);
        if (options.far) FarTable(options, folder.path(), stalls);
        for (MainWindow* window : MainWindows())
            Close(window);
    });
    poll.start();
    return RunProgram({QStringLiteral("vesk")});
}
