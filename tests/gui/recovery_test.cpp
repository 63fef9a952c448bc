// Recovery copies: kept while a drawing differs from its file, offered at the next start
// after a close or a crash, restored byte for byte, never taken from another running
// program, and a damaged one moved aside while the others come back.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLockFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <utility>

#include "core/document/drawing_codec.h"
#include "core/document/pen_input.h"
#include "core/memory_balance.h"
#include "gui/app/dispatcher.h"
#include "gui/app/file_commands.h"
#include "gui/app/main_window.h"
#include "gui/app/recovery_copies.h"
#include "gui/app/startup.h"
#include "gui/app/window_status.h"
#include "gui/localisation/english_fallbacks.h"
#include "gui/platform/file_dialog.h"
#include "gui/platform/message_box.h"
#include "gui/platform/platform_seams.h"
#include "gui/platform/qt_text.h"
#include "support/drawing_builder.h"
#include "support/gui_app_fixture.h"
#include "support/gui_language_folder.h"
#include "support/gui_test_child.h"
#include "support/gui_wait.h"

namespace {

const char* const HomeVariable = "VESK_RECOVERY_TEST_HOME";

// The user's data folder of one test, shared with the children it starts: the first
// process makes it and names it in the environment, children find it there.
class RecoveryHome {
  public:
    RecoveryHome() {
        if (qEnvironmentVariableIsEmpty(HomeVariable)) {
            made.emplace();
            qputenv(HomeVariable, made->path().toUtf8());
        }
        previous = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", qgetenv(HomeVariable));
    }
    ~RecoveryHome() {
        qputenv("XDG_DATA_HOME", previous);
        if (made) qunsetenv(HomeVariable);
    }
    static QString Path(const QString& name) {
        return qEnvironmentVariable(HomeVariable) + QLatin1Char('/') + name;
    }

  private:
    std::optional<QTemporaryDir> made;
    QByteArray previous;
};

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

QByteArray Encoded(const Document& document) {
    const std::vector<uint8_t> bytes = EncodeDrawing(document);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

QString CopyPath(const QString& id, const char* suffix = ".vsk") {
    return RecoveryFolder() + QLatin1Char('/') + id + QLatin1String(suffix);
}

// The ids of the copies in the folder.
QStringList CopyNames() {
    QStringList ids;
    for (const QString& name :
         QDir(RecoveryFolder()).entryList({QStringLiteral("*.vsk")}, QDir::Files, QDir::Name))
        ids << name.chopped(4);
    return ids;
}

// A drawing of a few strokes in two colours.
QByteArray SampleDrawing(double shift) {
    DocumentPtr drawing = MakeDocument();
    DrawStroke(*drawing, {{0.1 + shift, 0.2}, {0.3, 0.4}, {0.5, 0.1}});
    SetColour(*drawing, 3);
    DrawStroke(*drawing, {{-0.2, 0.3}, {0.4 + shift, -0.1}});
    return Encoded(*drawing);
}

// The answers of the offer, of the question on closing and of the save dialog, and what
// was shown; the same in the children, which set them before they run.
struct Answers {
    int offer = 0;
    int question = MessageBoxNo;  // Discard
    QString saveAs;
    QStringList offers;  // the texts of the offers
    int questions = 0;   // how often closing asked
    QStringList boxes;   // the titles of the other boxes
};
Answers& Given() {
    static Answers answers;
    return answers;
}

PlatformSeams AnsweringSeams(PlatformSeams seams) {
    seams.showMessageBox = [](const QString& title, const QString& text, unsigned type) {
        switch (type & MessageBoxButtonsMask) {
            case MessageBoxYesNo:
                Given().offers << text;
                return Given().offer;
            case MessageBoxYesNoCancel:
                ++Given().questions;
                return Given().question;
            default:
                Given().boxes << title;
                return MessageBoxOk;
        }
    };
    seams.askFileName = [](const FileDialogRequest&, QString& chosen) {
        chosen = Given().saveAs;
        return !chosen.isEmpty();
    };
    return seams;
}

// Ends a death test's child with code 4 and says why, unless `holds`.
void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "failed: %s\n", what);
    std::fflush(stderr);
    std::_Exit(4);
}

