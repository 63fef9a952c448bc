// Fixture of the application tests: English loaded, the shell initialised as at
// start-up, sounds, beeps and message boxes answered and recorded, and every main window
// closed again after each test with the allocation balance back where it was. The
// question about unsaved changes is recorded apart and answered Discard, unless a test
// sets another answer.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QToolBar>
#include <QWindow>
#include <optional>
#include <utility>
#include <vector>

#include "core/memory_balance.h"
#include "gui/app/accelerators.h"
#include "gui/app/button_tables.h"
#include "gui/app/dispatcher.h"
#include "gui/app/drawing_widget.h"
#include "gui/app/main_window.h"
#include "gui/app/startup.h"
#include "gui/localisation/language_module.h"
#include "gui/platform/message_box.h"
#include "gui/platform/platform_seams.h"
#include "gui/platform/sound.h"
#include "support/gui_wait.h"
#include "support/smooth_lines.h"

class AppTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static const bool initialised = [] {
            // For the rest of the run: no box of any later test blocks on a real one.
            PlatformSeams seams = CurrentSeams();
            seams.showMessageBox = RecordBox;
            InstallSeams(std::move(seams));
            LoadLanguage(LanguageIdOf(EnglishLanguage));
            BuildButtonTables();
            InitialiseToolkit();
            InstallAccelerators();
            return true;
        }();
        (void)initialised;
    }

    void SetUp() override {
        Sounds().clear();
        Boxes().clear();
        BoxTexts().clear();
        Questions().clear();
        QuestionAnswer() = MessageBoxNo;
        BeepCount() = 0;
        ChimeWorks() = false;
        PlatformSeams recording = CurrentSeams();
        recording.showMessageBox = RecordBox;
        recording.playSound = RecordSound;
        recording.core.beep = RecordBeep;
        seams.emplace(std::move(recording));
        notationBase = NotationAStringBase;
        keepDrawingOnGroupChange = false;
        // Windows paint smooth lines, as the program starts, unless a test asks for the
        // hard-edged look; a test that changes it cannot leave it changed.
        look.emplace(true);
        balanceBefore = MemoryBalance;
    }

    void TearDown() override {
        QuestionAnswer() = MessageBoxNo;
        for (MainWindow* window : MainWindows())
            window->close();
        FlushDeletes();
        EXPECT_EQ(windowCount, 0);
        EXPECT_EQ(MemoryBalance, balanceBefore);
        seams.reset();
        look.reset();
    }

    // Closed windows go at the next pass of the event loop; the tests make that pass.
    static void FlushDeletes() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Resizes `window` so that its drawing widget gets exactly `size`, whatever the menu
    // bar and toolbars take (their heights follow the fonts), and waits for the layout.
    static ::testing::AssertionResult GiveDrawingSize(MainWindow& window, QSize size) {
        const QWidget* drawing = window.drawingWidget();
        QCoreApplication::sendPostedEvents();  // a pending relayout, e.g. a new menu bar
        window.resize(size + (window.size() - drawing->size()));
        ::testing::AssertionResult sized = WaitFor([&] { return drawing->size() == size; });
        if (!sized) {
            sized << ": the drawing widget is " << drawing->width() << "x" << drawing->height()
                  << ", not " << size.width() << "x" << size.height();
        }
        return sized;
    }

    // Triggers a toolbar button as a click does.
    static void Press(MainWindow& window, CommandId id) {
        QAction* action = window.toolbarAction(id);
        ASSERT_NE(action, nullptr) << id;
        action->trigger();
    }

    static std::vector<SoundId>& Sounds() {
        static std::vector<SoundId> sounds;
        return sounds;
    }
    static int& BeepCount() {
        static int count = 0;
        return count;
    }
    static bool& ChimeWorks() {
        static bool works = false;
        return works;
    }
    static QStringList& Boxes() {
        static QStringList titles;
        return titles;
    }
    static QStringList& BoxTexts() {  // the texts of those boxes
        static QStringList texts;
        return texts;
    }
    // The texts of the questions with three buttons (unsaved changes), and the answer
    // the next one gets.
    static QStringList& Questions() {
        static QStringList texts;
        return texts;
    }
    static int& QuestionAnswer() {
        static int answer = MessageBoxNo;
        return answer;
    }

    // The title as the desktop shows it, with Qt's mark of unsaved changes filled in.
    static QString ShownTitle(const QWidget* window) {
        return window->windowHandle() != nullptr ? window->windowHandle()->title()
                                                 : window->windowTitle();
    }
    // The same without that mark: the title's text alone.
    static QString TitleText(const QWidget* window) {
        QString shown = ShownTitle(window);
        if (window->isWindowModified()) shown.chop(1);
        return shown;
    }

  private:
    static bool RecordSound(SoundId sound) {
        Sounds().push_back(sound);
        return sound != SoundId::Chime || ChimeWorks();
    }
    static void RecordBeep() { ++BeepCount(); }
    static int RecordBox(const QString& title, const QString& text, unsigned type) {
        if ((type & MessageBoxButtonsMask) == MessageBoxYesNoCancel) {
            Questions().append(text);
            return QuestionAnswer();
        }
        Boxes().append(title);
        BoxTexts().append(text);
        return MessageBoxOk;
    }

    int32_t balanceBefore = 0;
    // The recorders of this test; derived fixtures put theirs on top, and take them off
    // before this goes.
    std::optional<ScopedSeams<PlatformSeams>> seams;
    std::optional<ScopedSmoothLines> look;
};
