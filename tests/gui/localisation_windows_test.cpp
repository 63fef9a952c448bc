// What the loaded language shows: reading order, localised boxes, the platform note,
// menu 1, dialogs 1 and 2; and paths next to the program.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "gui/localisation/language_file.h"
#include "gui/localisation/language_module.h"
#include "gui/localisation/picture_size_dialog.h"
#include "gui/platform/dialog_title.h"
#include "gui/platform/message_box.h"
#include "gui/platform/platform_seams.h"
#include "gui/platform/qt_text.h"
#include "support/gui_language_folder.h"
#include "support/gui_wait.h"

namespace {
// These tests load delivered languages and check what the user gets from them: box types, menu
// actions, dialogs with their buttons and titles, and reading order. In the fixture boxes are
// recorded in `boxes`. Tests of the real windows clear the seam instead and prepare a ModalAnswer
// first, because the call that opens a modal window returns only after the window has closed. The
// path tests need no language; they depend on the program path, a global value that they set and
// reset themselves.
struct Box {
    QString title;
    QString text;
    unsigned type;
};

// Every delivered language, with the boxes it shows recorded.
class LoadedLanguage : public ::testing::Test {
  protected:
    void SetUp() override {
        // The files must cover DeliveredLanguages below. A language listed there without its file
        // here would fall back to English and add a box.
        for (const char* code : {"en", "de", "fr", "es", "ar", "he", "zh"})
            folder.CopyDelivered(QLatin1String(code));
        PlatformSeams recording = CurrentSeams();
        recording.showMessageBox = [this](const QString& title, const QString& text,
                                          unsigned type) {
            // Recording keeps the raw type bits, which a real box would already have turned into
            // an icon and a direction.
            boxes.push_back({title, text, type});
            return MessageBoxOk;
        };
        seams.emplace(std::move(recording));
    }
    void TearDown() override { seams.reset(); }

    TemporaryLanguageFolder folder;
    std::vector<Box> boxes;
    std::optional<ScopedSeams<PlatformSeams>> seams;
};

const std::vector<QLocale::Language> DeliveredLanguages = {
    QLocale::English, QLocale::German, QLocale::French, QLocale::Spanish,
    QLocale::Arabic,  QLocale::Hebrew, QLocale::Chinese};

// Written out separately from IsRightToLeft, so that the tests do not compare the program's answer
// with itself.
bool RightToLeftLanguage(QLocale::Language language) {
    return language == QLocale::Arabic || language == QLocale::Hebrew;
}

void CollectActions(const QMenu* menu, std::map<int, QAction*>& actions) {
    for (QAction* action : menu->actions()) {
        // Separators are left out because they carry no data, which would read as 0 and overwrite
        // the entry of command 0. If an id occurs twice the later action replaces the earlier one,
        // so the map shows that a command is present, not that it is unique.
        if (action->menu() != nullptr)
            CollectActions(action->menu(), actions);
        else if (!action->isSeparator())
            actions[action->data().toInt()] = action;
    }
}
}  // namespace

TEST(ReadingOrder, ArabicAndHebrewAreRightToLeft) {
    for (int language : {QLocale::Arabic, QLocale::Hebrew, QLocale::Persian, QLocale::Urdu})
        EXPECT_EQ(IsRightToLeft(language), 1) << language;
    for (int language : {QLocale::English, QLocale::German, QLocale::French, QLocale::Spanish,
                         QLocale::Chinese, QLocale::Greek, QLocale::Russian})
        EXPECT_EQ(IsRightToLeft(language), 0) << language;
    // Numbers that name no language, negative and far too large ones included, must give 0 like a
    // left-to-right language.
    for (int language : {0, 1, -1, 1023, 100000})
        EXPECT_EQ(IsRightToLeft(language), 0) << language;
}

TEST_F(LoadedLanguage, BoxesReadRightToLeftExactlyInRightToLeftLanguages) {
    for (QLocale::Language language : DeliveredLanguages) {
        SCOPED_TRACE(QLocale::languageToString(language).toStdString());
        LoadLanguage(LanguageIdOf(language));
        // Cleared after loading, so that just the two boxes asked for below are counted.
        boxes.clear();
        ShowHelpBox(1282);
        ShowErrorBox(1544);
        ASSERT_EQ(boxes.size(), 2u);
        // The reading order adds bits and changes none of the others: an error box is 0x2010 in
        // English and 0x2010 | 0x180000 = 0x182010 in Arabic, and a help box goes from 0 to
        // 0x180000.
        const unsigned rtl = RightToLeftLanguage(language) ? 0x180000u : 0u;
        EXPECT_EQ(boxes[0].type, rtl);
        EXPECT_EQ(boxes[1].type, 0x2010u | rtl);
        EXPECT_EQ(boxes[0].title, LanguageString(1282, 64));
        EXPECT_EQ(boxes[0].text, LanguageString(1283, 2048));
        EXPECT_EQ(boxes[1].title, LanguageString(1544, 64));
        EXPECT_EQ(boxes[1].text, LanguageString(1545, 256));
        // An unknown id reads as an empty string, so the comparisons above would also hold if the
        // text were missing on both sides. This check rules that out.
        EXPECT_FALSE(boxes[0].text.isEmpty());
    }
}