// Runs `then` in the running program once `condition` holds; code 5 after ten seconds.
void WhenTrue(std::function<bool()> condition, std::function<void()> then) {
    auto* poll = new QTimer();
    auto* waited = new int(0);
    QObject::connect(poll, &QTimer::timeout, [=] {
        if (condition()) {
            poll->stop();
            poll->deleteLater();
            delete waited;
            then();
        } else if (++*waited > 2000) {
            std::_Exit(5);
        }
    });
    poll->start(5);
}

Document& FirstDrawing() {
    return MainWindows().first()->document();
}

// Draws in the first window as the pen does: the points, then a repaint.
void DrawInFirstWindow() {
    Document& document = FirstDrawing();
    DrawStroke(document, {{0.1, 0.2}, {0.3, 0.4}, {0.5, 0.1}});
    SetColour(document, 4);
    ApplyPenEvent({-0.3, 0.2}, document, PenVertex);
    InvalidateDrawing(document);
}

// ---------------------------------------------------------------------------------------
// The whole program in death tests' children
// ---------------------------------------------------------------------------------------

class RecoveryProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        Given() = Answers{};
    }

    // Runs the program with the box and dialog answers of `answers`; `act` runs once the
    // message loop has started. Exits with the program's result, 3 when windows or
    // counted blocks are left over.
    [[noreturn]] static void Run(const Answers& answers, void (*act)()) {
        Given() = answers;
        InstallSeams(AnsweringSeams(CurrentSeams()));
        QTimer::singleShot(0, act);
        const int result = RunProgram({QStringLiteral("vesk")});
        std::exit(windowCount == 0 && MemoryBalance == 0 ? result : 3);
    }

    RecoveryHome home;
};

