// The whole program in a child process: start-up, message loop, the end when the last
// window goes, the exit code and the fatal reports.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QString>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

#include "core/command_ids.h"
#include "core/internal_check.h"
#include "core/memory_balance.h"
#include "gui/app/dispatcher.h"
#include "gui/app/main_window.h"
#include "gui/app/startup.h"
#include "gui/platform/message_box.h"
#include "gui/platform/platform_seams.h"

namespace {

// Boxes are written to standard error, where the death tests look for them. Only ever
// in a death test's child, which ends with the test: nothing needs putting back.
void PrintBoxes() {
    PlatformSeams printing = CurrentSeams();
    printing.showMessageBox = [](const QString& title, const QString&, unsigned type) {
        std::fprintf(stderr, "[box %s type %#x]\n", qPrintable(title), type);
        return MessageBoxOk;
    };
    InstallSeams(std::move(printing));
}

// Runs the program; `act` runs once the message loop has started. Exits with the
// program's result, or 3 when windows or counted blocks are left over.
[[noreturn]] void RunProgramAndExit(void (*act)()) {
    PrintBoxes();
    QTimer::singleShot(0, act);
    const int result = RunProgram();
    std::exit(windowCount == 0 && MemoryBalance == 0 ? result : 3);
}

void Command(CommandId id) {
    MainWindow* window = MainWindows().first();
    DispatchCommand(id, *window, window->document());
}

// How long the running program may take to get where a test waits for it.
constexpr std::chrono::seconds ProgramWaitLimit{10};

// Runs `then` in the program's message loop as soon as `condition` holds there; ends
// the program with code 5 when it does not hold within the limit.
void WhenTrue(std::function<bool()> condition, std::function<void()> then) {
    auto* poll = new QTimer();
    const QDeadlineTimer deadline(ProgramWaitLimit);
    QObject::connect(poll, &QTimer::timeout, [=] {
        if (condition()) {
            poll->stop();
            poll->deleteLater();
            then();
        } else if (deadline.hasExpired()) {
            std::_Exit(5);
        }
    });
    poll->start(5);
}

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

}  // namespace

TEST_F(ProgramTest, ExitWithThreeWindowsClosesThemAllAndEndsWithZero) {
    EXPECT_EXIT(RunProgramAndExit([] {
                    Command(CmdNew);
                    Command(CmdNew);
                    if (windowCount != 3) std::_Exit(4);
                    Command(CmdExit);
                }),
                ::testing::ExitedWithCode(0), "");
}

TEST_F(ProgramTest, ClosingTheOnlyWindowEndsTheProgram) {
    EXPECT_EXIT(RunProgramAndExit([] {
                    QTimer::singleShot(0, [] {
                        // Drawn on before it goes: the strokes are freed with it.
                        Command(CmdToolBase + 3);
                        Command(CmdClose);
                    });
                }),
                ::testing::ExitedWithCode(0), "");
}

TEST_F(ProgramTest, ClosingOneOfTwoWindowsKeepsTheProgramRunning) {
    EXPECT_EXIT(RunProgramAndExit([] {
                    Command(CmdNew);
                    Command(CmdClose);
                    // The closed window goes at a later pass of the loop; the program
                    // runs on with the other.
                    WhenTrue([] { return windowCount == 1; }, [] { Command(CmdClose); });
                }),
                ::testing::ExitedWithCode(0), "");
}

TEST_F(ProgramTest, LeftOverBlocksAreReportedAndTheExitCodeStaysZero) {
    EXPECT_EXIT(
        {
            PrintBoxes();
            QTimer::singleShot(0, [] {
                ++MemoryBalance;  // a block the program forgot to free
                Command(CmdClose);
            });
            std::exit(RunProgram());
        },
        ::testing::ExitedWithCode(0), "\\[box Memory Leak type 0x2010\\]");
}

TEST_F(ProgramTest, AFailedInternalCheckShowsTheBoxAndEndsWithOne) {
    EXPECT_EXIT(
        {
            PrintBoxes();
            InstallFatalReports();
            InternalCheck(false);
        },
        ::testing::ExitedWithCode(1), "\\[box Internal Error type 0x2000\\]");
}
