// The status bar: the pen hint follows the stroke under way, the group's name follows
// the group and the notation in every window, notes cover the hint for their time
// alone, and a language switch reads every text again.
#include <QLabel>
#include <QStatusBar>
#include <QTest>

#include "gui/app/dispatcher.h"
#include "gui/app/language_switch.h"
#include "gui/app/window_status.h"
#include "support/gui_app_fixture.h"

namespace {

QString Text(int id) {
    return LanguageString(id, StatusTextCapacity);
}

TEST_F(AppTest, ThePenHintSaysWhatTheNextClickDoes) {
    MainWindow* window = NewMainWindow();
    Document& document = window->document();
    QWidget* drawing = window->drawingWidget();
    const QString start = Text(PenHintStartText);
    const QString more = Text(PenHintContinueText);
    ASSERT_FALSE(start.isEmpty());
    ASSERT_NE(start, more);
    const struct {
        const char* what;
        std::function<void()> act;
        QString hint;
    } steps[] = {
        {"new", [] {}, start},
        {"moved", [&] { QTest::mouseMove(drawing, QPoint(40, 40)); }, start},
        {"first point", [&] { QTest::mouseClick(drawing, Qt::LeftButton, {}, QPoint(40, 40)); },
         more},
        {"second point", [&] { QTest::mouseClick(drawing, Qt::LeftButton, {}, QPoint(90, 50)); },
         more},
        {"ended", [&] { QTest::mouseClick(drawing, Qt::RightButton, {}, QPoint(90, 60)); }, start},
        {"reopened by Undo", [&] { QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier); },
         more},
        {"cleared, its note read",
         [&] {
             DispatchCommand(CmdClear, *window, document);
             window->statusBar()->clearMessage();
         },
         start},
    };
    for (const auto& step : steps) {
        step.act();
        EXPECT_EQ(StatusLineOf(*window), step.hint) << step.what;
    }
}

// In freehand mode the hint says that a drag draws, before a stroke and during one, and
// gives way to the click mode's again with that mode.
TEST_F(AppTest, ThePenHintFollowsTheDrawingMode) {
    MainWindow* window = NewMainWindow();
    QWidget* drawing = window->drawingWidget();
    const QString start = Text(FreehandHintStartText);
    const QString more = Text(FreehandHintContinueText);
    ASSERT_FALSE(start.isEmpty());
    ASSERT_NE(start, more);
    ASSERT_NE(start, Text(PenHintStartText));
    Press(*window, CmdToolBase + static_cast<int>(DrawingMode::Freehand));
    EXPECT_EQ(StatusLineOf(*window), start);
    QTest::mouseClick(drawing, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_EQ(StatusLineOf(*window), more);
    Press(*window, CmdToolBase + static_cast<int>(DrawingMode::ClickPoints));
    EXPECT_EQ(StatusLineOf(*window), Text(PenHintContinueText));
}

TEST_F(AppTest, TheGroupIsNamedInTheNotationChosenInEveryWindow) {
    MainWindow* first = NewMainWindow();
    MainWindow* second = NewMainWindow();
    EXPECT_EQ(StatusGroupNameOf(*first), LanguageString(NotationAStringBase + 9, 64));
    Press(*first, CmdGroupBase + 20);
    EXPECT_EQ(StatusGroupNameOf(*first), LanguageString(NotationAStringBase + 20, 64));
    EXPECT_EQ(StatusGroupNameOf(*second), LanguageString(NotationAStringBase + 9, 64));

    DispatchCommand(CmdNotationB, *second, second->document());
    EXPECT_EQ(StatusGroupNameOf(*first), LanguageString(NotationBStringBase + 20, 64));
    EXPECT_EQ(StatusGroupNameOf(*second), LanguageString(NotationBStringBase + 9, 64));
    // The family shown changes nothing of it: the group is still the one chosen.
    Press(*first, CmdMoreChoices);
    EXPECT_EQ(StatusGroupNameOf(*first), LanguageString(NotationBStringBase + 20, 64));
}

// A note stands in for the hint, for its time or until the next one; the group's name
// and an indicator stay beside it.
TEST_F(AppTest, ANoteCoversThePenHintForItsTimeAlone) {
    MainWindow* window = NewMainWindow();
    const QString hint = StatusLineOf(*window);
    const QString group = StatusGroupNameOf(*window);
    auto* indicator = new QLabel(QStringLiteral("100 %"));
    AddStatusIndicator(*window, indicator);

    ShowStatusNote(window->document(), QStringLiteral("first note"), 0);
    EXPECT_EQ(StatusLineOf(*window), QStringLiteral("first note"));
    ShowStatusNote(*window, QStringLiteral("second note"), 50);
    EXPECT_EQ(StatusLineOf(*window), QStringLiteral("second note"));
    EXPECT_EQ(StatusGroupNameOf(*window), group);
    EXPECT_EQ(indicator->parentWidget(), window->statusBar());
    EXPECT_TRUE(indicator->isVisible());
    EXPECT_TRUE(WaitFor([&] { return StatusLineOf(*window) == hint; }));

    // A drawing without a window (the command line's export) has nowhere to show one.
    Document* alone = CreateDocument();
    ShowStatusNote(*alone, QStringLiteral("nowhere"));
    DestroyDocument(alone);
}

// A long hint (a long translation) is cut at the window's edge: the window keeps its
// smallest size.
TEST_F(AppTest, TheStatusBarNeverWidensTheWindow) {
    MainWindow* window = NewMainWindow();
    auto* hint = window->statusBar()->findChild<QLabel*>(QStringLiteral("penHint"));
    ASSERT_NE(hint, nullptr);
    hint->setText(QString(400, QLatin1Char('x')));
    QCoreApplication::sendPostedEvents();
    EXPECT_LE(window->minimumSizeHint().width(), 256);
    EXPECT_LE(window->minimumSize().width(), 256);
}

TEST_F(AppTest, ALanguageSwitchRereadsTheStatusTexts) {
    MainWindow* window = NewMainWindow();
    QTest::mouseClick(window->drawingWidget(), Qt::LeftButton, {}, QPoint(40, 40));
    const QString english = StatusLineOf(*window);
    SwitchLanguage(QLocale::German);
    ASSERT_EQ(CurrentPrimaryLanguage, QLocale::German);
    EXPECT_EQ(StatusLineOf(*window), Text(PenHintContinueText));
    EXPECT_NE(StatusLineOf(*window), english);
    EXPECT_EQ(StatusGroupNameOf(*window), LanguageString(NotationAStringBase + 9, 64));
    SwitchLanguage(QLocale::English);
    EXPECT_EQ(StatusLineOf(*window), english);
}

}  // namespace