// Ctrl+W asks first and brings the copy up to date; answered Cancel, the window stays.
// Killed then, the next start offers the copy; restored and saved, no copy remains.
TEST_F(RecoveryProgram, ACopyOutlivesACrashAfterACancelledCloseAndSavingEndsIt) {
    EXPECT_EXIT(
        {
            Given() = {};
            Given().question = MessageBoxCancel;
            InstallSeams(AnsweringSeams(CurrentSeams()));
            QTimer::singleShot(0, [] {
                DrawInFirstWindow();
                WriteBytes(RecoveryHome::Path("drawn.vsk"), Encoded(FirstDrawing()));
                QTest::keyClick(MainWindows().first(), Qt::Key_W, Qt::ControlModifier);
                Require(Given().questions == 1, "closing asks");
                Require(MainWindows().size() == 1 && MainWindows().first()->isVisible(),
                        "Cancel keeps the window");
                FinishRecoveryWrites();
                std::raise(SIGKILL);
            });
            RunProgram({QStringLiteral("vesk")});
            std::_Exit(6);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    ASSERT_EQ(CopyNames().size(), 1);
    EXPECT_EQ(FileBytes(CopyPath(CopyNames().front())), FileBytes(RecoveryHome::Path("drawn.vsk")));

    Answers restore;
    restore.offer = MessageBoxYes;
    restore.saveAs = RecoveryHome::Path("saved.vsk");
    EXPECT_EXIT(Run(restore,
                    [] {
                        Require(Given().offers.size() == 1, "one offer");
                        Require(MainWindows().size() == 1, "the copy in the one window");
                        Require(FirstDrawing().fileName.empty(), "untitled stays untitled");
                        Require(CopyNames().size() == 1, "the copy stays until saved");
                        MainWindow* window = MainWindows().first();
                        DispatchCommand(CmdSave, *window, window->document());
                        FinishRecoveryWrites();
                        Require(CopyNames().isEmpty(), "no copy once saved");
                        DispatchCommand(CmdClose, *window, window->document());
                    }),
                ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(FileBytes(RecoveryHome::Path("saved.vsk")),
              FileBytes(RecoveryHome::Path("drawn.vsk")));
    EXPECT_TRUE(CopyNames().isEmpty());
}

// Killed without warning: the copy the timer wrote comes back, byte for byte, and keeps
// its file, so Save writes to the original.
TEST_F(RecoveryProgram, AfterAKillRestoreBringsBackTheSameDrawing) {
    WriteBytes(RecoveryHome::Path("original.vsk"), SampleDrawing(0.0));
    EXPECT_EXIT(
        {
            Given() = {};
            InstallSeams(AnsweringSeams(CurrentSeams()));
            QTimer::singleShot(0, [] {
                Document& document = FirstDrawing();
                document.fileName = ToSysString(RecoveryHome::Path("original.vsk"));
                Require(ReadDrawingFile(document), "the original opens");
                DrawStroke(document, {{0.7, 0.7}, {0.8, 0.6}});
                InvalidateDrawing(document);
                WhenTrue(
                    [] {
                        return CopyNames().size() == 1 &&
                               FileBytes(CopyPath(CopyNames().front())) == Encoded(FirstDrawing());
                    },
                    [] {
                        WriteBytes(RecoveryHome::Path("drawn.vsk"), Encoded(FirstDrawing()));
                        std::raise(SIGKILL);
                    });
            });
            RunProgram({QStringLiteral("vesk")});
            std::_Exit(6);
        },
        ::testing::KilledBySignal(SIGKILL), "");

    Answers restore;
    restore.offer = MessageBoxYes;
    EXPECT_EXIT(
        Run(restore,
            [] {
                Require(MainWindows().size() == 1, "one window");
                Require(ToQString(FirstDrawing().fileName) == RecoveryHome::Path("original.vsk"),
                        "the original file name");
                Require(MainWindows().first()->windowHandle()->title() ==
                            QLatin1String("original.vsk*"),
                        "titled after it, and marked as differing from it");
                MainWindow* window = MainWindows().first();
                DispatchCommand(CmdSave, *window, window->document());
                DispatchCommand(CmdClose, *window, window->document());
            }),
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(FileBytes(RecoveryHome::Path("original.vsk")),
              FileBytes(RecoveryHome::Path("drawn.vsk")));
    EXPECT_TRUE(CopyNames().isEmpty());
}

// ---------------------------------------------------------------------------------------
// In this process
// ---------------------------------------------------------------------------------------

class RecoveryTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        Given() = Answers{};
        answering.emplace(AnsweringSeams(CurrentSeams()));
        EnableRecoveryCopies();
    }
    void TearDown() override {
        answering.reset();
        AppTest::TearDown();
    }

    static RecoveryCopy& KeeperOf(MainWindow& window) {
        auto* keeper = window.findChild<RecoveryCopy*>();
        EXPECT_NE(keeper, nullptr);
        return *keeper;
    }

    RecoveryHome home;
    std::optional<ScopedSeams<PlatformSeams>> answering;
};

// Written once the drawing rests, with the drawing's file beside it; gone once saved,
// once back to what the file holds (the pointer aside) and once cleared to blank.
TEST_F(RecoveryTest, ACopyIsKeptExactlyWhileTheDrawingDiffersFromItsFile) {
    MainWindow* window = NewMainWindow();
    Document& document = window->document();
    RecoveryCopy& keeper = KeeperOf(*window);
    DrawInFirstWindow();
    ASSERT_TRUE(WaitFor([&] { return !keeper.id().isEmpty(); }));
    FinishRecoveryWrites();
    EXPECT_EQ(FileBytes(CopyPath(keeper.id())), Encoded(document));
    EXPECT_EQ(FileBytes(CopyPath(keeper.id(), ".path")), QByteArray());
    EXPECT_TRUE(QFile::exists(CopyPath(keeper.id(), ".lock")));

    Given().saveAs = RecoveryHome::Path("file.vsk");
    DispatchCommand(CmdSave, *window, document);
    EXPECT_TRUE(keeper.id().isEmpty());
    FinishRecoveryWrites();
    EXPECT_TRUE(QDir(RecoveryFolder()).entryList(QDir::Files).isEmpty()) << "lock included";

    ApplyPenEvent({0.9, 0.9}, document, PenMove);
    keeper.update();
    EXPECT_TRUE(keeper.id().isEmpty()) << "the pointer moved, nothing else";

    ApplyPenEvent({0.5, 0.5}, document, PenVertex);
    keeper.update();
    ASSERT_FALSE(keeper.id().isEmpty());
    EXPECT_EQ(QString::fromUtf8(FileBytes(CopyPath(keeper.id(), ".path"))),
              RecoveryHome::Path("file.vsk"));

    Undo(document);
    keeper.update();
    EXPECT_TRUE(keeper.id().isEmpty()) << "back to the file";

    ApplyPenEvent({0.5, 0.5}, document, PenVertex);
    keeper.update();
    ASSERT_FALSE(keeper.id().isEmpty());
    ClearDrawing(document);
    keeper.update();
    EXPECT_TRUE(keeper.id().isEmpty()) << "blank";
    EXPECT_TRUE(QDir(RecoveryFolder()).entryList(QDir::Files).isEmpty());
}

// The question on closing decides what is left: Cancel keeps the window and its copy,
// Discard and Save close it without one (Save having written the file).
TEST_F(RecoveryTest, TheAnswerOnClosingDecidesWhatIsLeft) {
    const struct {
        const char* name;
        int answer;
        bool closes;
        bool copyLeft;
        bool fileWritten;
    } cases[] = {
        {"cancel", MessageBoxCancel, false, true, false},
        {"discard", MessageBoxNo, true, false, false},
        {"save", MessageBoxYes, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = RecoveryHome::Path(QStringLiteral("%1.vsk").arg(c.name));
        Given() = {};
        Given().question = c.answer;
        Given().saveAs = file;
        MainWindow* window = NewMainWindow();
        DrawStroke(window->document(), {{0.1, 0.2}, {0.3, 0.4}});
        InvalidateDrawing(window->document());
        const QByteArray drawn = Encoded(window->document());
        EXPECT_EQ(window->close(), c.closes);
        FinishRecoveryWrites();
        EXPECT_EQ(Given().questions, 1);
        EXPECT_EQ(CopyNames().size(), c.copyLeft ? 1 : 0);
        EXPECT_EQ(FileBytes(file), c.fileWritten ? drawn : QByteArray());
        Given().question = MessageBoxNo;
        window->close();
        FlushDeletes();
        FinishRecoveryWrites();
        EXPECT_TRUE(CopyNames().isEmpty());
    }
}

// A truncated copy is refused as the reader refuses any damaged file and moved aside;
// the other copy still comes back, in a window of its own.
TEST_F(RecoveryTest, ADamagedCopyIsMovedAsideAndTheOthersRestored) {
    const QByteArray good = SampleDrawing(0.0);
    const QByteArray truncated = SampleDrawing(0.1).chopped(7);
    WriteBytes(CopyPath(QStringLiteral("a")), truncated);
    WriteBytes(CopyPath(QStringLiteral("b")), good);
    WriteBytes(CopyPath(QStringLiteral("b"), ".path"), RecoveryHome::Path("b.vsk").toUtf8());
    NewMainWindow();
    Given().offer = MessageBoxYes;
    OfferRecoveryCopies();

    EXPECT_EQ(Given().offers.size(), 1);
    EXPECT_EQ(Given().boxes, QStringList{LanguageString(NotDrawingError, MessageTitleCapacity)});
    ASSERT_EQ(MainWindows().size(), 1);
    const Document& restored = FirstDrawing();
    EXPECT_EQ(Encoded(restored), good);
    EXPECT_EQ(ToQString(restored.fileName), RecoveryHome::Path("b.vsk"));
    EXPECT_EQ(FileBytes(RecoveryFolder() + QStringLiteral("/damaged/a.vsk")), truncated);
    EXPECT_EQ(CopyNames(), QStringList{"b"}) << "kept until saved";
}

// Timing for one test, the shipped one back after it: a quiet time or a maximum delay
// far beyond the test's waits shows that the other one alone brings the copy.
class TestTiming {
  public:
    TestTiming(std::chrono::milliseconds quiet, std::chrono::milliseconds maximum,
               std::size_t slicePoints = ShippedRecoveryTiming.slicePoints) {
        SetRecoveryTimingForTesting({quiet, maximum, slicePoints});
    }
    ~TestTiming() { SetRecoveryTimingForTesting(ShippedRecoveryTiming); }
    TestTiming(const TestTiming&) = delete;
    TestTiming& operator=(const TestTiming&) = delete;
};

constexpr std::chrono::milliseconds Short{100};
constexpr std::chrono::minutes Never{10};

// The pointer moving on over the drawing after a stroke is no change: the copy comes
// once the drawing rests, while the pointer still moves.
TEST_F(RecoveryTest, PointerMovesAfterAStrokeDoNotHoldTheCopyBack) {
    const TestTiming timing(Short, Never);
    MainWindow* window = NewMainWindow();
    RecoveryCopy& keeper = KeeperOf(*window);
    QWidget* drawing = window->drawingWidget();
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, QPoint(90, 60));
    QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, QPoint(120, 30));
    int step = 0;
    EXPECT_TRUE(WaitFor([&] {
        QTest::mouseMove(drawing, QPoint(30 + step % 100, 30 + step % 37));
        ++step;
        return !keeper.id().isEmpty();
    }));
    FinishRecoveryWrites();
    const QByteArray copy = FileBytes(CopyPath(keeper.id()));
    // Byte for byte the drawing, but for where the tracking point was at the time.
    const QByteArray now = Encoded(window->document());
    ASSERT_EQ(copy.size(), now.size());
    EXPECT_EQ(copy.left(copy.size() - PointRecordSize), now.left(now.size() - PointRecordSize));
}

// A drawing that never rests is copied all the same within the maximum delay, even
// when every pass of the event loop changes it while the copy is encoded in slices.
TEST_F(RecoveryTest, ADrawingThatKeepsChangingIsCopiedWithinTheMaximumDelay) {
    const TestTiming timing(Never, Short, 2);
    MainWindow* window = NewMainWindow();
    RecoveryCopy& keeper = KeeperOf(*window);
    QWidget* drawing = window->drawingWidget();
    for (int i = 0; i < 40; ++i)
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, QPoint(20 + i, 30 + i % 7));
    // A point at every pass, between any two slices.
    int step = 0;
    QTimer clicking;
    clicking.setInterval(0);
    QObject::connect(&clicking, &QTimer::timeout, [&] {
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, QPoint(60 + step % 50, 40));
        ++step;
    });
    clicking.start();
    EXPECT_TRUE(WaitFor([&] { return !keeper.id().isEmpty(); }));
    clicking.stop();
    keeper.update();
    EXPECT_EQ(FileBytes(CopyPath(keeper.id())), Encoded(window->document()));
}

