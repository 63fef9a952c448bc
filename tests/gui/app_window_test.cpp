// The main window: toolbars, layout at any size, minimum size, title, tooltips read at
// hover time, the family of group buttons shown.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QIcon>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QProcessEnvironment>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <set>

#include "gui/app/dispatcher.h"
#include "gui/app/drawing_widget.h"
#include "gui/platform/qt_text.h"
#include "support/gui_app_fixture.h"
#include "support/gui_test_child.h"

namespace {

// Collects command ids from the actions' data. The result is a set, so button order plays no part
// and a comparison fails on a missing id as well as on an extra one.
std::set<int> VisibleButtonIds(const QToolBar* toolbar) {
    std::set<int> ids;
    for (QAction* action : toolbar->actions()) {
        // This asks the action, not its button: an action whose button has gone to the toolbar's
        // overflow menu still counts, so the result is the family chosen and does not depend on
        // the window's width.
        if (!action->isSeparator() && action->isVisible()) ids.insert(action->data().toInt());
    }
    return ids;
}

// Both ends are included, and the button that switches families is added because it stays visible
// with each family: FamilyIds(19, 25) gives seven groups plus that one, eight ids.
std::set<int> FamilyIds(int first, int last) {
    std::set<int> ids{CmdMoreChoices};
    for (int i = first; i <= last; ++i)
        ids.insert(CmdGroupBase + i);
    return ids;
}

// Asks the button of `id` for its tooltip as hovering does; returns what was shown.
QString HoverTooltip(MainWindow& window, CommandId id) {
    QAction* action = window.toolbarAction(id);
    // The id alone picks the toolbar, so it must belong to an action placed there: for one that is
    // not, widgetForAction gives null and the next lines would dereference it.
    QToolBar* toolbar = id >= CmdGroupBase ? window.groupsToolbar() : window.toolsToolbar();
    QWidget* button = toolbar->widgetForAction(action);
    const QPoint centre = button->rect().center();
    QHelpEvent hover(QEvent::ToolTip, centre, button->mapToGlobal(centre));
    // sendEvent delivers before it returns, so the document's tooltip text can be read straight
    // after; the event stays on the stack. No real pointer is involved, which lets a hidden button
    // be asked too.
    QApplication::sendEvent(button, &hover);
    return ToQString(window.document().tooltipText);
}

}  // namespace

TEST_F(AppTest, FirstWindowHasFixedToolbarsWithTheWallpaperFamilyAndInitialChecks) {
    MainWindow* window = NewMainWindow();
    EXPECT_EQ(windowCount, 1);
    EXPECT_EQ(ShownTitle(window), LanguageString(ProgramTitleStringId, NewWindowTitleCapacity));
    EXPECT_EQ(window->toolBarArea(window->toolsToolbar()), Qt::TopToolBarArea);
    EXPECT_EQ(window->toolBarArea(window->groupsToolbar()), Qt::BottomToolBarArea);
    for (QToolBar* toolbar : {window->toolsToolbar(), window->groupsToolbar()}) {
        EXPECT_FALSE(toolbar->isMovable());
        EXPECT_FALSE(toolbar->isFloatable());
    }
    EXPECT_EQ(window->toolsToolbar()->iconSize(), QSize(28, 28));
    EXPECT_EQ(window->groupsToolbar()->iconSize(), QSize(32, 32));
    // QMainWindow's own version offers a context menu that hides toolbars; null means there is no
    // such menu.
    EXPECT_EQ(window->createPopupMenu(), nullptr);

    EXPECT_EQ(VisibleButtonIds(window->groupsToolbar()), FamilyIds(2, 18));
    EXPECT_EQ(VisibleButtonIds(window->toolsToolbar()).size(), 14u);

    // Checked ids of both toolbars go into one set, so the comparison below also fails when a
    // button is checked that should not be.
    std::set<int> checked;
    for (QToolBar* toolbar : {window->toolsToolbar(), window->groupsToolbar()}) {
        for (QAction* action : toolbar->actions()) {
            if (action->isChecked()) checked.insert(action->data().toInt());
        }
    }
    // Red, smooth curve, the thinnest width, click points; the group p6m.
    EXPECT_EQ(checked, (std::set<int>{8192, 8200, 8202, 8207, 8457}));
    // Switching the family is an action, not a state, so its button must not stay pressed.
    EXPECT_FALSE(window->toolbarAction(CmdMoreChoices)->isCheckable());

    const Document& document = window->document();
    // The document holds pointers back to the widgets of its window; these checks tie both
    // directions together, ending with the way from a document to its window.
    EXPECT_EQ(document.drawingWindow, window->drawingWidget());
    EXPECT_EQ(document.toolsToolbar, window->toolsToolbar());
    EXPECT_EQ(document.groupsToolbar, window->groupsToolbar());
    EXPECT_EQ(document.fileDialog.owner, static_cast<QWidget*>(window));
    EXPECT_EQ(MainWindowOf(document), window);
}

