// Unsaved changes: the title's mark shows exactly when closing would lose work, and
// closing such a window (its close box, Ctrl+W, File > Exit) asks Save / Discard /
// Cancel first; a blank drawing, or one that matches its file, never asks.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <deque>

#include "core/document/pen_input.h"
#include "gui/app/dispatcher.h"
#include "gui/app/file_commands.h"
#include "gui/app/unsaved_changes.h"
#include "gui/platform/file_dialog.h"
#include "gui/platform/qt_text.h"
#include "support/drawing_builder.h"
#include "support/gui_app_fixture.h"

namespace {

class UnsavedChanges : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        PlatformSeams answering = CurrentSeams();
        answering.askFileName = [this](const FileDialogRequest&, QString& chosen) {
            ++dialogs;
            if (saveAs.empty()) return false;
            chosen = saveAs.front();
            saveAs.pop_front();
            return !chosen.isEmpty();  // an empty answer stands for Cancel
        };
        scoped.emplace(std::move(answering));
    }
    void TearDown() override {
        scoped.reset();
        AppTest::TearDown();
    }

    QString Path(const char* name) const { return folder.filePath(QLatin1String(name)); }
    static QByteArray FileBytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A stroke placed as the pen does it, with the repaint that every change asks for.
    static void Draw(MainWindow& window) {
        DrawStroke(window.document(), {{0.1, 0.2}, {0.3, 0.4}});
        InvalidateDrawing(window.document());
    }

    static bool IsOpen(const MainWindow* window) {
        FlushDeletes();
        return MainWindows().contains(window);
    }

    QTemporaryDir folder;
    std::deque<QString> saveAs;  // the answers of the save dialog
    int dialogs = 0;
    std::optional<ScopedSeams<PlatformSeams>> scoped;
};

// The mark follows what closing would lose: work that no file holds. A pointer that only
// moves marks nothing; a clear does, as Undo would bring its strokes back.
TEST_F(UnsavedChanges, TheTitleIsMarkedExactlyWhileClosingWouldLoseWork) {
    MainWindow* window = NewMainWindow();
    Document& document = window->document();
    const auto step = [&](const char* what, auto change, bool marked) {
        change();
        EXPECT_EQ(window->isWindowModified(), marked) << what;
        EXPECT_EQ(window->hasUnsavedChanges(), marked) << what;
        EXPECT_EQ(ShownTitle(window).endsWith(QLatin1Char('*')), marked) << what;
    };
    step(
        "blank", [] {}, false);
    step(
        "a move", [&] { HandlePenEvent(*window->drawingWidget(), 40, 40, PenMove); }, false);
    step(
        "a point", [&] { HandlePenEvent(*window->drawingWidget(), 40, 40, PenVertex); }, true);
    step(
        "undone", [&] { DispatchCommand(CmdUndo, *window, document); }, false);
    step(
        "a stroke", [&] { Draw(*window); }, true);
    saveAs = {Path("drawn.vsk")};
    step(
        "saved", [&] { DispatchCommand(CmdSave, *window, document); }, false);
    EXPECT_EQ(ShownTitle(window), QStringLiteral("drawn.vsk"));
    step(
        "a move after the save", [&] { HandlePenEvent(*window->drawingWidget(), 70, 20, PenMove); },
        false);
    step(
        "an option", [&] { DispatchCommand(CmdShowGuide, *window, document); }, true);
    step(
        "saved again", [&] { DispatchCommand(CmdSave, *window, document); }, false);
    step(
        "the other look of lines", [&] { DispatchCommand(CmdSmoothLines, *window, document); },
        false);
    step(
        "cleared", [&] { DispatchCommand(CmdClear, *window, document); }, true);
    step(
        "brought back", [&] { DispatchCommand(CmdUndo, *window, document); }, true);
    EXPECT_EQ(dialogs, 1) << "the second save needs no name";
}