// The copies of a window cannot be written: the folder is read-only, the data folder a
// file, the disk full, or the file-size limit of the process too small. Each runs in a
// child of this test, where the trouble is made (for the first and third a folder of
// a private mount namespace, where the system allows one). The window says so once, in
// its status bar and in the user's language, however often the copy fails again; and
// as nothing keeps its drawing safe, closing it asks first.
TEST_F(RecoveryTest, ACopyThatCannotBeWrittenIsToldOnceInTheWindow) {
    struct Fault {
        const char* name;
        const char* mountScript;  // run in a private mount namespace, "$0" the folder
        void (*inChild)();        // run in the child before the test
        int noteId;
    };
    static const Fault faults[] = {
        {"read-only folder",
         "mkdir -p \"$0\" && mount --bind \"$0\" \"$0\" && mount -o remount,bind,ro \"$0\"",
         nullptr, RecoveryFolderUnusableText},
        {"data folder a file", nullptr,
         [] { WriteBytes(RecoveryHome::Path(QStringLiteral("vesk")), "a file"); },
         RecoveryFolderUnusableText},
        {"full disk", "mkdir -p \"$0\" && mount -t tmpfs -o size=64k tmpfs \"$0\"", nullptr,
         RecoveryDiskFullText},
        {"file-size limit", nullptr,
         [] {
             std::signal(SIGXFSZ, SIG_IGN);
             rlimit limit{};
             getrlimit(RLIMIT_FSIZE, &limit);
             limit.rlim_cur = 4096;
             setrlimit(RLIMIT_FSIZE, &limit);
         },
         RecoveryWriteFailedText},
    };
    const char* const FaultVariable = "VESK_RECOVERY_FAULT";
    const QString asked = qEnvironmentVariable(FaultVariable);
    if (asked.isEmpty()) {
        QStringList notRun;
        for (const Fault& fault : faults) {
            SCOPED_TRACE(fault.name);
            // A data folder of its own, which the fault may spoil.
            const QTemporaryDir dataHome;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QLatin1String(FaultVariable), QLatin1String(fault.name));
            environment.insert(QLatin1String(HomeVariable), dataHome.path());
            const QString filter = QStringLiteral("RecoveryTest.ACopyThatCannotBeWritten*");
            const TestChild child = fault.mountScript == nullptr
                                        ? RunTestChild(filter, environment)
                                        : RunTestChildInPrivateMount(
                                              filter, environment, QLatin1String(fault.mountScript),
                                              dataHome.path() + QStringLiteral("/vesk/recovery"));
            if (!child.ran && fault.mountScript != nullptr) {
                notRun << QLatin1String(fault.name) + QStringLiteral(" (no private mount here: ") +
                              QString::fromLocal8Bit(child.output).trimmed() + QLatin1Char(')');
                continue;
            }
            EXPECT_TRUE(child.passed) << child.output.constData();
        }
        if (!notRun.isEmpty()) GTEST_SKIP() << notRun.join(QStringLiteral("; ")).toStdString();
        return;
    }

    const Fault* fault = std::find_if(std::begin(faults), std::end(faults), [&](const Fault& f) {
        return asked == QLatin1String(f.name);
    });
    ASSERT_NE(fault, std::end(faults));
    if (fault->inChild != nullptr) fault->inChild();
    // The user's language, not the fixture's English.
    LoadLanguage(LanguageIdOf(QLocale::German));
    MainWindow* window = NewMainWindow();
    RecoveryCopy& keeper = KeeperOf(*window);
    QStringList notes;
    QObject::connect(window->statusBar(), &QStatusBar::messageChanged,
                     [&notes](const QString& note) {
                         if (!note.isEmpty()) notes << note;
                     });
    Document& document = window->document();
    for (int i = 0; i < 5000; ++i)  // 90 KB of points, beyond the small file system
        ApplyPenEvent({i * 1e-4, 0.5}, document, PenVertex);
    keeper.update();
    ASSERT_TRUE(WaitFor([&] { return !notes.isEmpty(); }));
    const QString expected = LanguageString(fault->noteId, ErrorTextCapacity).arg(RecoveryFolder());
    EXPECT_EQ(notes, QStringList{expected});
    EXPECT_NE(expected, FixedEnglishText(fault->noteId).arg(RecoveryFolder()));
    EXPECT_EQ(StatusLineOf(*window), expected);
    // Failing again, at a change or the close, tells nothing new.
    ApplyPenEvent({0.2, 0.3}, document, PenVertex);
    keeper.update();
    QCoreApplication::sendPostedEvents();
    EXPECT_NE(FileBytes(CopyPath(keeper.id())), Encoded(document));
    // Nothing keeps the drawing safe: closing the window asks (Cancel keeps it, Discard
    // lets it go).
    Given().question = MessageBoxCancel;
    EXPECT_FALSE(window->close());
    EXPECT_EQ(Given().questions, 1);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(notes.size(), 1);
    Given().question = MessageBoxNo;
    EXPECT_TRUE(window->close());
    EXPECT_EQ(Given().questions, 2);
    LoadLanguage(LanguageIdOf(EnglishLanguage));
}

