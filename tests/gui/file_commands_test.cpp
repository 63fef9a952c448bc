/*
 * Drives the Open, Save and Save As commands and file drops on real main windows, then checks the
 * bytes on disk, the document, the title and the boxes shown. A test queues replies in `answers`
 * and then dispatches a command; the fixture's fake file dialog records the request and hands out
 * the next reply, while its fake message box records title and text. The order matters, because a
 * dialog that finds the queue empty counts as cancelled. Expected file contents come from encoding
 * the document again, so a save or load is compared byte for byte. Window counts are taken before
 * a command and compared afterwards, with a wait where windows open or close later.
 */
#include "gui/app/file_commands.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QWindow>
#include <csignal>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/document/drawing_codec.h"
#include "core/document/pen_input.h"
#include "core/memory_balance.h"
#include "gui/app/button_tables.h"
#include "gui/app/dialog_folders.h"
#include "gui/app/dispatcher.h"
#include "gui/app/drawing_widget.h"
#include "gui/app/main_window.h"
#include "gui/app/startup.h"
#include "gui/localisation/language_module.h"
#include "gui/platform/file_dialog.h"
#include "gui/platform/message_box.h"
#include "gui/platform/platform_seams.h"
#include "gui/platform/qt_text.h"
#include "support/drawing_builder.h"
#include "support/gui_special_files.h"
#include "support/gui_test_child.h"
#include "support/gui_wait.h"

namespace {

// A file that cannot be opened gives an empty array, the same as a file of no bytes.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// QByteArray copies the bytes here, so the result outlives the local vector.
QByteArray Encoded(const Document& document) {
    const std::vector<uint8_t> bytes = EncodeDrawing(document);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// Returns void because the ASSERT macros need it. A failed assertion leaves only this helper, and
// the calling test runs on. WriteOnly empties an existing file first.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Real windows with their toolbars; the file dialogs and message boxes answered here.
class FileCommands : public ::testing::Test {
  protected:
    // The order counts: the button tables, toolkit and language are set up first, and the fake
    // dialogs are installed before the window exists.
    void SetUp() override {
        BuildButtonTables();
        InitialiseToolkit();  // drops and commands reach the dispatcher, as at start-up
        // The language module is a global that outlives a single test, so only the first test to
        // find it null loads it.
        if (LanguageModule == nullptr) LoadLanguage(LanguageIdOf(EnglishLanguage));
        ASSERT_NE(LanguageModule, nullptr);
        ASSERT_TRUE(folder.isValid());
        // Starts from the seams in force and swaps just the two that would wait for a user; the
        // others keep working as before.
        PlatformSeams answering = CurrentSeams();
        answering.askFileName = [this](const FileDialogRequest& request, QString& chosen) {
            // Recorded before the reply is looked at, so cancelled dialogs are counted in
            // `requests` too.
            requests.push_back(request);
            if (answers.empty()) return false;
            chosen = answers.front();
            answers.pop_front();
            return !chosen.isEmpty();  // an empty answer stands for Cancel
        };
        answering.showMessageBox = [this](const QString& title, const QString& text, unsigned) {
            boxes.push_back(title);
            boxTexts.push_back(text);
            return MessageBoxOk;
        };
        seams.emplace(std::move(answering));
        // The last folder used is shared between windows, so one left over from an earlier test
        // would change where dialogs start in this one.
        ForgetDialogFolder();
        window = CreateMainWindow();
    }

    void TearDown() override {
        // Takes the windows a test opened as well as `window`; leftovers would upset the window
        // counts of later tests.
        for (MainWindow* w : MainWindows())
            delete w;
        // The fakes capture `this`, so they are removed before the fixture goes, but after the
        // windows, which may still use them while closing.
        seams.reset();
    }

    // The one main window that is not `window`.
    static MainWindow* OtherWindow(const MainWindow* window) {
        // Null when there is no other window, which callers check. A surplus window is reported
        // with EXPECT, since ASSERT cannot be used in a function that returns a value.
        MainWindow* other = nullptr;
        for (MainWindow* w : MainWindows()) {
            if (w == window) continue;
            EXPECT_EQ(other, nullptr) << "more than one other window";
            other = w;
        }
        return other;
    }

    QString Path(const QString& name) const { return folder.filePath(name); }
    // The title as the desktop shows it, with the mark of unsaved changes filled in.
    static QString ShownTitle(const QWidget* shown) { return shown->windowHandle()->title(); }
    Document& Doc() const { return window->document(); }

    // The error boxes shown, by title id.
    std::vector<int> Errors() const {
        // Ids come back in the order the boxes were shown. A box with any other title adds
        // nothing, so tests that want no box at all check `boxes` itself.
        std::vector<int> ids;
        for (const QString& title : boxes) {
            for (int id : {DrawingOpenError, NotDrawingError, DrawingCreateError, DiskFullError}) {
                if (title == LanguageString(id, 64)) ids.push_back(id);
            }
        }
        return ids;
    }

    static bool IsChecked(void* toolbar, int id) {
        // The document holds its toolbars as untyped pointers, so the argument must really be a
        // QToolBar. Separators are passed over because one without data reads as id 0 and could
        // match. An id with no button gives false, like an unchecked one.
        for (QAction* action : static_cast<QToolBar*>(toolbar)->actions()) {
            if (action->data().toInt() == id && !action->isSeparator()) return action->isChecked();
        }
        return false;
    }

    static bool IsVisible(void* toolbar, int id) {
        // Reads the action's own flag, which does not depend on whether the toolbar is on the
        // screen.
        for (QAction* action : static_cast<QToolBar*>(toolbar)->actions()) {
            if (action->data().toInt() == id && !action->isSeparator()) return action->isVisible();
        }
        return false;
    }

    // Removed with its contents when the fixture is destroyed, so each test has an empty folder of
    // its own.
    QTemporaryDir folder;
    MainWindow* window = nullptr;
    // Replies for the coming dialogs, used up from the front, one for each dialog.
    std::deque<QString> answers;
    std::vector<FileDialogRequest> requests;
    // Titles here and texts in `boxTexts` share their index; clear both together.
    std::vector<QString> boxes;
    std::vector<QString> boxTexts;
    // Optional because the seams go in during SetUp and out during TearDown, not with the
    // fixture's own construction.
    std::optional<ScopedSeams<PlatformSeams>> seams;
};

TEST_F(FileCommands, SaveAsWritesTheEncodedDrawingAndTitlesTheWindow) {
    DrawStroke(Doc(), {{0.5, 0.5}, {1.0, -1.0}});
    answers.push_back(Path("pattern.vsk"));
    DispatchCommand(CmdSaveAs, *window, Doc());

    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].save);
    EXPECT_EQ(requests[0].flags, FileDialogOverwritePrompt);
    EXPECT_EQ(requests[0].owner, window);
    // The document has no file name yet, so there is no path to offer.
    EXPECT_TRUE(requests[0].startPath.isEmpty());
    EXPECT_EQ(FileBytes(Path("pattern.vsk")), Encoded(Doc()));
    EXPECT_EQ(ToQString(Doc().fileName), Path("pattern.vsk"));
    EXPECT_EQ(ShownTitle(window), QStringLiteral("pattern.vsk"));
    EXPECT_TRUE(boxes.empty());

