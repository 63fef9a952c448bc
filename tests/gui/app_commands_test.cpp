// Commands from the toolbars, the menu and the shortcuts, and what each does to the
// window's drawing, the other windows and the process.
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <set>

#include "core/document/drawing_codec.h"
#include "gui/app/accelerators.h"
#include "gui/app/dispatcher.h"
#include "gui/app/drawing_widget.h"
#include "gui/app/window_status.h"
#include "gui/platform/file_dialog.h"
#include "gui/platform/qt_text.h"
#include "support/gui_app_fixture.h"
#include "support/gui_wait.h"

namespace {

// Left clicks at the points, then a right click at the last one: a finished stroke.
void DrawStroke(MainWindow& window, std::initializer_list<QPoint> points) {
    // Each point gets a press and release of the left button, so two points make two left clicks.
    // The right click that follows lands on the last point again.
    for (const QPoint& point : points) {
        QTest::mouseClick(window.drawingWidget(), Qt::LeftButton, Qt::NoModifier, point);
    }
    // The list must hold at least one point, because its last element is read here for the closing
    // click.
    QTest::mouseClick(window.drawingWidget(), Qt::RightButton, Qt::NoModifier,
                      *std::prev(points.end()));
}

// Finds the menu through the command id stored in its actions' data, not through its text, so the
// result doesn't depend on the language. findChildren is recursive, so submenus are searched too.
// The first menu with a match is returned, or null when the id is in none.
QMenu* MenuHolding(MainWindow& window, CommandId id) {
    for (QMenu* menu : window.menuBar()->findChildren<QMenu*>()) {
        for (QAction* action : menu->actions()) {
            // The isValid test matters because an action without data, such as a separator,
            // converts to 0 and would otherwise match a command whose id is 0.
            if (action->data().isValid() && action->data().toInt() == id) return menu;
        }
    }
    return nullptr;
}

// Gives the item as a user would find it on opening the menu. The menu is never really shown:
// emitting aboutToShow by hand runs whatever refreshes its items, and only then is the item looked
// up. State read from an action fetched earlier is as old as the last emission, so call this again
// after each command.
QAction* MenuAction(MainWindow& window, CommandId id) {
    QMenu* menu = MenuHolding(window, id);
    if (menu == nullptr) return nullptr;
    emit menu->aboutToShow();
    for (QAction* action : menu->actions()) {
        if (action->data().toInt() == id) return action;
    }
    return nullptr;
}

// Reads the check mark after the same hand-made aboutToShow, since the marks are brought up to
// date when the menu opens. The id must belong to one of the window's menus, as the menu is used
// without a null test.
bool MenuChecked(MainWindow& window, CommandId id) {
    QMenu* menu = MenuHolding(window, id);
    emit menu->aboutToShow();
    for (QAction* action : menu->actions()) {
        if (action->data().toInt() == id) return action->isChecked();
    }
    return false;
}

}  // namespace

// Both cases run in the same window, one after the other. A new drawing starts in WallpaperP6m, so
// the first case chooses the group already set and must still clear; the second moves to another
// group. When the chime can't be played, a click is expected after the attempt, which is why the
// first case lists two sounds and the second only one.
TEST_F(AppTest, ChoosingAGroupClearsTheDrawingEvenTheCurrentOneAndChimes) {
    MainWindow* window = NewMainWindow();
    Document& document = window->document();

    struct Case {
        CommandId id;
        bool chimeWorks;
        std::vector<SoundId> sounds;
    };
    const Case cases[] = {
        {CmdGroupBase + WallpaperP6m,
         false,
         {SoundId::Chime, SoundId::Click1}},  // the current group
        {CmdGroupBase + WallpaperPm, true, {SoundId::Chime}},
    };
    for (const Case& c : cases) {
        DrawStroke(*window, {{30, 30}, {80, 40}});
        // Without this check the test could pass on a drawing that was blank all along. One
        // finished stroke already counts as two, because finishing it leaves a further stroke
        // ready at the end of the list.
        ASSERT_GT(CountStrokes(document), 1);
        // The second round would otherwise still see the Chime and Click1 left by the first.
        Sounds().clear();
        ChimeWorks() = c.chimeWorks;
        Press(*window, c.id);
        EXPECT_TRUE(IsFreshDrawing(document)) << c.id;
        // A group command is the base id plus the group's index, so subtracting the base gives
        // back the index the document must hold.
        EXPECT_EQ(document.groupIndex, c.id - CmdGroupBase);
        EXPECT_TRUE(window->toolbarAction(c.id)->isChecked());
        EXPECT_EQ(Sounds(), c.sounds) << c.id;
    }
}