// The offer closed by Escape or by its close button restores nothing and deletes nothing:
// the copies are offered again at the next start. A language file without the offer's
// texts shows them in English.
TEST_F(RecoveryTest, TheOfferClosedWithoutAnAnswerKeepsEveryCopy) {
    WriteBytes(CopyPath(QStringLiteral("a")), SampleDrawing(0.0));
    WriteBytes(CopyPath(QStringLiteral("b")), SampleDrawing(0.1));
    NewMainWindow();
    TemporaryLanguageFolder languages;
    languages.CopyDelivered(QStringLiteral("en"));
    QJsonObject german = TemporaryLanguageFolder::Delivered(QStringLiteral("de"));
    for (int id = RecoveryOfferTitle; id <= RecoveryDiscardButton; ++id)
        german = WithString(german, id, QString());
    languages.Write(QStringLiteral("de"), german);
    LoadLanguage(LanguageIdOf(QLocale::German));
    PlatformSeams real = CurrentSeams();
    real.showMessageBox = nullptr;
    const ScopedSeams scoped(std::move(real));
    const std::function<void(QWidget*)> closings[] = {
        [](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); },
        [](QWidget* box) { box->close(); }};
    for (const auto& close : closings) {
        const ModalAnswer answer([&close](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Restore Drawings"));
            EXPECT_EQ(box->text(), QStringLiteral("Unsaved drawings from an earlier run can be "
                                                  "restored: 2."));
            QStringList buttons;
            for (QAbstractButton* button : box->buttons())
                buttons << button->text();
            buttons.sort();
            EXPECT_EQ(buttons.join(QLatin1Char(' ')), QStringLiteral("Discard Restore"));
            close(box);
        });
        OfferRecoveryCopies();
    }
    EXPECT_EQ(MainWindows().size(), 1);
    EXPECT_TRUE(IsFreshDrawing(FirstDrawing()));
    EXPECT_EQ(CopyNames(), (QStringList{"a", "b"}));
    EXPECT_EQ(FileBytes(CopyPath(QStringLiteral("b"))), SampleDrawing(0.1));
}