    // Save now writes the same file without asking; Save As starts from it.
    DrawStroke(Doc(), {{2.0, 2.0}});
    // The added stroke changes the encoding, so the match below proves a new write and not just
    // the file left by Save As.
    DispatchCommand(CmdSave, *window, Doc());
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(FileBytes(Path("pattern.vsk")), Encoded(Doc()));
    DispatchCommand(CmdSaveAs, *window, Doc());  // cancelled
    ASSERT_EQ(requests.size(), 2u);
    // The request carries the current file as its starting point, and the cancelled dialog leaves
    // that name in place.
    EXPECT_EQ(requests[1].startPath, Path("pattern.vsk"));
    EXPECT_EQ(ToQString(Doc().fileName), Path("pattern.vsk"));
}

TEST_F(FileCommands, SaveWithoutFileNameAsksFirst) {
    DispatchCommand(CmdSave, *window, Doc());  // cancelled: nothing written
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].save);
    EXPECT_TRUE(Doc().fileName.empty());
    // Without a file name the window is titled with the program's name.
    EXPECT_EQ(ShownTitle(window), LanguageString(ProgramTitleStringId, 16));

    answers.push_back(Path("fresh.vsk"));
    DispatchCommand(CmdSave, *window, Doc());
    // 118 bytes is the size of a saved drawing with no strokes; the failed-write tests below build
    // on the same number.
    EXPECT_EQ(FileBytes(Path("fresh.vsk")).size(), 118);
}