TEST_F(LoadedLanguage, TheEightBitProgramAloneShowsItsNoteOnce) {
    LoadLanguage(LanguageIdOf(QLocale::Hebrew));
    // The calls that must stay silent come first, so the single box counted later can only come
    // from the call with true.
    ShowPlatformNoteFor(false);
    EXPECT_TRUE(boxes.empty());
    ShowPlatformNote();  // this test program is `vesk`'s width
    EXPECT_TRUE(boxes.empty());
    ShowPlatformNoteFor(true);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, LanguageString(1538, 64));
    EXPECT_EQ(boxes[0].text, LanguageString(1539, 512));
    // Hebrew is loaded, yet the note has type 0: unlike the help and error boxes it does not take
    // the right-to-left bits.
    EXPECT_EQ(boxes[0].type, 0u);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("vesk")));
}

TEST_F(LoadedLanguage, MainWindowAndToolbarsTakeTheReadingOrderButNeverTheDrawing) {
    QMainWindow window;
    auto* tools = window.addToolBar(QStringLiteral("tools"));
    auto* groups = new QToolBar(&window);
    window.addToolBar(Qt::BottomToolBarArea, groups);
    auto* drawing = new QWidget(&window);
    // The window now owns the drawing as it does the toolbars, so nothing here is deleted by hand.
    window.setCentralWidget(drawing);

    LoadLanguage(LanguageIdOf(QLocale::Arabic));
    ApplyReadingOrder(&window, drawing, {tools, groups});
    EXPECT_EQ(window.layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(tools->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(groups->layoutDirection(), Qt::RightToLeft);
    // A child widget normally inherits its window's direction. The drawing has to be given
    // left-to-right explicitly, or it would be mirrored along with the window.
    EXPECT_EQ(drawing->layoutDirection(), Qt::LeftToRight);

    // Going back matters as much as the first change: left-to-right must be applied again to the
    // window and both toolbars, which still have the direction set for Arabic.
    LoadLanguage(LanguageIdOf(QLocale::English));
    ApplyReadingOrder(&window, drawing, {tools, groups});
    EXPECT_EQ(window.layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(tools->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(groups->layoutDirection(), Qt::LeftToRight);

    // Not even an application-wide switch mirrors the drawing.
    const Qt::LayoutDirection application = QApplication::layoutDirection();
    QApplication::setLayoutDirection(Qt::RightToLeft);
    EXPECT_EQ(drawing->layoutDirection(), Qt::LeftToRight);
    // The direction is shared by the whole application and would otherwise mirror the windows of
    // later tests.
    QApplication::setLayoutDirection(application);
}

TEST_F(LoadedLanguage, MenuOneCarriesEveryCommandAsActionData) {
    for (QLocale::Language language : DeliveredLanguages) {
        SCOPED_TRACE(QLocale::languageToString(language).toStdString());
        LoadLanguage(LanguageIdOf(language));
        // The bar is created without a parent, so the test owns it. The actions collected below
        // are valid only as long as it lives.
        std::unique_ptr<QMenuBar> bar(LoadMainMenu(nullptr));
        std::map<int, QAction*> actions;
        const QMenu* languageMenu = nullptr;
        for (QAction* popup : bar->actions()) {
            ASSERT_NE(popup->menu(), nullptr);
            CollectActions(popup->menu(), actions);
            const QList<QAction*> items = popup->menu()->actions();
            // The language popup is recognised by its first command and not by its title, which is
            // translated. The range spans 1024 ids, 4096 plus any value of a language id's low ten
            // bits.
            if (!items.isEmpty() && items.front()->data().toInt() >= 4096 &&
                items.front()->data().toInt() <= 5119)
                languageMenu = popup->menu();
        }
        for (int id : RequiredMenuCommands()) {
            // This has to stop the test on failure: indexing the map with a missing id would
            // insert a null action, which the next line would then use.
            ASSERT_EQ(actions.count(id), 1u) << id;
            EXPECT_FALSE(actions[id]->text().isEmpty());
        }
        ASSERT_NE(languageMenu, nullptr);
        // Each file lists its own language first, under 4096 plus the language's number.
        EXPECT_EQ(languageMenu->actions().front()->data().toInt(), 4096 + int(language));
        // Being checkable is a property of single commands, so a few that must have it are tested,
        // and command 0 as one that must not.
        for (int id : {32, 33, 35, 36})
            EXPECT_TRUE(actions[id]->isCheckable()) << id;
        EXPECT_FALSE(actions[0]->isCheckable());
    }
}

TEST_F(LoadedLanguage, TheDialogsCloseOnlyThroughTheirOwnButtons) {
    LoadLanguage(LanguageIdOf(QLocale::English));
    struct Case {
        int dialog;
        int button;
    };
    for (const Case& c : {Case{AboutDialogId, 1}, Case{BackgroundDialogId, 256},
                          Case{BackgroundDialogId, 257}, Case{BackgroundDialogId, 258}}) {
        SCOPED_TRACE(c.button);
        // A fresh dialog for each button, because the click at the end closes it.
        std::unique_ptr<QDialog> dialog(CreateLanguageDialog(c.dialog, nullptr));
        ASSERT_NE(dialog, nullptr);
        dialog->show();
        // A plain QDialog would be rejected by Escape and hidden by close(). These dialogs must
        // refuse both, so that the caller always receives the number of a real button.
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        EXPECT_TRUE(dialog->isVisible());
        dialog->close();
        EXPECT_TRUE(dialog->isVisible());
        // Buttons are found by object name, such as "button257", which stays the same in all
        // languages while their texts change.
        auto* button = dialog->findChild<QPushButton*>(QStringLiteral("button%1").arg(c.button));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible());
        // The result is the button's own number, not Qt's accepted or rejected value: pressing 257
        // gives 257.
        EXPECT_EQ(dialog->result(), c.button);
    }
}

TEST_F(LoadedLanguage, DialogsAreBuiltInTheLanguageAndItsReadingOrder) {
    LoadLanguage(LanguageIdOf(QLocale::Hebrew));
    std::unique_ptr<QDialog> about(CreateLanguageDialog(AboutDialogId, nullptr));
    ASSERT_NE(about, nullptr);
    // Direction and title are those of the language loaded when the dialog is created, so the
    // language must be loaded before this call.
    EXPECT_EQ(about->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(about->windowTitle(), QStringLiteral("אודות Vesk"));
    // An id without a dialog gives null, which callers have to expect.
    EXPECT_EQ(CreateLanguageDialog(3, nullptr), nullptr);
    LoadLanguage(LanguageIdOf(QLocale::German));
    std::unique_ptr<QDialog> question(CreateLanguageDialog(BackgroundDialogId, nullptr));
    EXPECT_EQ(question->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(question->windowTitle(), QStringLiteral("Drucken"));
}

TEST_F(LoadedLanguage, TheEnterKeyPressesTheDefaultButton) {
    LoadLanguage(LanguageIdOf(QLocale::English));
    std::unique_ptr<QDialog> dialog(CreateLanguageDialog(BackgroundDialogId, nullptr));
    dialog->show();
    // The key goes to the dialog and not to a button, so the result 256 shows that this button is
    // the default one.
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    EXPECT_EQ(dialog->result(), 256);
}

TEST_F(LoadedLanguage, TestsAnswerTheDialogsThroughTheSeams) {
    LoadLanguage(LanguageIdOf(QLocale::English));
    // Declared before the scoped seams because the answering function writes to it by reference
    // and must not outlive it.
    std::vector<int> asked;
    PlatformSeams answering = CurrentSeams();
    answering.runLanguageDialog = [&asked](int dialogId) {
        asked.push_back(dialogId);
        return dialogId == BackgroundDialogId ? 257 : 1;
    };
    const ScopedSeams scoped(std::move(answering));
    // The seam's number comes back unchanged and no window opens. It answers by dialog id, so 257
    // and 1 also show that each function asked for its own dialog.
    EXPECT_EQ(RunBackgroundChoiceDialog(nullptr), 257);
    EXPECT_EQ(RunAboutDialog(nullptr), 1);
    EXPECT_EQ(asked, (std::vector<int>{BackgroundDialogId, AboutDialogId}));
}

TEST(MessageBox, TheTypeBitsShapeTheRealBox) {
    struct Case {
        unsigned type;
        QMessageBox::Icon icon;
        Qt::LayoutDirection direction;
    };
    // The icon and the direction are read from separate bits. 0x182010 is 0x180000 and 0x2010
    // together and must give both the error icon and right-to-left, while each part alone gives
    // just its own effect.
    const Case cases[] = {{0, QMessageBox::NoIcon, Qt::LeftToRight},
                          {0x2010, QMessageBox::Critical, Qt::LeftToRight},
                          {0x182010, QMessageBox::Critical, Qt::RightToLeft},
                          {0x180000, QMessageBox::NoIcon, Qt::RightToLeft}};
    PlatformSeams real = CurrentSeams();
    // An empty seam makes ShowMessageBox open its real window, which the fixtures above prevent.
    real.showMessageBox = nullptr;
    const ScopedSeams scoped(std::move(real));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const ModalAnswer answer([&c](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->icon(), c.icon);
            EXPECT_EQ(box->layoutDirection(), c.direction);
            // The text contains tags on purpose. Qt would otherwise detect and format them,
            // whereas the box must show its text letter for letter.
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            box->accept();
        });
        EXPECT_EQ(ShowMessageBox(QStringLiteral("Title"), QStringLiteral("<b>text</b>"), c.type),
                  MessageBoxOk);
    }
}

// The real question with three buttons: each button gives its answer, and Escape or
// the close button give Cancel.
TEST(MessageBox, AQuestionWithCancelAnswersByItsButtonsAndEscapeIsCancel) {
    PlatformSeams real = CurrentSeams();
    real.showMessageBox = nullptr;
    const ScopedSeams scoped(std::move(real));
    // The first three names are the button texts passed to ShowMessageBox below, given in the
    // order yes, no, cancel, so "Save" answers MessageBoxYes. The last two stand for closing the
    // box without a button.
    const struct {
        const char* press;  // a button's text, or a key
        int answer;
    } cases[] = {{"Save", MessageBoxYes},
                 {"Discard", MessageBoxNo},
                 {"Cancel", MessageBoxCancel},
                 {"Escape", MessageBoxCancel},
                 {"close", MessageBoxCancel}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press);
        const ModalAnswer answer([&c](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->buttons().size(), 3);
            const QString press = QLatin1String(c.press);
            if (press == QLatin1String("Escape")) {
                QTest::keyClick(box, Qt::Key_Escape);
            } else if (press == QLatin1String("close")) {
                // Closes the box as its title bar would. It has to count as Cancel, so that a
                // dismissed question never saves or discards.
                box->close();
            } else {
                for (QAbstractButton* button : box->buttons())
                    if (button->text() == press) button->click();
            }
        });
        EXPECT_EQ(ShowMessageBox(QStringLiteral("Unsaved Changes"), QStringLiteral("Save?"),
                                 MessageBoxYesNoCancel, QStringLiteral("Save"),
                                 QStringLiteral("Discard"), QStringLiteral("Cancel")),
                  c.answer);
    }
}

// No title is cut: in every language each dialog and box the program titles from the
// language file is at least as wide as its title bar needs (titles fit their buffers,
// as the language files' checks hold).
TEST_F(LoadedLanguage, EveryDialogIsAsWideAsItsTitleInEveryLanguage) {
    // Both seams are emptied: this test measures real windows, and the recorder from SetUp would
    // keep the boxes from being built.
    PlatformSeams real = CurrentSeams();
    real.showMessageBox = nullptr;
    real.askPictureSize = nullptr;
    const ScopedSeams scoped(std::move(real));
    const auto expectWholeTitle = [](QWidget* dialog, const QString& title) {
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), title);
        // The width is compared with what the title needs in its bar, since a window sized by its
        // contents alone can be narrower than a long translated title.
        EXPECT_GE(dialog->width(), TitleBarWidth(title)) << title.toStdString();
    };
    for (const QLocale::Language language : DeliveredLanguages) {
        LoadLanguage(LanguageIdOf(language));
        SCOPED_TRACE(LanguageFileCode(language).toStdString());
        for (const int titleId : {PictureSizeTitle, TileSizeTitle}) {
            const QString title = LanguageString(titleId, MessageTitleCapacity);
            const ModalAnswer answer([&](QWidget* modal) {
                expectWholeTitle(modal, title);
                // Rejecting the dialog ends the modal call, and AskPictureSize then reports false,
                // as it does for Cancel.
                qobject_cast<QDialog*>(modal)->reject();
            });
            PictureSizeChoice choice{};
            const PictureSizeRequest request{nullptr, titleId, PictureWidthLabel, 16,
                                             64,      16,      nullptr,           false};
            EXPECT_FALSE(AskPictureSize(request, choice));
        }
        for (const int dialogId : {BackgroundDialogId, AboutDialogId}) {
            std::unique_ptr<QDialog> dialog(CreateLanguageDialog(dialogId, nullptr));
            ASSERT_NE(dialog, nullptr);
            // Shown before it is measured, so that the layout has given it its final width. This
            // dialog is not run modally, so no ModalAnswer is needed.
            dialog->show();
            expectWholeTitle(dialog.get(), LanguageModule->dialogs.at(dialogId).title);
        }
        // Boxes with a short text, so that the title alone could make them too narrow.
        for (const int titleId :
             {DrawingOpenError, NotDrawingError, DrawingCreateError, DiskFullError,
              ExportWriteError, ExportTooLargeError, NoRepeatTileError, UnknownPictureTypeError,
              UnknownTileTypeError, NotAFileError, RecoveryOfferTitle, UnsavedChangesTitle,
              HelpTitle1, HelpTitle2, HelpTitle3}) {
            const QString title = LanguageString(titleId, MessageTitleCapacity);
            const ModalAnswer answer([&](QWidget* modal) {
                expectWholeTitle(modal, title);
                qobject_cast<QDialog*>(modal)->done(0);
            });
            ShowMessageBox(title, QStringLiteral("x"), MessageBoxIconError);
        }
    }
}