// The strokes part of the drawing file: every stroke and point, without the settings.
static std::vector<uint8_t> StrokeBytes(const Document& document) {
    // The settings, the group among them, sit in a header of fixed size at the front of the
    // encoded drawing. Cutting it off lets the same strokes compare equal under two different
    // groups, which the undo tests below depend on.
    const std::vector<uint8_t> bytes = EncodeDrawing(document);
    return {bytes.begin() + DrawingHeaderSize, bytes.end()};
}

// A group button or Edit > Clear empties the drawing; Ctrl+Z brings it back, in the
// group chosen, and the next Ctrl+Z takes back its newest point as usual.
TEST_F(AppTest, UndoAfterAGroupChoiceOrAClearBringsTheStrokesBack) {
    MainWindow* window = NewMainWindow();
    Document& document = window->document();
    Press(*window, CmdToolBase + 4);
    DrawStroke(*window, {{30, 30}, {80, 40}});
    // A left click with no right click leaves this stroke under way, so the drawing to be restored
    // holds a finished stroke and an unfinished one with two points: the one clicked and the one
    // after it.
    QTest::mouseClick(window->drawingWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 90));
    const std::vector<uint8_t> drawn = StrokeBytes(document);

    // The group chosen differs from the starting one, so the checks after the undo can tell that
    // the strokes came back while the group did not.
    Press(*window, CmdGroupBase + FriezeP11g);
    ASSERT_TRUE(IsFreshDrawing(document));
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(StrokeBytes(document), drawn);
    EXPECT_EQ(document.groupIndex, FriezeP11g);

    QMenu* edit = MenuHolding(*window, CmdClear);
    ASSERT_NE(edit, nullptr);
    for (QAction* action : edit->actions()) {
        if (action->data().toInt() == CmdClear) action->trigger();
    }
    ASSERT_TRUE(IsFreshDrawing(document));
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(StrokeBytes(document), drawn);

    // The undo before this one restored the cleared strokes as a single step. This one goes on to
    // the click at (60, 90): the stroke under way drops from two points to one, and the count of
    // strokes stays at two. No beep means that none of the three undos found nothing to do.
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(CountStrokes(document), 2);
    EXPECT_EQ(CountPoints(*LastStroke(document)), 1);
    EXPECT_EQ(BeepCount(), 0);
}