TEST_F(FileCommands, OpenIntoFreshWindowLoadsSettingsToolbarsAndTitle) {
    // A drawing with every setting away from its default, saved from another window.
    DocumentPtr source = MakeDocument();
    // The family and the group belong together: a frieze group is checked below along with the
    // frieze buttons being the ones on show.
    source->familyShown = 1;
    source->groupIndex = FriezeP2mm;
    SetColour(*source, 4);
    SetCurveKind(*source, CurveKind::Polyline);
    SetWidth(*source, 12);
    DrawStroke(*source, {{0.1, 0.2}, {0.3, 0.4}});
    const QByteArray bytes = Encoded(*source);
    WriteBytes(Path("frieze.vsk"), bytes);

    const qsizetype windowsBefore = MainWindows().size();
    answers.push_back(Path("frieze.vsk"));
    DispatchCommand(CmdOpen, *window, Doc());

    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].save);
    EXPECT_EQ(requests[0].flags, 0);
    EXPECT_EQ(MainWindows().size(), windowsBefore) << "a fresh window opens the file itself";
    // Encoding the loaded document again compares everything the format stores in one step.
    EXPECT_EQ(Encoded(Doc()), bytes);
    EXPECT_EQ(ShownTitle(window), QStringLiteral("frieze.vsk"));
    // The toolbar has to follow the loaded file: the buttons at offsets 4, 7 and 12 are down, and
    // the one at offset 0 is not.
    EXPECT_TRUE(IsChecked(Doc().toolsToolbar, CmdToolBase + 4));
    EXPECT_TRUE(IsChecked(Doc().toolsToolbar, CmdToolBase + 7));
    EXPECT_TRUE(IsChecked(Doc().toolsToolbar, CmdToolBase + 12));
    EXPECT_FALSE(IsChecked(Doc().toolsToolbar, CmdToolBase + 0));
    EXPECT_TRUE(IsChecked(Doc().groupsToolbar, CmdGroupBase + FriezeP2mm));
    // Being checked says nothing about being shown: the groups toolbar holds wallpaper and frieze
    // buttons together and hides one family.
    EXPECT_TRUE(IsVisible(Doc().groupsToolbar, CmdGroupBase + FriezeP2mm))
        << "frieze buttons shown";
    EXPECT_FALSE(IsVisible(Doc().groupsToolbar, CmdGroupBase + WallpaperP6m));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FileCommands, OpenFromADrawnWindowUsesANewWindowAndCancelClosesIt) {
    DrawStroke(Doc(), {{0.5, 0.5}, {1.0, 1.0}});
    // Taken before any command, to show at the end that the drawing in this window was not
    // touched.
    const QByteArray drawn = Encoded(Doc());
    const qsizetype windowsBefore = MainWindows().size();

    // This window has a stroke, so Open makes a new window first and asks from there; Cancel then
    // has to take that window away again.
    DispatchCommand(CmdOpen, *window, Doc());  // cancelled
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].owner, window) << "the new window owns the dialog";
    // Waits because the window may close only after the command has returned.
    EXPECT_TRUE(WaitFor([&] { return MainWindows().size() == windowsBefore; }))
        << "the new window closes again";

    DocumentPtr other = MakeDocument();
    DrawStroke(*other, {{-1.0, 0.0}, {0.0, -1.0}, {1.0, 0.0}});
    WriteBytes(Path("other.vsk"), Encoded(*other));
    answers.push_back(Path("other.vsk"));
    DispatchCommand(CmdOpen, *window, Doc());
    ASSERT_EQ(MainWindows().size(), windowsBefore + 1);
    MainWindow* opened = OtherWindow(window);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(Encoded(opened->document()), FileBytes(Path("other.vsk")));
    EXPECT_EQ(ShownTitle(opened), QStringLiteral("other.vsk"));
    EXPECT_EQ(Encoded(Doc()), drawn) << "the window Open was chosen in stays as it was";
    EXPECT_TRUE(Doc().fileName.empty());
}