TEST_F(AppTest, DrawingWidgetFillsTheSpaceBetweenTheToolbarsAtEverySize) {
    MainWindow* window = NewMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    for (const QSize size : {QSize(800, 600), QSize(256, 256), QSize(1200, 400), QSize(333, 901)}) {
        window->resize(size);
        // A resize may reach the window system and come back later, so the geometry is read only
        // once the new size is in force.
        ASSERT_TRUE(WaitFor([&] { return window->size() == size; })) << size.width();
        QCoreApplication::sendPostedEvents();  // a pending relayout
        const QRect drawing = window->drawingWidget()->geometry();
        const QRect tools = window->toolsToolbar()->geometry();
        const QRect groups = window->groupsToolbar()->geometry();
        const QRect status = window->statusBar()->geometry();
        EXPECT_EQ(drawing.left(), 0) << size.width();
        EXPECT_EQ(drawing.width(), window->width()) << size.width();
        // QRect::bottom() is the last row inside, top + height - 1, hence the + 1: a toolbar at 0
        // with height 40 has bottom 39, and the drawing starts at 40. The checks down to the
        // status bar form a chain without gap or overlap.
        EXPECT_EQ(drawing.top(), tools.bottom() + 1) << size.width();
        EXPECT_EQ(drawing.bottom() + 1, groups.top()) << size.width();
        EXPECT_EQ(groups.bottom() + 1, status.top()) << size.width();
        EXPECT_EQ(status.bottom() + 1, window->height()) << size.width();
        // Needed besides the chain: a drawing of height 0 has bottom() + 1 equal to its top and
        // would pass the checks above.
        EXPECT_GT(drawing.height(), 0) << size.width();
    }
}

TEST_F(AppTest, MainWindowCannotBeMadeSmallerThan256Square) {
    MainWindow* window = NewMainWindow();
    window->resize(100, 40);
    EXPECT_EQ(window->size(), QSize(256, 256));
    // Each dimension is limited by itself: the width rises from 120 to 256 while the height keeps
    // its 700.
    window->resize(120, 700);
    EXPECT_EQ(window->size(), QSize(256, 700));
}

