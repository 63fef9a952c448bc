// Recovery copies: kept while a drawing differs from its file, offered at the next start
// after a close or a crash, restored byte for byte, never taken from another running
// program, and a damaged one moved aside while the others come back.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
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
#include "gui/platform/file_dialog.h"
#include "gui/platform/message_box.h"
#include "gui/platform/platform_seams.h"
#include "gui/platform/qt_text.h"
#include "support/drawing_builder.h"
#include "support/gui_app_fixture.h"
#include "support/gui_language_folder.h"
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

// The answers of the offer and of the save dialog, and what was shown; the same in the
// children, which set them before they run.
struct Answers {
    int offer = 0;
    QString saveAs;
    QStringList offers;  // the texts of the offers
    QStringList boxes;   // the titles of the other boxes
};
Answers& Given() {
    static Answers answers;
    return answers;
}

PlatformSeams AnsweringSeams(PlatformSeams seams) {
    seams.showMessageBox = [](const QString& title, const QString& text, unsigned type) {
        if ((type & MessageBoxYesNo) == 0) {
            Given().boxes << title;
            return MessageBoxOk;
        }
        Given().offers << text;
        return Given().offer;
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

// Ctrl+W discards the window at once, as always, but its copy stays and the next start
// offers it; restored and saved, no copy remains.
TEST_F(RecoveryProgram, AClosedDrawingIsOfferedAndSavingItEndsItsCopy) {
    EXPECT_EXIT(Run({},
                    [] {
                        DrawInFirstWindow();
                        WriteBytes(RecoveryHome::Path("drawn.vsk"), Encoded(FirstDrawing()));
                        QTest::keyClick(MainWindows().first(), Qt::Key_W, Qt::ControlModifier);
                    }),
                ::testing::ExitedWithCode(0), "");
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
                Require(MainWindows().first()->windowTitle() == QLatin1String("original.vsk"),
                        "titled after it");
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