TEST_F(FileCommands, FailedOpenShowsItsErrorAndChangesNothing) {
    // The window has a file of its own and a drawing; Open goes to a new window then,
    // so make the drawing fresh but keep the file name.
    answers.push_back(Path("own.vsk"));
    SaveDrawingAs(Doc());
    const QByteArray own = FileBytes(Path("own.vsk"));

    QByteArray damaged = own;
    // The length stays right and only one field is out of range, so the decoder must check values
    // as well as size.
    damaged[12] = 40;  // groupIndex beyond the table
    WriteBytes(Path("damaged.vsk"), damaged);
    // The blank drawing takes 118 bytes, so this copy lacks the last 18.
    WriteBytes(Path("short.vsk"), own.left(100));
    WriteBytes(Path("empty.vsk"), {});
    WriteBytes(Path("text.vsk"), "Vesk 4.0 is not this format");
    QDir(folder.path()).mkdir(QStringLiteral("folder.vsk"));
    // Each row pairs a name in the test folder with the title id of its box: what cannot be read
    // as a file gives the open error, what can be read but not decoded gives the other.
    struct {
        const char* name;
        int error;
    } cases[] = {
        {"missing.vsk", DrawingOpenError}, {"folder.vsk", DrawingOpenError},
        {"damaged.vsk", NotDrawingError},  {"short.vsk", NotDrawingError},
        {"empty.vsk", NotDrawingError},    {"text.vsk", NotDrawingError},
    };
    for (const auto& c : cases) {
        // Earlier rows have left their boxes here, and the checks below expect exactly one.
        boxes.clear();
        boxTexts.clear();
        // A failed load must give back whatever it took, so the balance has to end where it began.
        const int32_t balance = MemoryBalance;
        const QString title = ShownTitle(window);
        const QString path = Path(QString::fromLatin1(c.name));
        answers.push_back(path);
        DispatchCommand(CmdOpen, *window, Doc());
        EXPECT_EQ(Errors(), std::vector<int>{c.error}) << c.name;
        // The text of an error box has the id after its title, and the path fills the placeholder
        // in it.
        EXPECT_EQ(boxTexts, std::vector<QString>{LanguageString(c.error + 1, 256).arg(path)})
            << c.name << ": the box names the file";
        EXPECT_EQ(MemoryBalance, balance) << c.name;
        EXPECT_EQ(Encoded(Doc()), own) << c.name;
        EXPECT_EQ(ShownTitle(window), title) << c.name;
        EXPECT_EQ(ToQString(Doc().fileName), Path("own.vsk")) << c.name << ": the old name stays";
    }

    // Save after a failed open writes the window's own file, never the one that failed.
    DrawStroke(Doc(), {{1.0, 1.0}});
    // Save uses the document's file name without asking, so a name taken over from a failed open
    // would send this write to the wrong file.
    DispatchCommand(CmdSave, *window, Doc());
    EXPECT_EQ(FileBytes(Path("damaged.vsk")), damaged);
    EXPECT_EQ(FileBytes(Path("own.vsk")), Encoded(Doc()));
}

TEST_F(FileCommands, FailedOpenInANewWindowKeepsItFreshAndNameless) {
    DrawStroke(Doc(), {{0.5, 0.5}});
    WriteBytes(Path("broken.vsk"), "Vesk 5.0");
    const qsizetype windowsBefore = MainWindows().size();
    answers.push_back(Path("broken.vsk"));
    DispatchCommand(CmdOpen, *window, Doc());
    EXPECT_EQ(Errors(), std::vector<int>{NotDrawingError});
    // Unlike a cancelled Open, which closes its new window, a failed one leaves the window there,
    // blank.
    ASSERT_EQ(MainWindows().size(), windowsBefore + 1) << "the new window stays open";
    MainWindow* openedWindow = OtherWindow(window);
    ASSERT_NE(openedWindow, nullptr);
    Document& opened = openedWindow->document();
    EXPECT_TRUE(IsFreshDrawing(opened));
    EXPECT_TRUE(opened.fileName.empty());

    // Its Save asks for a name instead of replacing the broken file.
    DispatchCommand(CmdSave, *openedWindow, opened);
    // The last request is the one that counts, as the Open above already recorded its own. The
    // queue is empty now, so this dialog is cancelled.
    EXPECT_TRUE(requests.back().save);
    EXPECT_EQ(FileBytes(Path("broken.vsk")), QByteArray("Vesk 5.0"));
}

TEST_F(FileCommands, SaveIntoAMissingOrNonFolderFailsWithoutTakingTheName) {
    // A file used as a folder in one path and a folder that does not exist in the other: both must
    // end in the same create error.
    WriteBytes(Path("plain"), "not a folder");
    for (const QString& path : {Path("plain/inside.vsk"), Path("nowhere/inside.vsk")}) {
        boxes.clear();
        boxTexts.clear();
        answers.push_back(path);
        DispatchCommand(CmdSaveAs, *window, Doc());
        EXPECT_EQ(Errors(), std::vector<int>{DrawingCreateError}) << path.toStdString();
        EXPECT_EQ(boxTexts,
                  std::vector<QString>{LanguageString(DrawingCreateError + 1, 256).arg(path)});
        // The name is taken only after a write succeeds, so the second path also starts from a
        // nameless window.
        EXPECT_TRUE(Doc().fileName.empty());
        EXPECT_EQ(ShownTitle(window), LanguageString(ProgramTitleStringId, 16));
    }
}

