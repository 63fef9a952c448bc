// The whole program in a child process: start-up, message loop, the end when the last
// window goes, the exit code and the fatal reports.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

#include "core/command_ids.h"
#include "core/document/drawing_codec.h"
#include "core/document/pen_input.h"
#include "core/internal_check.h"
#include "core/memory_balance.h"
#include "core/text_ids.h"
#include "gui/app/dispatcher.h"
#include "gui/app/main_window.h"
#include "gui/app/startup.h"
#include "gui/localisation/language_module.h"
#include "gui/platform/message_box.h"
#include "gui/platform/platform_seams.h"
#include "gui/platform/qt_text.h"
#include "support/drawing_builder.h"
#include "support/gui_language_folder.h"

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
[[noreturn]] void RunProgramAndExit(void (*act)(),
                                    const QStringList& arguments = {QStringLiteral("vesk")}) {
    PrintBoxes();
    QTimer::singleShot(0, act);
    const int result = RunProgram(arguments);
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

// Ends the program with code 4 and says why, unless `holds`.
void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "failed: %s\n", what);
    std::fflush(stderr);
    std::_Exit(4);
}

// The titles of the boxes shown, in order; filled in a death test's child only.
QStringList& BoxTitles() {
    static QStringList titles;
    return titles;
}

// The questions about unsaved changes asked there; each is answered Discard.
int& QuestionCount() {
    static int count = 0;
    return count;
}