// A group choice that clears a drawing says so, marks the window and lets its file go: a
// plain Save then asks for a name (in the file's folder) instead of replacing the file
// with a drawing of another group. Undo brings the strokes back in the new group. With
// Options > Keep Drawing When the Group Changes, for every window, the strokes stay and
// are drawn in the new group, and the file stays the drawing's.
TEST_F(AppTest, AGroupChoiceGuardsTheDrawingAndItsFile) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("pattern.vsk"));
    std::vector<FileDialogRequest> asked;
    QString answer = file;
    // Starting from a copy of the current seams replaces the file dialog alone and leaves the
    // others working. The lambda holds references to asked and answer, which are declared before
    // the scoped seams and so outlive them. It reads answer at each call, so assigning to that
    // variable decides what the next dialog returns; an empty name counts as a cancel.
    PlatformSeams answering = CurrentSeams();
    answering.askFileName = [&](const FileDialogRequest& request, QString& chosen) {
        asked.push_back(request);
        chosen = answer;
        return !chosen.isEmpty();
    };
    const ScopedSeams scoped(std::move(answering));
    const auto note = [](int id) { return LanguageString(id, StatusTextCapacity); };

    MainWindow* window = NewMainWindow();
    Document& document = window->document();
    DrawStroke(*window, {{30, 30}, {80, 40}});
    // This is the first request the fake dialog records, and it ties the file to the drawing. The
    // plain Save further down must be the second.
    DispatchCommand(CmdSaveAs, *window, document);
    ASSERT_EQ(ToQString(document.fileName), file);
    // The file's bytes are kept from before the group choice, to prove later that the cancelled
    // Save wrote nothing to it.
    const QByteArray saved = [&] {
        QFile read(file);
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
    }();
    const std::vector<uint8_t> strokes = StrokeBytes(document);

    Press(*window, CmdGroupBase + WallpaperPm);
    EXPECT_TRUE(IsFreshDrawing(document));
    EXPECT_TRUE(document.fileName.empty());
    EXPECT_EQ(ShownTitle(window), LanguageString(ProgramTitleStringId, 128) + QLatin1Char('*'));
    EXPECT_EQ(StatusLineOf(*window), note(GroupClearedNote));
    answer.clear();  // the save dialog is cancelled
    DispatchCommand(CmdSave, *window, document);
    ASSERT_EQ(asked.size(), 2u) << "Save asks for a name";
    // The document no longer has a file name at this point, yet the dialog must still open in the
    // folder of the file that was let go.
    EXPECT_EQ(asked.back().startFolder, folder.path());
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), saved) << "the file is left as it was";
    DispatchCommand(CmdUndo, *window, document);
    EXPECT_EQ(StrokeBytes(document), strokes);
    EXPECT_EQ(document.groupIndex, WallpaperPm);
    EXPECT_EQ(StatusLineOf(*window), note(BroughtBackNote));
    // Undo gives back the strokes but not the file, so a later Save can't overwrite the old
    // pattern with one in the new group.
    EXPECT_TRUE(document.fileName.empty());

    // A blank drawing loses nothing to a group choice: its file stays, nothing is said.
    MainWindow* blank = NewMainWindow();
    // The name is set directly on the blank document; nothing is loaded from the file.
    blank->document().fileName = ToSysString(file);
    Press(*blank, CmdGroupBase + WallpaperP4);
    EXPECT_EQ(ToQString(blank->document().fileName), file);
    EXPECT_NE(StatusLineOf(*blank), note(GroupClearedNote));

    EXPECT_FALSE(MenuChecked(*blank, CmdKeepDrawing)) << "off at start";
    // The command goes to one window and the mark is read in the other, which shows that the
    // option is shared and not kept per document.
    DispatchCommand(CmdKeepDrawing, *blank, blank->document());
    EXPECT_TRUE(MenuChecked(*window, CmdKeepDrawing)) << "for every window";
    answer = file;
    // The first window lost its file to the group choice above, so it needs one again before the
    // test can show that the file is kept.
    DispatchCommand(CmdSaveAs, *window, document);
    // A click and its undo leave a step that can be redone without changing the finished stroke.
    // The bytes are taken after the undo, so they are what the group choice has to preserve.
    QTest::mouseClick(window->drawingWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(90, 90));
    DispatchCommand(CmdUndo, *window, document);
    ASSERT_TRUE(CanRedo(document));
    const std::vector<uint8_t> kept = StrokeBytes(document);
    Press(*window, CmdGroupBase + WallpaperP6);
    EXPECT_FALSE(CanRedo(document)) << "a group choice drops what could be redone";
    EXPECT_EQ(StrokeBytes(document), kept);
    EXPECT_EQ(document.groupIndex, WallpaperP6);
    EXPECT_EQ(ToQString(document.fileName), file);
    // The strokes are the same and the file is still attached, but the new group alone makes the
    // drawing differ from what was saved.
    EXPECT_TRUE(window->isWindowModified());
    // Toggling a second time switches the shared option off, so it ends as it began.
    DispatchCommand(CmdKeepDrawing, *window, document);
    EXPECT_FALSE(MenuChecked(*window, CmdKeepDrawing));
}