// A write that fails half-way (here: the file-size limit of the process) must leave the
// old file exactly as it was.
TEST_F(FileCommands, FailedWriteLeavesTheOldFileIntact) {
    answers.push_back(Path("kept.vsk"));
    SaveDrawingAs(Doc());
    const QByteArray old = FileBytes(Path("kept.vsk"));
    ASSERT_EQ(old.size(), 118);

    // Points take about 18 bytes each, going by the 90 KB for 5000 below, so four bring the file
    // to about 118 + 72 = 190 bytes, past the limit of 150 that the old 118 would fit.
    DrawStroke(Doc(), {{0.1, 0.1}, {0.2, 0.2}, {0.3, 0.3}, {0.4, 0.4}});
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error the save
    // can report, so this must come before the limit is set.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered; with the hard limit untouched, the process may raise it
    // again without special rights.
    small.rlim_cur = 150;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    SaveDrawing(Doc());
    // Put back before any check, since the limit holds for the whole process, including whatever
    // the test run writes. An ASSERT between setting and restoring could return early and leave it
    // in force.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(Errors(), std::vector<int>{DrawingCreateError});
    EXPECT_EQ(FileBytes(Path("kept.vsk")), old);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"kept.vsk"})
        << "no temporary file is left behind";
}

// A full disk has its own box; the old file stays as it was. The save runs in a child
// of this test inside a 64 KiB file system of its own (a private mount namespace);
// where the system allows no such mount, the test is skipped.
TEST_F(FileCommands, SaveOntoAFullDiskSaysSoAndKeepsTheOldFile) {
    const char* const FolderVariable = "VESK_FULL_DISK_FOLDER";
    // The variable tells the two roles apart: unset, this is the parent that starts the child;
    // set, this is the child and holds the mounted folder.
    const QString mounted = qEnvironmentVariable(FolderVariable);
    if (mounted.isEmpty()) {
        QTemporaryDir mountPoint;
        ASSERT_TRUE(mountPoint.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(FolderVariable), mountPoint.path());
        // The filter picks this same test in the child, and the variable in its environment keeps
        // the child from starting another. The shell command receives the mount point as $0,
        // quoted so that a path with spaces stays one word.
        const TestChild child = RunTestChildInPrivateMount(
            QStringLiteral("FileCommands.SaveOntoAFullDisk*"), environment,
            QStringLiteral("mount -t tmpfs -o size=64k tmpfs \"$0\""), mountPoint.path());
        // A child that could not run means a skip; one that ran and did not pass is a failure.
        if (!child.ran) GTEST_SKIP() << "no tmpfs mount here: " << child.output.constData();
        EXPECT_TRUE(child.passed) << child.output.constData();
        // The parent must stop here, as with `mounted` empty the path below would become /kept.vsk
        // in the root folder.
        return;
    }

    const QString path = mounted + QStringLiteral("/kept.vsk");
    answers.push_back(path);
    SaveDrawingAs(Doc());
    const QByteArray old = FileBytes(path);
    ASSERT_EQ(old.size(), 118);
    // 5000 points at 18 bytes make 90,000 bytes, more than the 65,536 of the file system, while
    // the first save of 118 fitted easily.
    for (int i = 0; i < 5000; ++i)  // 90 KB of points
        ApplyPenEvent({i * 1e-4, 0.5}, Doc(), PenVertex);
    SaveDrawing(Doc());
    EXPECT_EQ(Errors(), std::vector<int>{DiskFullError});
    EXPECT_EQ(FileBytes(path), old);
    EXPECT_EQ(QDir(mounted).entryList(QDir::Files), QStringList{"kept.vsk"});
}