// A copy whose window lives in another program is neither offered nor deleted here; an
// abandoned one is. The test runs itself again as that other program.
TEST_F(RecoveryTest, TwoProgramsNeverTakeEachOthersCopies) {
    const char* const ChildVariable = "VESK_RECOVERY_SECOND_PROGRAM";
    if (!qEnvironmentVariableIsEmpty(ChildVariable)) {
        Given().offer = MessageBoxNo;
        OfferRecoveryCopies();
        std::printf("offered %lld\n", static_cast<long long>(Given().offers.size()));
        return;
    }
    MainWindow* window = NewMainWindow();
    RecoveryCopy& keeper = KeeperOf(*window);
    DrawInFirstWindow();
    keeper.update();
    ASSERT_FALSE(keeper.id().isEmpty());
    const QByteArray live = FileBytes(CopyPath(keeper.id()));
    WriteBytes(CopyPath(QStringLiteral("abandoned")), SampleDrawing(0.0));

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(ChildVariable), QStringLiteral("1"));
    second.setProcessEnvironment(environment);
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=RecoveryTest.TwoPrograms*")});
    ASSERT_TRUE(second.waitForFinished(50000));
    const QByteArray output = second.readAll();
    EXPECT_EQ(second.exitCode(), 0) << output.constData();
    EXPECT_TRUE(output.contains("offered 1")) << output.constData();

    EXPECT_EQ(CopyNames(), QStringList{keeper.id()});
    EXPECT_EQ(FileBytes(CopyPath(keeper.id())), live);
    QLockFile other(CopyPath(keeper.id(), ".lock"));
    other.setStaleLockTime(0);
    EXPECT_FALSE(other.tryLock(0)) << "still held by its window";
}

}  // namespace