// Commands that change or hand on the drawing say so in the status bar.
TEST_F(AppTest, CommandsSayWhatTheyDidInTheStatusBar) {
    QTemporaryDir folder;
    // The drawing has no file yet, so the first command, a plain Save, asks for a name and gets
    // this answer. The note it then shows holds the bare file name without its folder.
    PlatformSeams answering = CurrentSeams();
    answering.askFileName = [&folder](const FileDialogRequest&, QString& chosen) {
        chosen = folder.filePath(QStringLiteral("said.vsk"));
        return true;
    };
    const ScopedSeams scoped(std::move(answering));
    MainWindow* window = NewMainWindow();
    DrawStroke(*window, {{30, 30}, {80, 40}});
    const struct {
        CommandId command;
        QString note;
    } cases[] = {
        {CmdSave, LanguageString(SavedNote, StatusTextCapacity).arg(QStringLiteral("said.vsk"))},
        {CmdCopy, LanguageString(CopiedNote, StatusTextCapacity)},
        {CmdClear, LanguageString(ClearedNote, StatusTextCapacity)},
        {CmdUndo, LanguageString(BroughtBackNote, StatusTextCapacity)},
    };
    // The order of the cases matters: Clear needs the strokes drawn above, and Undo needs the
    // Clear just before it. The message is wiped before each command, so a note left by the
    // previous one can't satisfy the check.
    for (const auto& c : cases) {
        window->statusBar()->clearMessage();
        DispatchCommand(c.command, *window, window->document());
        EXPECT_EQ(StatusLineOf(*window), c.note) << c.command;
    }
    // Clearing a blank drawing takes nothing off, and says nothing.
    DispatchCommand(CmdClear, *window, window->document());
    // The Clear just above took off the strokes that the last case had brought back, and said so.
    // With that message wiped, the second Clear meets a blank drawing, and the line must fall back
    // to the starting pen hint.
    window->statusBar()->clearMessage();
    DispatchCommand(CmdClear, *window, window->document());
    EXPECT_EQ(StatusLineOf(*window), LanguageString(PenHintStartText, StatusTextCapacity));
}

// The drawing holds a finished stroke, first in the list, and one under way, last in the list.
// Each choice must reach the document's current style and the last stroke, while the first keeps
// what it was drawn with. A button's position is also the value stored in the style: pressing 7
// moves the curve kind from 8 to 7 in the last stroke and leaves 8 in the first. The three
// starting values, 0, 8 and 10, are the buttons that must be released at the end.
TEST_F(AppTest, AToolChoiceRestylesOnlyTheStrokeUnderWay) {
    MainWindow* window = NewMainWindow();
    Document& document = window->document();
    DrawStroke(*window, {{30, 30}, {80, 40}});
    QTest::mouseClick(window->drawingWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(90, 90));

    struct Case {
        int position;
        int32_t (*value)(const StrokeStyle& style);
        int32_t before;
    };
    const Case cases[] = {
        {2, [](const StrokeStyle& s) { return s.colourIndex; }, 0},
        {7, [](const StrokeStyle& s) { return static_cast<int32_t>(s.curveKind); }, 8},
        {13, [](const StrokeStyle& s) { return s.widthIndex; }, 10},
    };
    for (const Case& c : cases) {
        Sounds().clear();
        Press(*window, static_cast<CommandId>(CmdToolBase + c.position));
        EXPECT_EQ(c.value(document.style), c.position);
        EXPECT_EQ(c.value(document.strokes->style), c.before)
            << "the finished stroke keeps its style";
        EXPECT_EQ(c.value(LastStroke(document)->style), c.position);
        EXPECT_TRUE(
            window->toolbarAction(static_cast<CommandId>(CmdToolBase + c.position))->isChecked());
        EXPECT_EQ(Sounds(), std::vector<SoundId>{SoundId::Click1});
    }
    // The other buttons of each check group are released.
    EXPECT_FALSE(window->toolbarAction(CmdToolBase + 0)->isChecked());
    EXPECT_FALSE(window->toolbarAction(CmdToolBase + 8)->isChecked());
    EXPECT_FALSE(window->toolbarAction(CmdToolBase + 10)->isChecked());
}

