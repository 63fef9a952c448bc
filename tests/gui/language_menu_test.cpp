// The language menu and the live switch: which files the menu lists and how, and what
// every main window looks like after choosing a language from it.
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#include <utility>

#include "gui/app/drawing_widget.h"
#include "gui/app/file_commands.h"
#include "gui/localisation/language_file.h"
#include "gui/localisation/language_menu.h"
#include "gui/platform/file_dialog.h"
#include "gui/platform/platform_seams.h"
#include "support/gui_app_fixture.h"
#include "support/gui_language_folder.h"

namespace {

int ItemId(int primaryLanguage) {
    return CmdLanguageBase + primaryLanguage;
}

// The application in a program folder of its own, English loaded from there. Each
// language file's title (string 256) names its language, so titles show which file
// a window was relocalised from.
class LanguageMenuTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        folder.emplace();
        Install(QStringLiteral("en"));
        LoadLanguage(LanguageIdOf(EnglishLanguage));
    }

    void TearDown() override {
        AppTest::TearDown();
        folder.reset();
        // The other application tests expect English from the real program folder.
        if (LanguageModule == nullptr || CurrentPrimaryLanguage != EnglishLanguage)
            LoadLanguage(LanguageIdOf(EnglishLanguage));
    }

    void Install(const QString& code, const QString& fileCode = {}) {
        folder->Write(fileCode.isEmpty() ? code : fileCode,
                      WithString(TemporaryLanguageFolder::Delivered(code), ProgramTitleStringId,
                                 QStringLiteral("Vesk ") + code));
    }

    QString FilePath(const QString& code) const {
        return LanguageFolderPath() + QStringLiteral("/Vesk-") + code + QStringLiteral(".json");
    }

    static QMenu* LanguageMenu(const MainWindow& window) {
        for (QAction* popup : window.menuBar()->actions())
            if (IsLanguageMenu(popup->menu())) return popup->menu();
        return nullptr;
    }

    // Opens the language menu as a click on the menu bar does; returns its items.
    static QList<QAction*> OpenLanguageMenu(const MainWindow& window) {
        QMenu* menu = LanguageMenu(window);
        if (menu == nullptr) return {};
        emit menu->aboutToShow();
        return menu->actions();
    }

    static void Choose(const MainWindow& window, int primaryLanguage) {
        for (QAction* item : OpenLanguageMenu(window)) {
            if (item->data().toInt() == ItemId(primaryLanguage)) {
                item->trigger();
                FlushDeletes();  // the replaced menu bars go
                return;
            }
        }
        ADD_FAILURE() << "no item for language " << primaryLanguage;
    }

    // Chooses a language with the mouse: the menu bar's title, then the item.
    static void ClickLanguage(MainWindow& window, int primaryLanguage) {
        QMenuBar* bar = window.menuBar();
        QMenu* menu = LanguageMenu(window);
        ASSERT_NE(menu, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                          bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QAction* item = nullptr;
        for (QAction* action : menu->actions())
            if (action->data().toInt() == ItemId(primaryLanguage)) item = action;
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                          menu->actionGeometry(item).center());
        FlushDeletes();
    }

    static QStringList Texts(const QList<QAction*>& items) {
        QStringList texts;
        for (const QAction* item : items)
            texts.append(item->text());
        return texts;
    }

    static QString FirstPopupTitle(const MainWindow& window) {
        return window.menuBar()->actions().value(0)->text();
    }

    // What a window shows of its language, for comparing windows with each other.
    static void ExpectLocalised(const MainWindow& window, Qt::LayoutDirection direction) {
        EXPECT_EQ(TitleText(&window), LanguageString(ProgramTitleStringId, 64));
        EXPECT_EQ(FirstPopupTitle(window), LanguageModule->menu.front().text);
        EXPECT_NE(LanguageMenu(window), nullptr);
        EXPECT_EQ(window.layoutDirection(), direction);
        EXPECT_EQ(window.toolsToolbar()->layoutDirection(), direction);
        EXPECT_EQ(window.groupsToolbar()->layoutDirection(), direction);
        EXPECT_EQ(window.drawingWidget()->layoutDirection(), Qt::LeftToRight);
    }

    std::optional<TemporaryLanguageFolder> folder;
};