// The first window fits the screen's free area, with room for a frame, at any scale
// factor: started on a 1920 x 1080 screen at 1x, 2x (960 x 540 free) and 3x (640 x 360),
// each in a child, the usual 800 x 600 where it fits, and both toolbars inside the window.
TEST_F(AppTest, TheFirstWindowFitsTheScreenAtAnyScaleFactor) {
    // Qt reads the platform and scale factor when the application starts, so they cannot be
    // changed here. The test therefore runs itself again in children: this variable marks a child
    // and carries its factor. Without it a child would take the parent's branch and start children
    // of its own.
    const char* const FactorVariable = "VESK_TEST_SCALE_FACTOR";
    const QString factor = qEnvironmentVariable(FactorVariable);
    if (factor.isEmpty()) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString screens = folder.filePath(QStringLiteral("screens.json"));
        QFile file(screens);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1920,
                       "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        // Closing writes out what is still buffered, so the children read the complete file.
        file.close();
        for (const char* scale : {"1", "2", "3"}) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                               QStringLiteral("offscreen:configfile=") + screens);
            // The screen file keeps its own ratio at 1, so the scale comes from this variable
            // alone.
            environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QLatin1String(scale));
            environment.insert(QLatin1String(FactorVariable), QLatin1String(scale));
            const TestChild child =
                RunTestChild(QStringLiteral("AppTest.TheFirstWindowFitsTheScreen*"), environment);
            EXPECT_TRUE(child.ran && child.passed) << scale << "x: " << child.output.constData();
        }
        // The parent ends here: its own screen and scale are not those the checks below expect.
        return;
    }
    MainWindow* window = NewMainWindow();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QRect free = window->screen()->availableGeometry();
    // Confirms that the child really got the screen and factor asked for, for example 1920 x 1080
    // / 3 = 640 x 360; otherwise the size checks would prove nothing.
    ASSERT_EQ(free.size(), QSize(1920, 1080) / factor.toInt());
    // A title bar and borders of a usual window manager fit too.
    EXPECT_LE(window->width() + 16, free.width());
    // At 2x the free height is 540, which leaves 492 for the window, so the usual 600 cannot be
    // kept there; at 3x the limit is 624 x 312.
    EXPECT_LE(window->height() + 48, free.height());
    if (factor == QLatin1String("1")) {
        EXPECT_EQ(window->size(), QSize(800, 600));
    }
    for (const QToolBar* toolbar : {window->toolsToolbar(), window->groupsToolbar()})
        EXPECT_TRUE(window->rect().contains(toolbar->geometry()));
    // On a 1920 x 1080 screen at 1x and 2x, every button of the largest family (the
    // wallpapers, shown first) is on the toolbar, none left to its overflow menu.
    if (factor != QLatin1String("3")) {
        for (QAction* action : window->groupsToolbar()->actions()) {
            if (!action->isVisible() || action->isSeparator()) continue;
            // Here the button is asked, not the action: one moved to the overflow menu is hidden
            // although its action still counts as visible.
            EXPECT_TRUE(window->groupsToolbar()->widgetForAction(action)->isVisible())
                << "group button " << action->data().toInt();
        }
    }
}

// On a screen at two or three times the scale, every toolbar button shows its picture as
// drawn at that size (the strip's cell at that scale), never the small one magnified.
TEST_F(AppTest, ToolbarPicturesAreDrawnForTwoAndThreeTimesTheScale) {
    MainWindow* window = NewMainWindow();
    for (const QToolBar* toolbar : {window->toolsToolbar(), window->groupsToolbar()}) {
        const QString strip = toolbar == window->toolsToolbar()
                                  ? QStringLiteral(":/toolbar/tools")
                                  : QStringLiteral(":/toolbar/groups");
        // Counts places in the strip. Hidden actions are not skipped, so they keep their place and
        // their pictures are compared too.
        int position = -1;
        for (const QAction* action : toolbar->actions()) {
            if (action->isSeparator()) {
                ++position;  // a separator has a place in the strip too
                continue;
            }
            ++position;
            for (const int scale : {2, 3}) {
                SCOPED_TRACE(testing::Message()
                             << strip.toStdString() << " " << position << " at " << scale << "x");
                const int side = toolbar->iconSize().width() * scale;
                // QIcon may return a pixmap smaller than requested but does not enlarge one, so a
                // missing large picture shows up in the size check below. Both images get the same
                // format because QImage compares unequal when formats differ.
                const QImage shown = action->icon()
                                         .pixmap(toolbar->iconSize(), scale)
                                         .toImage()
                                         .convertToFormat(QImage::Format_RGB32);
                ASSERT_EQ(shown.size(), QSize(side, side));
                // The strip is one row of square cells: with 28-pixel icons at 2x a side is 56, so
                // position 3 starts at x = 168.
                const QImage drawn = QImage(strip + QStringLiteral("@%1x.png").arg(scale))
                                         .copy(position * side, 0, side, side)
                                         .convertToFormat(QImage::Format_RGB32);
                EXPECT_EQ(shown, drawn);
            }
        }
    }
}