// Beeps are counted over the whole test and never reset, so each expected number includes the
// earlier ones. The keys go sometimes to the window and sometimes to the drawing widget, and must
// work in both.
TEST_F(AppTest, ShortcutsSendTheirCommandsAndNoOtherKeysDoAnything) {
    MainWindow* window = NewMainWindow();
    Document& document = window->document();

    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(BeepCount(), 1) << "nothing to undo";

    QTest::mouseClick(window->drawingWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QTest::keyClick(window->drawingWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(IsFreshDrawing(document));
    EXPECT_EQ(BeepCount(), 1);
    // Redo, by either of its shortcuts, and a beep when there is nothing to redo.
    for (const auto redo : {Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier),
                            Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        // The round with Shift uses Z and the one without uses Y. In each, the first press
        // restores the click as a stroke of two points and the second finds nothing left and
        // beeps, taking the count from 1 to 2 and then from 2 to 3. The undo at the end of the
        // round makes the step available to the next.
        const Qt::Key key = redo == Qt::ControlModifier ? Qt::Key_Y : Qt::Key_Z;
        QTest::keyClick(window->drawingWidget(), key, redo);
        EXPECT_EQ(CountPoints(*document.strokes), 2);
        QTest::keyClick(window, key, redo);
        EXPECT_EQ(BeepCount(), redo == Qt::ControlModifier ? 3 : 2) << "nothing to redo";
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    }
    EXPECT_TRUE(IsFreshDrawing(document));

    // With a point on the drawing, a stray undo would show as a fresh drawing, and a stray New or
    // Close as a changed window count.
    QTest::mouseClick(window->drawingWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    for (const auto modifiers : {Qt::KeyboardModifiers(Qt::NoModifier),
                                 Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier),
                                 Qt::KeyboardModifiers(Qt::AltModifier)}) {
        for (const Qt::Key key :
             {Qt::Key_Z, Qt::Key_Y, Qt::Key_N, Qt::Key_W, Qt::Key_Delete, Qt::Key_Space}) {
            QTest::keyClick(window, key, modifiers);
        }
    }
    // Z is left out here because Ctrl+Shift+Z is a real shortcut, Redo.
    for (const Qt::Key key : {Qt::Key_N, Qt::Key_W, Qt::Key_Y})
        QTest::keyClick(window, key, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(IsFreshDrawing(document));
    EXPECT_EQ(windowCount, 1);

    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(windowCount, 2);
    MainWindow* second = MainWindows().last();
    EXPECT_NE(second, window);
    EXPECT_TRUE(IsFreshDrawing(second->document()));

    QTest::keyClick(second, Qt::Key_W, Qt::ControlModifier);
    // A closed window goes only when pending deletions run, so the count is read after they have
    // been flushed.
    FlushDeletes();
    EXPECT_EQ(windowCount, 1);
    EXPECT_EQ(MainWindows(), QList<MainWindow*>{window});
}

// Redo in the Edit menu is enabled, as the menu opens, exactly when there is something
// to redo; chosen, it brings the point back.
TEST_F(AppTest, RedoIsOfferedOnlyWhenThereIsSomethingToRedo) {
    MainWindow* window = NewMainWindow();
    Document& document = window->document();
    ASSERT_NE(MenuAction(*window, CmdRedo), nullptr);
    // The item is fetched anew for each check, because the fetch itself emits the signal that
    // refreshes its enabled state.
    EXPECT_FALSE(MenuAction(*window, CmdRedo)->isEnabled());
    DrawStroke(*window, {{30, 30}, {80, 40}});
    EXPECT_FALSE(MenuAction(*window, CmdRedo)->isEnabled());
    DispatchCommand(CmdUndo, *window, document);
    QAction* redo = MenuAction(*window, CmdRedo);
    EXPECT_TRUE(redo->isEnabled());
    redo->trigger();
    // Two is the finished stroke plus the one that follows it, as it was before the undo.
    EXPECT_EQ(CountStrokes(document), 2);
    EXPECT_FALSE(MenuAction(*window, CmdRedo)->isEnabled());
    DispatchCommand(CmdUndo, *window, document);
    Press(*window, CmdGroupBase + WallpaperPm);  // a group choice drops it
    EXPECT_FALSE(MenuAction(*window, CmdRedo)->isEnabled());
    EXPECT_EQ(BeepCount(), 0);
}

// Each shortcut sends its command, whatever widget of the window has the key; a key
// that is no shortcut sends nothing.
TEST_F(AppTest, EveryShortcutSendsItsCommandAndNoOtherKeyDoes) {
    MainWindow* window = NewMainWindow();
    std::vector<CommandId> sent;
    PlatformSeams recording = CurrentSeams();
    // Commands are recorded instead of run. Close, Exit and the commands that open dialogs
    // therefore have no effect, and one window can serve all the cases.
    recording.runCommand = [&sent](QMainWindow&, CommandId id) { sent.push_back(id); };
    const ScopedSeams scoped(std::move(recording));

    constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::vector<CommandId> sends;
    } cases[] = {
        {Qt::Key_N, Ctrl, {CmdNew}},
        {Qt::Key_O, Ctrl, {CmdOpen}},
        {Qt::Key_W, Ctrl, {CmdClose}},
        {Qt::Key_S, Ctrl, {CmdSave}},
        {Qt::Key_S, Ctrl | Qt::ShiftModifier, {CmdSaveAs}},
        {Qt::Key_E, Ctrl, {CmdExport}},
        {Qt::Key_P, Ctrl, {CmdPrint}},
        {Qt::Key_Q, Ctrl, {CmdExit}},
        {Qt::Key_Z, Ctrl, {CmdUndo}},
        {Qt::Key_C, Ctrl, {CmdCopy}},
        {Qt::Key_Insert, Ctrl, {CmdCopy}},  // the desktop's own key for Copy
        {Qt::Key_S, Qt::NoModifier, {}},
        {Qt::Key_S, Qt::AltModifier, {}},
        {Qt::Key_S, Ctrl | Qt::AltModifier, {}},
        {Qt::Key_N, Ctrl | Qt::ShiftModifier, {}},
        {Qt::Key_Q, Qt::NoModifier, {}},
        {Qt::Key_E, Ctrl | Qt::ShiftModifier, {}},
        {Qt::Key_Space, Ctrl, {}},
    };
    for (const auto& c : cases) {
        // Whole lists are compared, so a shortcut handled by both the widget and its window would
        // fail as two entries, and an empty list demands that nothing is sent.
        for (QWidget* target : std::initializer_list<QWidget*>{window, window->drawingWidget()}) {
            sent.clear();
            QTest::keyClick(target, c.key, c.modifiers);
            EXPECT_EQ(sent, c.sends)
                << QKeySequence(QKeyCombination(c.modifiers, c.key)).toString().toStdString();
        }
    }
}

// Every item with a shortcut shows it (the first of its command's rows), taken from the
// table rather than the language file's text, so a shortcut the file writes after a tab
// gives way.
TEST_F(AppTest, MenusShowEveryShortcutBesideItsItem) {
    MainWindow* window = NewMainWindow();
    std::set<CommandId> shown;
    for (const Accelerator& accelerator : Accelerators()) {
        // insert reports false for a command already seen, so later rows are skipped. Redo has two
        // rows, Ctrl+Shift+Z and Ctrl+Y, and its item shows the first.
        if (!shown.insert(accelerator.commandId).second) continue;
        QMenu* menu = MenuHolding(*window, accelerator.commandId);
        ASSERT_NE(menu, nullptr) << accelerator.commandId;
        for (const QAction* item : menu->actions()) {
            if (!item->data().isValid() || item->data().toInt() != accelerator.commandId) continue;
            // Section 1 is the part after the first tab, where a menu text carries its shortcut.
            EXPECT_EQ(item->text().section(QLatin1Char('\t'), 1),
                      QKeySequence(accelerator.keys).toString(QKeySequence::NativeText));
        }
    }
    EXPECT_EQ(ShortcutText(CmdSaveAs), QStringLiteral("Ctrl+Shift+S"));
    EXPECT_EQ(ShortcutText(CmdRedo), QStringLiteral("Ctrl+Shift+Z"));
    EXPECT_TRUE(ShortcutText(CmdClear).isEmpty());

    auto* bar = new QMenuBar;
    QAction* save = bar->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("&Save\tF12"));
    // The id in the item's data is what links it to Save, so it is set before the bar is
    // installed. Installing rewrites the text in place: F12 after the tab becomes Ctrl+S, and the
    // label before it stays.
    save->setData(static_cast<int>(CmdSave));
    window->installMenuBar(bar);
    EXPECT_EQ(save->text(), QStringLiteral("&Save\tCtrl+S"));
}

// The guide and the colouring are fields of a document, so changing them in the first window must
// leave the second alone. The notation is shared: it is changed through the first window and read
// in the second, where A and B must swap as exclusive choices.
TEST_F(AppTest, OptionsToggleAndMenusShowTheirChecksWhenTheyOpen) {
    MainWindow* first = NewMainWindow();
    MainWindow* second = NewMainWindow();
    Document& document = first->document();

    EXPECT_FALSE(MenuChecked(*first, CmdShowGuide));
    EXPECT_FALSE(MenuChecked(*first, CmdColourBySymmetry));
    DispatchCommand(CmdShowGuide, *first, document);
    DispatchCommand(CmdColourBySymmetry, *first, document);
    EXPECT_EQ(document.showGuide, 1);
    EXPECT_EQ(document.colourBySymmetry, 1);
    EXPECT_TRUE(MenuChecked(*first, CmdShowGuide));
    EXPECT_TRUE(MenuChecked(*first, CmdColourBySymmetry));
    EXPECT_FALSE(MenuChecked(*second, CmdShowGuide)) << "options belong to one window";

    // A guide value of 2 (possible from a file) draws no guide, so the menu shows it off
    // and the next toggle turns the guide on.
    document.showGuide = 2;
    EXPECT_FALSE(MenuChecked(*first, CmdShowGuide));
    DispatchCommand(CmdShowGuide, *first, document);
    EXPECT_EQ(document.showGuide, 1);
    EXPECT_TRUE(MenuChecked(*first, CmdShowGuide));

    EXPECT_TRUE(MenuChecked(*second, CmdNotationA));
    EXPECT_FALSE(MenuChecked(*second, CmdNotationB));
    DispatchCommand(CmdNotationB, *first, document);
    EXPECT_FALSE(MenuChecked(*second, CmdNotationA));
    EXPECT_TRUE(MenuChecked(*second, CmdNotationB));
}

// The commands that set a field of the drawing directly count it as a change, as the
// core's operations do; those that change nothing of it do not.
TEST_F(AppTest, CommandsThatChangeTheDrawingOrItsSettingsCountInTheRevision) {
    MainWindow* window = NewMainWindow();
    Document& document = window->document();
    struct Case {
        CommandId id;
        bool counts;
    };
    // The cases run in order on one drawing that never receives a stroke. A group choice and a
    // Clear must therefore raise the revision even when there are no strokes to remove.
    const Case cases[] = {{CmdShowGuide, true},    {CmdColourBySymmetry, true},
                          {CmdMoreChoices, true},  {CmdGroupBase + WallpaperPm, true},
                          {CmdToolBase + 3, true}, {CmdClear, true},
                          {CmdNotationB, false},   {CmdHelp1, false}};
    for (const Case& c : cases) {
        const uint64_t before = document.revision;
        DispatchCommand(c.id, *window, document);
        if (c.counts) {
            EXPECT_GT(document.revision, before) << c.id;
        } else {
            EXPECT_EQ(document.revision, before) << c.id;
        }
    }
    const auto chooseBackground = [&](QColor colour) {
        const uint64_t before = document.revision;
        // The answer has to be in place before the command is sent, because the command doesn't
        // return until the dialog is closed. The ASSERT inside leaves only this lambda when it
        // fails, not the test.
        const ModalAnswer answer([colour](QWidget* modal) {
            auto* dialog = qobject_cast<QColorDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->setCurrentColor(colour);
            dialog->accept();
        });
        DispatchCommand(CmdBackground, *window, document);
        return document.revision - before;
    };
    // The first choice must count exactly once, not merely at least once, and accepting the dialog
    // without a new colour must not count.
    EXPECT_EQ(chooseBackground(QColor(20, 30, 40)), 1u);
    EXPECT_EQ(chooseBackground(QColor(20, 30, 40)), 0u) << "the same colour again";
}

TEST_F(AppTest, MenuItemsDispatchTheirCommandIds) {
    MainWindow* window = NewMainWindow();
    QMenu* menu = MenuHolding(*window, CmdClear);
    ASSERT_NE(menu, nullptr);
    // A point is drawn first, so the fresh drawing at the end can only come from the triggered
    // item. Unlike most tests here, the command travels through the menu action and not through a
    // direct dispatch.
    QTest::mouseClick(window->drawingWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    for (QAction* action : menu->actions()) {
        if (action->data().toInt() == CmdClear) action->trigger();
    }
    EXPECT_TRUE(IsFreshDrawing(window->document()));
}

// Each dialog must open on the document's current background: white at first, then the colour just
// confirmed. Custom colours are static in QColorDialog, so slot 3, filled while the first dialog
// is open, must still hold its colour in the second, with slot 0 still white.
TEST_F(AppTest, BackgroundDialogConfirmSetsTheColourCancelKeepsItAndCustomColoursStay) {
    MainWindow* window = NewMainWindow();
    Document& document = window->document();

    {
        // Each answer lives in its own block, so the one for confirming is gone before the one for
        // cancelling is set up.
        const ModalAnswer confirm([](QWidget* modal) {
            auto* dialog = qobject_cast<QColorDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->currentColor(), QColor(Qt::white));
            QColorDialog::setCustomColor(3, QColor(10, 20, 30));
            dialog->setCurrentColor(QColor(200, 100, 50));
            dialog->accept();
        });
        DispatchCommand(CmdBackground, *window, document);
    }
    EXPECT_EQ(document.backgroundColour, MakeColour(200, 100, 50));

    {
        const ModalAnswer cancel([](QWidget* modal) {
            auto* dialog = qobject_cast<QColorDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->currentColor(), QColor(200, 100, 50));
            EXPECT_EQ(QColorDialog::customColor(3), QColor(10, 20, 30));
            EXPECT_EQ(QColorDialog::customColor(0), QColor(Qt::white));
            // A different colour is picked before the reject, so an implementation that applied
            // the choice despite the cancel would turn the background black.
            dialog->setCurrentColor(QColor(0, 0, 0));
            dialog->reject();
        });
        DispatchCommand(CmdBackground, *window, document);
    }
    EXPECT_EQ(document.backgroundColour, MakeColour(200, 100, 50));
}