// Save goes through a link to its file and the window keeps the link's name; Save As onto
// a pipe or a device is refused by a box that names it, and neither the name nor what
// is there changes.
TEST_F(FileCommands, SaveWritesWhereALinkPointsAndNeverOverWhatIsNoFile) {
    WriteBytes(Path("real.vsk"), "old");
    // The link text is relative, so it has to be resolved against the link's own folder.
    ASSERT_TRUE(QFile::link(QStringLiteral("real.vsk"), Path("link.vsk")));
    DrawStroke(Doc(), {{0.5, 0.5}, {1.0, -1.0}});
    answers.push_back(Path("link.vsk"));
    SaveDrawingAs(Doc());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(FileBytes(Path("real.vsk")), Encoded(Doc()));
    // Had the save replaced the link itself by a file, the bytes would read back the same through
    // link.vsk; this check tells the two apart.
    EXPECT_EQ(LinkTextAt(Path("link.vsk")), QStringLiteral("real.vsk"));
    EXPECT_EQ(ShownTitle(window), QStringLiteral("link.vsk"));

    // Kinds this process cannot create are collected, so the others are still tested before the
    // skip is reported.
    QStringList notMade;
    for (const SpecialFile kind : {SpecialFile::Fifo, SpecialFile::Device}) {
        const QString path = Path(kind == SpecialFile::Fifo ? "fifo.vsk" : "device.vsk");
        if (!MakeSpecialFile(kind, path)) {
            notMade << path;
            continue;
        }
        SCOPED_TRACE(path.toStdString());
        const std::string before = KindAt(path);
        boxes.clear();
        boxTexts.clear();
        answers.push_back(path);
        DispatchCommand(CmdSaveAs, *window, Doc());
        // Errors() does not look for this title, so the box titles are compared directly.
        EXPECT_EQ(boxes, std::vector<QString>{LanguageString(NotAFileError, 64)});
        EXPECT_EQ(boxTexts, std::vector<QString>{LanguageString(NotAFileError + 1, 256).arg(path)});
        EXPECT_EQ(KindAt(path), before);
        EXPECT_EQ(ToQString(Doc().fileName), Path("link.vsk"));
    }
    if (!notMade.isEmpty())
        GTEST_SKIP() << "cannot be made here: " << notMade.join(", ").toStdString();
}

TEST_F(FileCommands, TitleIsTheFileNameCutTo127Characters) {
    // 150 letters and the 4 of the extension make 154, so the cut at 127 leaves only letters and
    // drops the extension.
    const QString longName = QString(150, QLatin1Char('n')) + QStringLiteral(".vsk");
    answers.push_back(Path(longName));
    SaveDrawingAs(Doc());
    EXPECT_EQ(ShownTitle(window), longName.left(127));

    // Across a load, too: the file's own name, not the folder.
    QDir(folder.path()).mkdir(QStringLiteral("sub"));
    QFile::copy(Path(longName), Path("sub/short.vsk"));
    MainWindow* fresh = CreateMainWindow();
    answers.push_back(Path("sub/short.vsk"));
    OpenDrawing(fresh->document());
    EXPECT_EQ(ShownTitle(fresh), QStringLiteral("short.vsk"));
}