// Every answer to the question on closing, for a drawing without a file and for one
// whose file it no longer matches.
TEST_F(UnsavedChanges, ClosingAsksAndEachAnswerDoesWhatItSays) {
    const struct {
        const char* name;
        bool hasFile;
        int answer;
        bool dialogSaves;  // the save dialog's answer: a name, or Cancel
        bool closes;
        bool written;
    } cases[] = {
        {"new, save", false, MessageBoxYes, true, true, true},
        {"new, save cancelled in the dialog", false, MessageBoxYes, false, false, false},
        {"new, discard", false, MessageBoxNo, false, true, false},
        {"new, cancel", false, MessageBoxCancel, false, false, false},
        {"new, box closed without an answer", false, 0, false, false, false},
        {"filed, save", true, MessageBoxYes, false, true, true},
        {"filed, discard", true, MessageBoxNo, false, true, false},
        {"filed, cancel", true, MessageBoxCancel, false, false, false},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("case%1.vsk").arg(++index);
        const QString file = folder.filePath(name);
        MainWindow* window = NewMainWindow();
        if (c.hasFile) {
            saveAs = {file};
            Draw(*window);
            DispatchCommand(CmdSaveAs, *window, window->document());
        }
        const QByteArray before = FileBytes(file);
        Draw(*window);
        saveAs = {c.dialogSaves ? file : QString()};
        Questions().clear();
        QuestionAnswer() = c.answer;

        QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
        ASSERT_EQ(Questions().size(), 1);
        EXPECT_EQ(Questions().front(), c.hasFile ? LanguageString(UnsavedFileText, 256).arg(name)
                                                 : LanguageString(UnsavedNewDrawingText, 256));
        EXPECT_EQ(IsOpen(window), !c.closes);
        EXPECT_EQ(FileBytes(file) != before, c.written);
        if (IsOpen(window)) {
            QuestionAnswer() = MessageBoxNo;
            window->close();
            FlushDeletes();
        }
    }
}

// Only work that would be lost asks: a blank drawing, a drawing just opened and
// looked at, or one saved, closes at once.
TEST_F(UnsavedChanges, NothingToLoseClosesWithoutAsking) {
    MainWindow* blank = NewMainWindow();
    HandlePenEvent(*blank->drawingWidget(), 30, 30, PenMove);
    MainWindow* saved = NewMainWindow();
    Draw(*saved);
    saveAs = {Path("kept.vsk")};
    DispatchCommand(CmdSave, *saved, saved->document());
    MainWindow* opened = NewMainWindow();
    opened->document().fileName = ToSysString(Path("kept.vsk"));
    ASSERT_TRUE(ReadDrawingFile(opened->document()));
    HandlePenEvent(*opened->drawingWidget(), 90, 10, PenMove);
    for (MainWindow* window : {blank, saved, opened})
        EXPECT_TRUE(window->close());
    EXPECT_TRUE(Questions().isEmpty());
}

// File > Exit closes the windows one after the other, each asking; the first one kept
// open keeps the rest open too, so Cancel cancels the whole exit.
TEST_F(UnsavedChanges, ExitAsksWindowByWindowAndStopsAtCancel) {
    MainWindow* blank = NewMainWindow();
    MainWindow* first = NewMainWindow();
    Draw(*first);
    MainWindow* second = NewMainWindow();
    Draw(*second);
    MainWindow* third = NewMainWindow();
    Draw(*third);
    int asked = 0;
    PlatformSeams answering = CurrentSeams();
    answering.showMessageBox = [&asked](const QString&, const QString&, unsigned) {
        return ++asked == 1 ? MessageBoxNo : MessageBoxCancel;
    };
    {
        const ScopedSeams scopedAnswers(std::move(answering));
        QTest::keyClick(second, Qt::Key_Q, Qt::ControlModifier);
        FlushDeletes();
    }
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(MainWindows(), (QList<MainWindow*>{second, third}));
    (void)blank;
    (void)first;

    DispatchCommand(CmdExit, *third, third->document());
    FlushDeletes();
    EXPECT_TRUE(MainWindows().isEmpty()) << "discarded by the fixture's answer";
}

TEST(DrawingTitle, EndsInTheMarkAndKeepsAMarkWrittenInTheName) {
    QWidget window;
    SetDrawingTitle(window, QStringLiteral("a[*]b.vsk"));
    window.setWindowModified(true);
    window.winId();  // the title the desktop shows is made for its window
    EXPECT_EQ(window.windowHandle()->title(), QStringLiteral("a[*]b.vsk*"));
    window.setWindowModified(false);
    EXPECT_EQ(window.windowHandle()->title(), QStringLiteral("a[*]b.vsk"));
}

}  // namespace