// A QDialog normally closes on Escape, so the box has to refuse that key itself. Visibility is
// noted inside the answer, while the box is still up, and checked after the command returns. Only
// the click on the button lets the command finish.
TEST_F(AppTest, AboutIgnoresEscapeAndClosesThroughItsOkButton) {
    MainWindow* window = NewMainWindow();
    bool stayedOpen = false;
    {
        const ModalAnswer answer([&stayedOpen](QWidget* modal) {
            QTest::keyClick(modal, Qt::Key_Escape);
            stayedOpen = modal->isVisible();
            auto* ok = modal->findChild<QPushButton*>(QStringLiteral("button1"));
            ASSERT_NE(ok, nullptr);
            ok->click();
        });
        DispatchCommand(CmdAbout, *window, window->document());
    }
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(AppTest, HelpCommandsShowTheirBoxes) {
    MainWindow* window = NewMainWindow();
    for (const CommandId id : {CmdHelp1, CmdHelp2, CmdHelp3}) {
        DispatchCommand(id, *window, window->document());
    }
    // The extra parentheses keep the preprocessor from taking the commas inside the braces as
    // separate macro arguments. The whole list is compared, so the boxes must appear once each and
    // in the order of the commands.
    EXPECT_EQ(Boxes(), (QStringList{LanguageString(1280, 64), LanguageString(1282, 64),
                                    LanguageString(1284, 64)}));
}

// The window count goes from 3 to 2 with Close, back to 3 with New, and to 0 with Exit. The
// balance is taken before the first window exists, so matching it at the end shows that the
// documents were released along with their windows.
TEST_F(AppTest, ExitClosesEveryMainWindowAndCloseOnlyItsOwn) {
    const int32_t balance = MemoryBalance;
    MainWindow* first = NewMainWindow();
    NewMainWindow();
    NewMainWindow();
    EXPECT_EQ(windowCount, 3);

    DispatchCommand(CmdClose, *first, first->document());
    FlushDeletes();
    EXPECT_EQ(windowCount, 2);
    EXPECT_EQ(MainWindows().size(), 2);

    // The list is read again after the flush because the first window has been deleted and its
    // pointer must not be used.
    MainWindow* second = MainWindows().first();
    DispatchCommand(CmdNew, *second, second->document());
    EXPECT_EQ(windowCount, 3);
    DispatchCommand(CmdExit, *second, second->document());
    EXPECT_EQ(windowCount, 3) << "each window closes after the command returns";
    FlushDeletes();
    EXPECT_EQ(windowCount, 0);
    EXPECT_EQ(MemoryBalance, balance);
}

// The click gives the drawing something to lose, so an id wrongly taken for a clear or an undo
// would show. The group and family must keep their starting values, 0 for the family. The list of
// sounds is not emptied after the click, so neither the click nor the ids may add one.
TEST_F(AppTest, UnknownAndSeparatorIdsDoNothing) {
    MainWindow* window = NewMainWindow();
    Document& document = window->document();
    QTest::mouseClick(window->drawingWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    for (const CommandId id : {CommandId{10}, CommandId{19}, CommandId{52}, CommandId{8449},
                               CommandId{8486}, CommandId{9000}}) {
        DispatchCommand(id, *window, document);
    }
    EXPECT_FALSE(IsFreshDrawing(document));
    EXPECT_EQ(document.groupIndex, WallpaperP6m);
    EXPECT_EQ(document.familyShown, 0);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(windowCount, 1);
}
