// Autosave of a large drawing: how long the event loop of a real main window stalls
// while the recovery copy of a drawing of a million points is written.
//
//   recovery_bench [points]   (default 1000000 points in strokes of 50)
//
// A timer ticks every millisecond; the longest gap between two ticks is the longest
// stall. It is measured once with the window idle and once from the moment the copy
// is due (as the quiet timer starts it) until it is complete on disk.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

#include "core/document/drawing_codec.h"
#include "core/document/pen_input.h"
#include "gui/app/button_tables.h"
#include "gui/app/main_window.h"
#include "gui/app/recovery_copies.h"
#include "gui/app/startup.h"
#include "gui/localisation/language_module.h"
#include "gui/platform/message_box.h"
#include "gui/platform/platform_seams.h"

namespace {

constexpr int TickMilliseconds = 1;
constexpr int IdleMilliseconds = 500;

struct Stalls {
    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longest = 0;
    void Reset() {
        lastTick = clock.elapsed();
        longest = 0;
    }
    void Tick() {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - lastTick);
        lastTick = now;
    }
};

// Runs the event loop until `done` holds.
void RunUntil(const std::function<bool()>& done) {
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, TickMilliseconds);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int argumentCount = 1;
    QApplication application(argumentCount, argv);
    Q_INIT_RESOURCE(resources);
    const long points = argc > 1 ? std::atol(argv[1]) : 1000000;
    if (points < 1) {
        std::fprintf(stderr, "usage: %s [points]\n", argv[0]);
        return 2;
    }
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());

    LoadLanguage(LanguageIdOf(EnglishLanguage));
    BuildButtonTables();
    InitialiseToolkit();
    EnableRecoveryCopies();
    MainWindow* window = NewMainWindow();
    // Hidden: a picture of a million points takes far longer to paint than to save, and
    // the stall measured here is the copy's alone.
    window->hide();
    Document& document = window->document();
    for (long i = 0; i < points; ++i) {
        const PointPair p = {static_cast<double>(i % 97) * 0.01,
                             static_cast<double>(i % 89) * 0.01};
        ApplyPenEvent(p, document, i % 50 == 49 ? PenEndStroke : PenVertex);
    }
    auto* keeper = window->findChild<RecoveryCopy*>();
    const qint64 expectedSize = static_cast<qint64>(EncodeDrawing(document).size());

    Stalls stalls;
    stalls.clock.start();
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { stalls.Tick(); });
    ticker.start(TickMilliseconds);

    QElapsedTimer idle;
    idle.start();
    stalls.Reset();
    RunUntil([&] { return idle.elapsed() >= IdleMilliseconds; });
    const qint64 idleStall = stalls.longest;

    const auto copyComplete = [&] {
        return !keeper->id().isEmpty() && QFileInfo(RecoveryFolder() + QLatin1Char('/') +
                                                    keeper->id() + QStringLiteral(".vsk"))
                                                  .size() == expectedSize;
    };
    QElapsedTimer writing;
    stalls.Reset();
    writing.start();
    QTimer::singleShot(0, [&] { keeper->updateInSlices(); });
    RunUntil(copyComplete);
    const qint64 total = writing.elapsed();
    // A few more ticks, so that a stall at the very end is counted too.
    QElapsedTimer after;
    after.start();
    RunUntil([&] { return after.elapsed() >= 50; });

    std::printf(
        "%ld points, %lld bytes: copy complete after %lld ms; longest event-loop stall "
        "%lld ms while writing (%lld ms idle)\n",
        points, static_cast<long long>(expectedSize), static_cast<long long>(total),
        static_cast<long long>(stalls.longest), static_cast<long long>(idleStall));
    // The drawing is the bench's own: closing its window discards it without asking.
    PlatformSeams discarding = CurrentSeams();
    discarding.showMessageBox = [](const QString&, const QString&, unsigned) {
        return MessageBoxNo;
    };
    InstallSeams(std::move(discarding));
    window->close();
    QCoreApplication::processEvents();
    return 0;
}