// Drawing files in a folder of their own, made again in each death test's child:
// two drawings, a damaged one and a drawing named like an option.
class StartFiles : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        Folder() = folder.path();
        DocumentPtr drawing = MakeDocument();
        DrawStroke(*drawing, {{0.1, 0.2}, {0.3, 0.4}});
        const std::vector<uint8_t> encoded = EncodeDrawing(*drawing);
        const QByteArray bytes(reinterpret_cast<const char*>(encoded.data()),
                               static_cast<qsizetype>(encoded.size()));
        for (const char* name : {"first.vsk", "second.vsk", "--help"})
            Write(QLatin1String(name), bytes);
        Write(QStringLiteral("damaged.vsk"), bytes.left(bytes.size() / 2));
    }

    void Write(const QString& name, const QByteArray& bytes) {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    static QString& Folder() {
        static QString path;
        return path;
    }
    static QString Path(const QString& name) { return Folder() + QLatin1Char('/') + name; }
    static QString Path(const char* name) { return Path(QLatin1String(name)); }

    // Records the boxes, then runs the program with `files` as its arguments.
    [[noreturn]] static void RunWithFiles(void (*act)(), const QStringList& files) {
        PlatformSeams recording = CurrentSeams();
        recording.showMessageBox = [](const QString& title, const QString&, unsigned type) {
            if ((type & MessageBoxButtonsMask) == MessageBoxYesNoCancel) {
                ++QuestionCount();
                return MessageBoxNo;
            }
            BoxTitles() << title;
            return MessageBoxOk;
        };
        InstallSeams(std::move(recording));
        QTimer::singleShot(0, act);
        const int result = RunProgram(QStringList{QStringLiteral("vesk")} + files);
        std::exit(windowCount == 0 && MemoryBalance == 0 ? result : 3);
    }

    // The windows left, by their titles and file names, in creation order.
    static void RequireWindows(const QStringList& names) {
        const QList<MainWindow*> windows = MainWindows();
        Require(windows.size() == names.size(), "window count");
        for (qsizetype i = 0; i < names.size(); ++i) {
            const Document& document = windows[i]->document();
            Require(windows[i]->windowHandle()->title() == names[i], "window title");
            Require(ToQString(document.fileName) == Path(names[i]), "absolute file name");
            Require(!IsFreshDrawing(document), "drawing loaded");
        }
    }

    static QByteArray ReadAll(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QString BoxTitle(int id) { return LanguageString(id, MessageTitleCapacity); }

  private:
    QTemporaryDir folder;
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
            std::exit(RunProgram({QStringLiteral("vesk")}));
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

TEST_F(StartFiles, EachFileOpensInAWindowOfItsOwn) {
    EXPECT_EXIT(RunWithFiles(
                    [] {
                        Require(BoxTitles().isEmpty(), "no box");
                        RequireWindows({QStringLiteral("first.vsk"), QStringLiteral("second.vsk")});
                        Command(CmdExit);
                    },
                    {Path("first.vsk"), Path("second.vsk")}),
                ::testing::ExitedWithCode(0), "");
}

TEST_F(StartFiles, AFileThatCannotBeReadShowsItsBoxAndLeavesNoWindow) {
    EXPECT_EXIT(RunWithFiles(
                    [] {
                        Require(BoxTitles() == QStringList{BoxTitle(DrawingOpenError),
                                                           BoxTitle(NotDrawingError)},
                                "the boxes of Open, in order");
                        RequireWindows({QStringLiteral("second.vsk")});
                        Command(CmdExit);
                    },
                    {Path("missing.vsk"), Path("damaged.vsk"), Path("second.vsk")}),
                ::testing::ExitedWithCode(0), "");
}

TEST_F(StartFiles, WhenNoFileCanBeReadOneFreshWindowOpens) {
    EXPECT_EXIT(RunWithFiles(
                    [] {
                        Require(BoxTitles().size() == 2, "a box for each file");
                        const QList<MainWindow*> windows = MainWindows();
                        Require(windows.size() == 1, "one window");
                        Require(IsFreshDrawing(windows[0]->document()), "a fresh drawing");
                        Require(windows[0]->document().fileName.empty(), "without a file");
                        Command(CmdExit);
                    },
                    {Path("missing.vsk"), Path("damaged.vsk")}),
                ::testing::ExitedWithCode(0), "");
}

// Beyond the file-size limit the system would end the program with every window in it;
// the program ignores that signal, so the save fails with its box, the old file stays
// as it was and the program goes on.
TEST_F(StartFiles, ASaveBeyondTheFileSizeLimitFailsAndTheProgramGoesOn) {
    EXPECT_EXIT(
        {
            constexpr rlim_t FileSizeLimit = 4096;  // bytes; the drawing below is larger
            rlimit limit{};
            limit.rlim_cur = FileSizeLimit;
            limit.rlim_max = FileSizeLimit;
            setrlimit(RLIMIT_FSIZE, &limit);
            RunWithFiles(
                [] {
                    const QByteArray before = ReadAll(Path("first.vsk"));
                    Document& drawing = MainWindows().first()->document();
                    for (int i = 0; i < 1000; ++i)
                        ApplyPenEvent({i * 1e-3, 0.5}, drawing, PenVertex);
                    Command(CmdSave);
                    Require(BoxTitles() == QStringList{BoxTitle(DrawingCreateError)},
                            "the box of a failed save");
                    Require(ReadAll(Path("first.vsk")) == before, "the old file as it was");
                    // Still unsaved: closing its window asks about it.
                    MainWindows().first()->close();
                    Require(QuestionCount() == 1, "the question about the unsaved drawing");
                },
                {Path("first.vsk")});
        },
        ::testing::ExitedWithCode(0), "");
}

// Relative names are read from the launch folder and kept absolute, so Save later
// writes back where the file came from; after "--" a name may look like an option.
TEST_F(StartFiles, RelativeNamesAndNamesAfterDoubleDashAreFiles) {
    EXPECT_EXIT(
        {
            QDir::setCurrent(Folder());
            RunWithFiles(
                [] {
                    RequireWindows({QStringLiteral("first.vsk"), QStringLiteral("--help")});
                    Command(CmdExit);
                },
                {QStringLiteral("first.vsk"), QStringLiteral("--"), QStringLiteral("--help")});
        },
        ::testing::ExitedWithCode(0), "");
}

// --help reads the language by the rules of every start, with their boxes and codes.
TEST_F(ProgramTest, HelpWithoutAnyLanguageFileEndsAsAnyStartDoes) {
    EXPECT_EXIT(
        {
            TemporaryLanguageFolder empty;
            RunProgramAndExit([] { std::_Exit(4); },
                              {QStringLiteral("vesk"), QStringLiteral("--help")});
        },
        ::testing::ExitedWithCode(1), "\\[box Language File Not Found");
}