// Sets an environment variable for the life of the scope.
class ScopedVariable {
  public:
    // Keeps the pointer, not a copy of the name, so the name must outlive the object. The old
    // state is read in the initialisers, before the body overwrites it.
    ScopedVariable(const char* name, const QByteArray& value)
        : variableName(name), had(qEnvironmentVariableIsSet(name)), old(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedVariable() {
        // A variable that was unset must be removed again, because an empty value is not the same
        // as none.
        if (had) {
            qputenv(variableName, old);
        } else {
            qunsetenv(variableName);
        }
    }
    // A copy would restore the variable a second time, at the end of its own life.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* variableName;
    bool had;
    QByteArray old;
};

TEST_F(FileCommands, DialogsStartInTheFilesFolderElseTheLastUsedElseTheUsersOwn) {
    // A home of our own: no Pictures or Documents folder until the test makes one.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const ScopedVariable homeVariable("HOME", home.path().toLocal8Bit());
    // Qt looks up the user's Pictures and Documents folders in a file under the configuration
    // folder, so HOME alone would not keep the real settings out.
    const ScopedVariable configVariable("XDG_CONFIG_HOME", home.filePath(".config").toLocal8Bit());
    const QDir homeFolder(home.path());
    // The window is blank and each dialog is cancelled, so no window, file name or last folder
    // changes between calls.
    const auto openStartsIn = [&] {
        DispatchCommand(CmdOpen, *window, Doc());  // cancelled
        return requests.back().startFolder;
    };
    EXPECT_EQ(openStartsIn(), home.path()) << "neither Pictures nor Documents exists";
    homeFolder.mkdir(QStringLiteral("Documents"));
    EXPECT_EQ(openStartsIn(), home.filePath("Documents"));
    homeFolder.mkdir(QStringLiteral("Pictures"));
    // With both folders present, Pictures comes before Documents.
    EXPECT_EQ(openStartsIn(), home.filePath("Pictures"));

    // A name chosen in a dialog makes its folder the last one used, for every window.
    QDir(folder.path()).mkpath(QStringLiteral("a"));
    QDir(folder.path()).mkpath(QStringLiteral("b"));
    answers.push_back(Path("a/first.vsk"));
    DispatchCommand(CmdSaveAs, *window, Doc());
    MainWindow* fresh = CreateMainWindow();
    DispatchCommand(CmdOpen, *fresh, fresh->document());
    EXPECT_EQ(requests.back().startFolder, Path("a"));

    // A window with a file starts in that file's folder, whatever was used last.
    DrawStroke(Doc(), {{0.5, 0.5}});
    answers.push_back(Path("b/second.vsk"));
    DispatchCommand(CmdSaveAs, *window, Doc());
    // Opened by path without a dialog, so the last folder used stays at b, as the Open from
    // `fresh` below confirms.
    MainWindow* fromA = OpenFileInNewWindow(Path("a/first.vsk"));
    ASSERT_NE(fromA, nullptr);
    DispatchCommand(CmdSaveAs, *fromA, fromA->document());
    EXPECT_EQ(requests.back().startFolder, Path("a"));
    EXPECT_EQ(requests.back().startPath, Path("a/first.vsk"));
    DispatchCommand(CmdOpen, *fresh, fresh->document());
    EXPECT_EQ(requests.back().startFolder, Path("b"));

    // A file whose folder has gone falls back to the last folder used.
    QDir(Path("a")).removeRecursively();
    // The window still has the name a/first.vsk, but its folder no longer exists and cannot be
    // offered.
    DispatchCommand(CmdSaveAs, *fromA, fromA->document());
    EXPECT_EQ(requests.back().startFolder, Path("b"));
}

// The system's dialog itself, with a name typed into it: Save adds the extension to a
// name without one, Open takes the name exactly as typed.
TEST_F(FileCommands, TheRealDialogOpensTheTypedNameAndSavesWithTheExtension) {
    PlatformSeams real = CurrentSeams();
    // With no function set here the system's dialog is used; the message box stays the fake one,
    // as it was copied along.
    real.askFileName = nullptr;
    const ScopedSeams<PlatformSeams> realDialog(std::move(real));
    WriteBytes(Path("plain"), Encoded(Doc()));
    for (const bool save : {false, true}) {
        const FileDialogRequest request = {window, save, save ? FileDialogOverwritePrompt : 0,
                                           QString(), folder.path()};
        QString chosen;
        // Must be in place before AskFileName, which does not return until the dialog is closed.
        const ModalAnswer typeName([&](QWidget* shown) {
            auto* dialog = qobject_cast<QFileDialog*>(shown);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->directory().absolutePath(), folder.path());
            // The name of the edit field inside Qt's own file dialog, so this depends on Qt
            // drawing the dialog itself.
            auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(nameEdit, nullptr);
            nameEdit->setText(QStringLiteral("plain"));
            QTest::keyClick(nameEdit, Qt::Key_Return);
        });
        EXPECT_TRUE(AskFileName(request, chosen));
        EXPECT_EQ(chosen, Path(save ? "plain.vsk" : "plain")) << "save: " << save;
    }
}

// Drags `data` over the middle of the window's drawing, as the system hands a drag to the
// window, and lets go there when `drop` is set. Returns whether the window took the drag.
bool DragOnto(MainWindow& window, const QMimeData& data, bool drop) {
    const QWidget* drawing = window.drawingWidget();
    // The events go to the top-level window, so the point must be in its coordinates and not in
    // those of the drawing.
    const QPoint middle = drawing->mapTo(&window, drawing->rect().center());
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.windowHandle(), &enter);
    // A window that refuses the drag gets no drop, just as with a real drag.
    if (!enter.isAccepted() || !drop) return enter.isAccepted();
    QDropEvent release(QPointF(middle), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.windowHandle(), &release);
    return release.isAccepted();
}

QMimeData* Carrying(const QList<QUrl>& urls) {
    // Has no parent, so the caller owns it; the tests put it in a unique_ptr.
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}