// The drawing-space point that a left click gives in a fresh drawing, clicked `offset`
// pixels away from where the drawing's origin lies in the widget as it is now (its
// truncated half), so that the point does not depend on the widget's size.
PointPair ClickedPoint(MainWindow& window, QPoint offset) {
    Document& document = window.document();
    ClearDrawing(document);
    QWidget* drawing = window.drawingWidget();
    const QPoint origin(drawing->width() / 2, drawing->height() / 2);
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, origin + offset);
    return {document.strokes->points->x, document.strokes->points->y};
}

}  // namespace

TEST(LanguageMenuNames, EachLanguageInItsOwnWordsWithAnUpperCaseFirstLetter) {
    struct Case {
        int language;
        const char* name;
    };
    const Case cases[] = {
        {QLocale::English, "English"},  // not Qt's "American English"
        {QLocale::German, "Deutsch"},
        {QLocale::French, "Français"},
        {QLocale::Spanish, "Español"},  // not "español de España"
        {QLocale::Dutch, "Nederlands"},
        {QLocale::Arabic, "العربية"},
        {QLocale::Hebrew, "עברית"},
        {QLocale::Chinese, "简体中文"},
        {QLocale::Avaric, ""},  // a language Qt knows but has no locale data for
        {QLocale::C, ""},
        {0, ""},
        {-1, ""},
        {1023, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageMenuName(c.language), QString::fromUtf8(c.name)) << c.language;
}

TEST(LanguageCodes, TwoLettersInEitherCaseNameALanguage) {
    struct Case {
        char16_t first;
        char16_t second;
        int id;
    };
    const Case cases[] = {
        {u'd', u'e', LanguageIdOf(QLocale::German)},
        {u'D', u'E', LanguageIdOf(QLocale::German)},
        {u'e', u'N', LanguageIdOf(QLocale::English)},
        {u'z', u'h', QLocale::Chinese | (2 << 10)},  // simplified Chinese
        {u'a', u'r', QLocale::Arabic | (1 << 10)},
        // A two-letter code beats a three-letter one that begins with it.
        {u'f', u'i', LanguageIdOf(QLocale::Finnish)},  // not "fil", Filipino
        {u'h', u'a', LanguageIdOf(QLocale::Hausa)},    // not "haw", Hawaiian
        // A language with only a three-letter code is named by its first two letters,
        // as its file is.
        {u'y', u'u', LanguageIdOf(QLocale::Cantonese)},
        {u'q', u'q', 0},
        {u'1', u'x', 0},
        {u'd', u'?', 0},
        {u'\u00E9', u'n', 0},
        {u'\uFF44', u'e', 0},  // a full-width letter is not a code letter
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageFromCode(QChar(c.first), QChar(c.second)), c.id)
            << char(c.first) << char(c.second);
    EXPECT_EQ(LanguageFileCode(QLocale::Cantonese), QStringLiteral("yu"));
}

TEST_F(LanguageMenuTest, ListsEveryFileInItsLanguageWithTheCurrentOneChecked) {
    Install(QStringLiteral("de"));
    Install(QStringLiteral("ar"));
    MainWindow* window = NewMainWindow();
    const QList<QAction*> items = OpenLanguageMenu(*window);

    // In the order the folder lists its files: nothing is sorted.
    QStringList expected;
    const QStringList files = QDir(LanguageFolderPath()).entryList(QDir::Files, QDir::Unsorted);
    for (const QString& file : files)
        expected.append(file == QStringLiteral("Vesk-en.json")   ? QStringLiteral("English")
                        : file == QStringLiteral("Vesk-de.json") ? QStringLiteral("Deutsch")
                                                                 : QStringLiteral("العربية"));
    ASSERT_EQ(Texts(items), expected);
    for (const QAction* item : items) {
        const int id = item->data().toInt();
        EXPECT_TRUE(id == ItemId(QLocale::English) || id == ItemId(QLocale::German) ||
                    id == ItemId(QLocale::Arabic))
            << id;
        EXPECT_EQ(item->isChecked(), id == ItemId(QLocale::English)) << id;
        EXPECT_TRUE(item->isEnabled());
    }
    // Opening again lists the same, not twice as much.
    EXPECT_EQ(Texts(OpenLanguageMenu(*window)), expected);

    Choose(*window, QLocale::German);
    EXPECT_EQ(CurrentPrimaryLanguage, QLocale::German);
    for (const QAction* item : OpenLanguageMenu(*window))
        EXPECT_EQ(item->isChecked(), item->text() == QStringLiteral("Deutsch"));
    EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(LanguageMenuTest, CodeLettersCountInAnyCaseAndOtherFilesAreSkipped) {
    // German only under an upper-case name; the rest name no installed language or do
    // not fit the pattern at all.
    Install(QStringLiteral("de"), QStringLiteral("DE"));
    for (const char* code : {"qq", "1x", "av", "deu", "d"})
        Install(QStringLiteral("fr"), QLatin1String(code));
    ASSERT_TRUE(QDir(LanguageFolderPath()).mkdir(QStringLiteral("Vesk-es.json")));
    MainWindow* window = NewMainWindow();

    QStringList texts = Texts(OpenLanguageMenu(*window));
    texts.sort();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Deutsch"), QStringLiteral("English")}));

    // The item loads the file it was listed for.
    Choose(*window, QLocale::German);
    EXPECT_TRUE(Boxes().isEmpty());
    EXPECT_EQ(CurrentPrimaryLanguage, QLocale::German);
    EXPECT_EQ(TitleText(window), QStringLiteral("Vesk de"));

    // With its lower-case twin beside it, German is still one item.
    Install(QStringLiteral("de"));
    texts = Texts(OpenLanguageMenu(*window));
    EXPECT_EQ(texts.count(QStringLiteral("Deutsch")), 1);
    EXPECT_EQ(texts.size(), 2);
}

TEST_F(LanguageMenuTest, WithoutFilesTheMenuHoldsOneGrayedPlaceholderAndStaysTheLanguageMenu) {
    MainWindow* window = NewMainWindow();
    ASSERT_TRUE(QFile::remove(FilePath(QStringLiteral("en"))));
    for (int opening = 0; opening < 2; ++opening) {
        const QList<QAction*> items = OpenLanguageMenu(*window);
        ASSERT_EQ(items.size(), 1) << opening;
        EXPECT_EQ(items[0]->text(), QStringLiteral("\u00F8"));
        EXPECT_EQ(items[0]->data().toInt(), CmdLanguageBase);
        EXPECT_FALSE(items[0]->isEnabled());
        EXPECT_FALSE(items[0]->isChecked());
        EXPECT_TRUE(IsLanguageMenu(LanguageMenu(*window)));
    }
    // No folder at all reads as an empty one.
    ASSERT_TRUE(QDir(LanguageFolderPath()).removeRecursively());
    EXPECT_EQ(Texts(OpenLanguageMenu(*window)), QStringList{QStringLiteral("\u00F8")});
    // Files that come later are listed at the next opening.
    ASSERT_TRUE(QDir().mkpath(LanguageFolderPath()));
    Install(QStringLiteral("de"));
    EXPECT_EQ(Texts(OpenLanguageMenu(*window)), QStringList{QStringLiteral("Deutsch")});
}

TEST(LanguageMenuRecognition, OnlyByALanguageIdAtTheFirstItem) {
    QMenu menu;
    EXPECT_FALSE(IsLanguageMenu(&menu));
    EXPECT_FALSE(IsLanguageMenu(nullptr));
    QAction* first = menu.addAction(QStringLiteral("item"));
    for (int id : {CmdLanguageBase - 1, CmdLanguageLast + 1, int(CmdNew)}) {
        first->setData(id);
        EXPECT_FALSE(IsLanguageMenu(&menu)) << id;
    }
    for (int id : {int(CmdLanguageBase), int(CmdLanguageLast)}) {
        first->setData(id);
        EXPECT_TRUE(IsLanguageMenu(&menu)) << id;
    }
    QMenu popupFirst;
    popupFirst.addMenu(QStringLiteral("sub"))->addAction(QStringLiteral("x"))->setData(4096);
    popupFirst.addAction(QStringLiteral("y"))->setData(4096);
    EXPECT_FALSE(IsLanguageMenu(&popupFirst));
}

TEST_F(LanguageMenuTest, ArabicMirrorsEveryWindowAndItsToolbarsButNeverTheDrawing) {
    Install(QStringLiteral("ar"));
    MainWindow* first = NewMainWindow();
    MainWindow* second = NewMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first));
    // Right of and above the origin. The menu bar's height follows the fonts of the
    // language, so the drawing widget may change size with it: the click keeps its
    // place relative to the origin.
    const QPoint offset(150, -60);
    const PointPair before = ClickedPoint(*first, offset);
    ASSERT_GT(before.x, 0.0);
    ASSERT_GT(before.y, 0.0);

    // A dialog open at the time keeps its language.
    std::unique_ptr<QDialog> about(CreateLanguageDialog(AboutDialogId, nullptr));
    about->show();
    const QString aboutTitle = about->windowTitle();

    ClickLanguage(*second, QLocale::Arabic);
    ASSERT_EQ(CurrentPrimaryLanguage, QLocale::Arabic);
    for (const MainWindow* window : {first, second}) {
        EXPECT_EQ(TitleText(window), QStringLiteral("Vesk ar"));
        ExpectLocalised(*window, Qt::RightToLeft);
    }
    EXPECT_EQ(about->windowTitle(), aboutTitle);
    EXPECT_EQ(about->layoutDirection(), Qt::LeftToRight);
    // The pointer still draws where it points: the same side of the origin, as far.
    const PointPair after = ClickedPoint(*first, offset);
    EXPECT_DOUBLE_EQ(after.x, before.x);
    EXPECT_DOUBLE_EQ(after.y, before.y);
    // A window opened now starts right to left as well.
    MainWindow* third = NewMainWindow();
    EXPECT_EQ(third->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(third->drawingWidget()->layoutDirection(), Qt::LeftToRight);

    ClickLanguage(*first, QLocale::English);
    for (const MainWindow* window : {first, second, third}) {
        EXPECT_EQ(TitleText(window), QStringLiteral("Vesk en"));
        ExpectLocalised(*window, Qt::LeftToRight);
    }
    EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(LanguageMenuTest, AFileTitleGivesWayToTheProgramTitleUntilTheNextSave) {
    // A title longer than a window's 63 characters.
    const QString longTitle = QStringLiteral("Vesk ") + QString(70, QLatin1Char('x'));
    folder->Write(QStringLiteral("de"),
                  WithString(TemporaryLanguageFolder::Delivered(QStringLiteral("de")),
                             ProgramTitleStringId, longTitle));
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("pattern.vsk"));
    PlatformSeams saving = CurrentSeams();
    saving.askFileName = [&path](const FileDialogRequest&, QString& chosen) {
        chosen = path;
        return true;
    };
    const ScopedSeams scoped(std::move(saving));
    MainWindow* window = NewMainWindow();
    SaveDrawingAs(window->document());
    ASSERT_EQ(TitleText(window), QStringLiteral("pattern.vsk"));

    Choose(*window, QLocale::German);
    EXPECT_EQ(TitleText(window), longTitle.left(63));
    // A new window keeps its shorter title.
    EXPECT_EQ(TitleText(NewMainWindow()), longTitle.left(15));

    SaveDrawing(window->document());
    EXPECT_EQ(TitleText(window), QStringLiteral("pattern.vsk"));
    EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(LanguageMenuTest, AFileGoneAtSwitchTimeLeavesEveryWindowInEnglish) {
    Install(QStringLiteral("de"));
    Install(QStringLiteral("ar"));
    MainWindow* first = NewMainWindow();
    MainWindow* second = NewMainWindow();
    Choose(*first, QLocale::German);
    ASSERT_EQ(TitleText(first), QStringLiteral("Vesk de"));

    // Listed when the menu opened, gone when chosen.
    const QList<QAction*> items = OpenLanguageMenu(*second);
    ASSERT_TRUE(QFile::remove(FilePath(QStringLiteral("ar"))));
    for (QAction* item : items)
        if (item->data().toInt() == ItemId(QLocale::Arabic)) item->trigger();
    FlushDeletes();

    EXPECT_EQ(Boxes(), QStringList{QStringLiteral("Language File Not Found")});
    EXPECT_EQ(CurrentPrimaryLanguage, EnglishLanguage);
    for (const MainWindow* window : {first, second}) {
        EXPECT_EQ(TitleText(window), QStringLiteral("Vesk en"));
        ExpectLocalised(*window, Qt::LeftToRight);
    }
    for (const QAction* item : OpenLanguageMenu(*first))
        EXPECT_EQ(item->isChecked(), item->data().toInt() == ItemId(QLocale::English));
}

TEST_F(LanguageMenuTest, AFileOfAnotherVersionKeepsTheProgramAndItsWindowsAsTheyWere) {
    Install(QStringLiteral("de"));
    folder->Write(QStringLiteral("ar"),
                  WithString(TemporaryLanguageFolder::Delivered(QStringLiteral("ar")), 0, "01"));
    QTemporaryDir files;
    PlatformSeams saving = CurrentSeams();
    saving.askFileName = [&files](const FileDialogRequest&, QString& chosen) {
        chosen = files.filePath(QStringLiteral("kept.vsk"));
        return true;
    };
    const ScopedSeams scoped(std::move(saving));
    MainWindow* titled = NewMainWindow();
    Choose(*titled, QLocale::German);
    SaveDrawingAs(titled->document());
    MainWindow* plain = NewMainWindow();
    QTest::mouseClick(plain->drawingWidget(), Qt::LeftButton);
    QTest::mouseClick(plain->drawingWidget(), Qt::RightButton);
    const int32_t strokes = CountStrokes(plain->document());

    // Ending the program here would lose the unsaved drawing: it goes on in German.
    Choose(*plain, QLocale::Arabic);
    EXPECT_EQ(Boxes(), QStringList{QStringLiteral("Mismatched Language File")});
    EXPECT_EQ(CurrentPrimaryLanguage, QLocale::German);
    EXPECT_EQ(TitleText(titled), QStringLiteral("kept.vsk"));
    EXPECT_EQ(TitleText(plain), QStringLiteral("Vesk de"));
    ExpectLocalised(*plain, Qt::LeftToRight);
    ASSERT_EQ(strokes, 2);
    EXPECT_EQ(CountStrokes(plain->document()), strokes);
}

TEST_F(LanguageMenuTest, ChineseIsListedAndLoadedInItsSimplifiedScript) {
    Install(QStringLiteral("zh"));
    MainWindow* window = NewMainWindow();
    QStringList texts = Texts(OpenLanguageMenu(*window));
    texts.sort();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("English"), QStringLiteral("简体中文")}));
    Choose(*window, QLocale::Chinese);
    EXPECT_EQ(CurrentPrimaryLanguage, QLocale::Chinese);
    EXPECT_EQ(TitleText(window), QStringLiteral("Vesk zh"));
    EXPECT_EQ(LanguageString(512, 64), QStringLiteral("红色"));
    EXPECT_TRUE(Boxes().isEmpty());
}