TEST_F(AppTest, NewWindowTitleKeepsFifteenCharactersOfTheProgramTitle) {
    // A language folder whose English file has a long title.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The real English file is the starting point and one string is replaced, so the rest of the
    // language stays complete.
    QFile english(LanguageFolderPath() + QStringLiteral("/Vesk-en.json"));
    ASSERT_TRUE(english.open(QIODevice::ReadOnly));
    QJsonObject root = QJsonDocument::fromJson(english.readAll()).object();
    QJsonObject strings = root.value(QStringLiteral("strings")).toObject();
    strings.insert(QStringLiteral("256"), QStringLiteral("Symmetric Pattern Studio"));
    // toObject() returned a copy, so the changed strings must be put back into the root before it
    // is written.
    root.insert(QStringLiteral("strings"), strings);
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Languages")));
    QFile longTitle(folder.path() + QStringLiteral("/Languages/Vesk-en.json"));
    ASSERT_TRUE(longTitle.open(QIODevice::WriteOnly));
    longTitle.write(QJsonDocument(root).toJson());
    longTitle.close();

    // The path comes first because LoadLanguage looks for the language folder beside the program.
    SetProgramPathForTesting(folder.path() + QStringLiteral("/vesk"));
    LoadLanguage(LanguageIdOf(EnglishLanguage));
    MainWindow* window = NewMainWindow();
    // The normal language returns before the checks, so a failed one leaves nothing behind for
    // later tests. It also shows that the window keeps the title it was created with.
    SetProgramPathForTesting(QString());
    LoadLanguage(LanguageIdOf(EnglishLanguage));

    EXPECT_EQ(ShownTitle(window), QStringLiteral("Symmetric Patte"));
    EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(AppTest, TooltipsAreReadAtHoverTimeInTheCurrentNotationOfEveryWindow) {
    MainWindow* first = NewMainWindow();
    MainWindow* second = NewMainWindow();

    // Tool k has text 512 + k; 6 and 9 are left out. The last one hovered is 13, so the tooltip on
    // screen afterwards must be text 525.
    for (int k : {0, 1, 2, 3, 4, 5, 7, 8, 10, 11, 12, 13}) {
        const auto id = static_cast<CommandId>(CmdToolBase + k);
        EXPECT_EQ(HoverTooltip(*first, id), LanguageString(512 + k, TooltipTextCapacity)) << k;
    }
    EXPECT_EQ(QToolTip::text(), LanguageString(525, TooltipTextCapacity));
    EXPECT_EQ(HoverTooltip(*first, CmdMoreChoices), LanguageString(768, TooltipTextCapacity));
    EXPECT_EQ(HoverTooltip(*first, CmdGroupBase + WallpaperP6m),
              LanguageString(777, TooltipTextCapacity));

    // Sent to the first window, yet both are checked: the notation is shared. Its texts lie 256
    // further on, 768 becoming 1024 and 777 becoming 1033.
    DispatchCommand(CmdNotationB, *first, first->document());
    for (MainWindow* window : {first, second}) {
        EXPECT_EQ(HoverTooltip(*window, CmdMoreChoices), LanguageString(1024, TooltipTextCapacity));
        EXPECT_EQ(HoverTooltip(*window, CmdGroupBase + WallpaperP6m),
                  LanguageString(1033, TooltipTextCapacity));
    }
    // If both notations had the same text for this group, the checks above could not tell them
    // apart.
    EXPECT_NE(LanguageString(777, TooltipTextCapacity), LanguageString(1033, TooltipTextCapacity));

    // The other direction: the second window switches back and the first one follows. The
    // rosette's button is not in the family shown, but its tooltip is still answered.
    DispatchCommand(CmdNotationA, *second, second->document());
    EXPECT_EQ(HoverTooltip(*first, CmdGroupBase + RosetteC5),
              LanguageString(798, TooltipTextCapacity));
}

TEST_F(AppTest, MoreChoicesCyclesTheFamiliesAndKeepsGroupAndDrawing) {
    MainWindow* window = NewMainWindow();
    Document& document = window->document();
    DrawingWidget* drawing = window->drawingWidget();
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, QPoint(60, 50));
    const int32_t strokesBefore = CountStrokes(document);
    const int32_t pointsBefore = CountPoints(*document.strokes);

    // Starting from the wallpapers, three presses go through the other two families and return to
    // the first.
    const std::set<int> expected[] = {FamilyIds(19, 25), FamilyIds(26, 37), FamilyIds(2, 18)};
    for (const std::set<int>& family : expected) {
        Press(*window, CmdMoreChoices);
        EXPECT_EQ(VisibleButtonIds(window->groupsToolbar()), family);
        EXPECT_EQ(document.groupIndex, WallpaperP6m);
        // The action stays checked while its family is hidden; the choice of group does not depend
        // on what the toolbar shows.
        EXPECT_TRUE(window->toolbarAction(CmdGroupBase + WallpaperP6m)->isChecked());
    }
    EXPECT_EQ(document.familyShown, 0);
    // Its button shows pressed again with its family.
    const QWidget* button = window->groupsToolbar()->widgetForAction(
        window->toolbarAction(CmdGroupBase + WallpaperP6m));
    // A fatal check, since the cast result is dereferenced below.
    ASSERT_NE(qobject_cast<const QToolButton*>(button), nullptr);
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(qobject_cast<const QToolButton*>(button)->isChecked());
    EXPECT_EQ(CountStrokes(document), strokesBefore);
    EXPECT_EQ(CountPoints(*document.strokes), pointsBefore);
    // Exactly one click sound for each of the three presses; the comparison also fails on a
    // further sound, such as one from the two clicks in the drawing.
    EXPECT_EQ(Sounds(), std::vector<SoundId>(3, SoundId::Click2));
}