TEST_F(FileCommands, OnlyLocalDrawingFilesMayBeDropped) {
    const QUrl drawing = QUrl::fromLocalFile(Path("a.vsk"));
    // None of these files is created: the drag is judged by the address and extension alone, and
    // one unsuitable entry refuses the whole set.
    const struct {
        const char* what;
        QList<QUrl> urls;
        bool taken;
    } cases[] = {
        {"a drawing", {drawing}, true},
        {"capitals", {QUrl::fromLocalFile(Path("A.VSK"))}, true},
        {"two drawings", {drawing, QUrl::fromLocalFile(Path("b.vsk"))}, true},
        {"a picture", {QUrl::fromLocalFile(Path("a.png"))}, false},
        {"no extension", {QUrl::fromLocalFile(Path("vsk"))}, false},
        {"a drawing and a picture", {drawing, QUrl::fromLocalFile(Path("a.png"))}, false},
        {"a drawing on the web", {QUrl(QStringLiteral("https://example.org/a.vsk"))}, false},
        {"no files", {}, false},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<QMimeData> data(Carrying(c.urls));
        EXPECT_EQ(DragOnto(*window, *data, false), c.taken) << c.what;
    }
    QMimeData text;
    // Holds a path but no URLs, so there is no file for the window to take.
    text.setText(Path("a.vsk"));
    EXPECT_FALSE(DragOnto(*window, text, false)) << "a file name as text";
}

TEST_F(FileCommands, DroppedDrawingsOpenFirstIntoAFreshWindowThenIntoNewOnes) {
    DocumentPtr first = MakeDocument();
    DrawStroke(*first, {{0.5, 0.5}, {1.0, 1.0}});
    DocumentPtr second = MakeDocument();
    DrawStroke(*second, {{-1.0, 0.0}, {0.0, -1.0}});
    WriteBytes(Path("first.vsk"), Encoded(*first));
    WriteBytes(Path("SECOND.VSK"), Encoded(*second));
    const qsizetype windowsBefore = MainWindows().size();

    const std::unique_ptr<QMimeData> data(Carrying(
        {QUrl::fromLocalFile(Path("first.vsk")), QUrl::fromLocalFile(Path("SECOND.VSK"))}));
    ASSERT_TRUE(DragOnto(*window, *data, true));
    // The files may open after the drop event has returned. Two files give one new window, because
    // the blank `window` takes the first.
    ASSERT_TRUE(WaitFor([&] { return MainWindows().size() == windowsBefore + 1; }));
    EXPECT_EQ(Encoded(Doc()), Encoded(*first));
    EXPECT_EQ(ToQString(Doc().fileName), Path("first.vsk"));
    MainWindow* other = OtherWindow(window);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(Encoded(other->document()), Encoded(*second));
    EXPECT_EQ(ShownTitle(other), QStringLiteral("SECOND.VSK"));

    // On a window with a drawing, even the first file goes into a new window.
    delete other;
    ASSERT_TRUE(DragOnto(*window, *data, true));
    // Removing `other` brought the count back to windowsBefore, and now both files need a window
    // of their own.
    ASSERT_TRUE(WaitFor([&] { return MainWindows().size() == windowsBefore + 2; }));
    EXPECT_EQ(Encoded(Doc()), Encoded(*first));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FileCommands, ADroppedFileThatFailsShowsItsBoxAndLeavesNoWindow) {
    WriteBytes(Path("broken.vsk"), "Vesk 5.0");
    DocumentPtr good = MakeDocument();
    WriteBytes(Path("good.vsk"), Encoded(*good));
    const qsizetype windowsBefore = MainWindows().size();

    const std::unique_ptr<QMimeData> data(
        Carrying({QUrl::fromLocalFile(Path("broken.vsk")), QUrl::fromLocalFile(Path("missing.vsk")),
                  QUrl::fromLocalFile(Path("good.vsk"))}));
    // The drag is taken although two of the files cannot be opened, since the names end in .vsk
    // and the contents are looked at only later.
    ASSERT_TRUE(DragOnto(*window, *data, true));
    ASSERT_TRUE(WaitFor([&] { return boxes.size() == 2; }));
    // The boxes follow the order of the dropped files, and a failure does not stop the ones after
    // it.
    EXPECT_EQ(Errors(), (std::vector<int>{NotDrawingError, DrawingOpenError}));
    EXPECT_EQ(MainWindows().size(), windowsBefore + 1) << "only the good file has a new window";
    EXPECT_TRUE(IsFreshDrawing(Doc()));
    EXPECT_TRUE(Doc().fileName.empty()) << "the window keeps no name of a file that failed";
    EXPECT_EQ(ShownTitle(window), LanguageString(ProgramTitleStringId, 16));
}

}  // namespace