TEST(PathNextToProgram, KeepsTheFolderAndAppendsTheName) {
    struct Case {
        const char* program;
        const char* name;
        int capacity;
        int result;
        const char* path;
    };
    // "/opt/v/vesk" is 11 characters: the buffer needs at least 13 cells before the
    // name is considered; "/opt/v/" leaves capacity - 8 characters for the name.
    const Case cases[] = {
        {"/opt/v/vesk", "Languages/Vesk-??.json", 260, 1, "/opt/v/Languages/Vesk-??.json"},
        {"/opt/v/vesk", "abcde", 12, 0, ""},              // path of capacity - 1 characters
        {"/opt/v/vesk", "abcde", 11, 0, ""},              // path as long as the buffer
        {"/opt/v/vesk", "abcde", 5, 0, ""},               // path longer than the buffer
        {"/opt/v/vesk", "abcde", 13, 1, "/opt/v/abcde"},  // terminator in the last cell
        {"/opt/v/vesk", "abcdef", 13, 0, ""},             // one character too many
        {"/opt/v/vesk", "", 13, 1, "/opt/v/"},
        {"vesk", "x.json", 10, 1, "x.json"},  // no folder part at all
    };
    for (const Case& c : cases) {
        SetProgramPathForTesting(QString::fromLatin1(c.program));
        const SysString name = ToSysString(QString::fromLatin1(c.name));
        // Four cells beyond the stated capacity are filled with a marker. If one has changed
        // afterwards, the function wrote past the buffer it was told about.
        std::vector<SysChar> buffer(static_cast<size_t>(c.capacity) + 4, SysChar('#'));
        EXPECT_EQ(PathNextToProgram(name.c_str(), buffer.data(), c.capacity), c.result)
            << c.name << " " << c.capacity;
        // On failure the buffer must still hold a terminated, empty string and no half-built path.
        // With 13 cells "/opt/v/abcde" takes 12 and its terminator the last, while "abcdef" would
        // need 14 and gives an empty path.
        EXPECT_EQ(ToQString(buffer.data()), QString::fromLatin1(c.path))
            << c.name << " " << c.capacity;
        for (size_t i = static_cast<size_t>(c.capacity); i < buffer.size(); ++i)
            EXPECT_EQ(buffer[i], SysChar('#')) << "written past the buffer";
    }
    // An empty path means the running program again. Without this, later tests would look for
    // their files next to the last made-up program.
    SetProgramPathForTesting(QString());
}

TEST(PathNextToProgram, UsesTheRunningProgramsFolder) {
    SetProgramPathForTesting(QString());
    SysChar buffer[4096];
    const SysString name = ToSysString(QStringLiteral("Languages/Vesk-en.json"));
    // Must succeed before the buffer is compared, and 4096 cells leave ample room, so a failure
    // here is not about the capacity.
    ASSERT_EQ(PathNextToProgram(name.c_str(), buffer, 4096), 1);
    EXPECT_EQ(ToQString(buffer),
              QCoreApplication::applicationDirPath() + QStringLiteral("/Languages/Vesk-en.json"));
    // The folder path and the path of a file in it are obtained by separate functions and have to
    // agree on the same place.
    EXPECT_EQ(LanguageFolderPath(),
              QCoreApplication::applicationDirPath() + QStringLiteral("/Languages"));
}