TEST_F(AppTest, ShowFamilyFollowsALoadedFamilyAndCheckToolbarButtonMovesTheCheck) {
    MainWindow* window = NewMainWindow();
    Document& document = window->document();
    // The fields are set directly, as after loading a drawing, so the toolbars know nothing of the
    // change until the calls below.
    document.familyShown = 2;
    document.groupIndex = RosetteC5;
    CheckToolbarButton(document.groupsToolbar, CmdGroupBase + RosetteC5);
    CheckToolbarButton(document.toolsToolbar, CmdToolBase + 4);
    // Takes the family from the document: 2 stands for groups 26 to 37, as 0 does for the
    // wallpapers.
    ShowFamily(document);
    EXPECT_EQ(VisibleButtonIds(window->groupsToolbar()), FamilyIds(26, 37));
    EXPECT_TRUE(window->toolbarAction(CmdGroupBase + RosetteC5)->isChecked());
    EXPECT_FALSE(window->toolbarAction(CmdGroupBase + WallpaperP6m)->isChecked());
    EXPECT_TRUE(window->toolbarAction(CmdToolBase + 4)->isChecked());
    EXPECT_FALSE(window->toolbarAction(CmdToolBase + 0)->isChecked());
    // Checking tool 4 releases tool 0, which is in the same exclusive set, but leaves tool 8 alone
    // because it belongs to another.
    EXPECT_TRUE(window->toolbarAction(CmdToolBase + 8)->isChecked());
}
