// Loading a language: choice of file, fallback to English, the fixed messages and exit
// codes, switching while running, and the strings read from the loaded file.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/command_ids.h"
#include "core/text_ids.h"
#include "gui/localisation/english_fallbacks.h"
#include "gui/localisation/english_menu_items.h"
#include "gui/localisation/language_file.h"
#include "gui/localisation/language_module.h"
#include "gui/platform/message_box.h"
#include "gui/platform/platform_seams.h"
#include "support/gui_language_folder.h"

namespace {
// Tests write language files into a temporary folder, load a language with LoadLanguage, and check
// the language in force, its strings and menu, and the boxes asked for on the way. The fixture
// replaces the message box seam with a recorder that fills `boxes`, so no real box opens. Cases
// that end the program run in a death test's child, where boxes are printed and matched as text.
// The helpers edit parsed JSON before it is written. The loaded language is global state, so a
// file must be in place before the load that should see it, and strings are read after that load.
struct Box {
    QString title;
    QString text;
    unsigned type;
};

// The recorder in `seams` holds a pointer to this fixture, so it must be taken away while `boxes`
// still exists. TearDown does so explicitly, and the member order would do the same, since members
// are destroyed from the last declared to the first.
class LanguageLoading : public ::testing::Test {
  protected:
    void SetUp() override {
        // In this style the child starts the test program again and runs the test from its
        // beginning, instead of going on from a fork of a process that may have threads. SetUp and
        // the file writes before an EXPECT_EXIT therefore happen in the child too.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // Working on a copy of the current seams replaces the box alone and leaves the other seams
        // as they were.
        PlatformSeams recording = CurrentSeams();
        recording.showMessageBox = [this](const QString& title, const QString& text,
                                          unsigned type) {
            boxes.push_back({title, text, type});
            return MessageBoxOk;
        };
        // The scope can only begin once the recorder is complete, which is why the member is an
        // optional filled here.
        seams.emplace(std::move(recording));
    }
    void TearDown() override { seams.reset(); }

    // In a death test's child the boxes can only be seen on standard error. The child
    // ends there, so nothing needs putting back.
    static void ReportBoxesOnStandardError() {
        PlatformSeams printing = CurrentSeams();
        printing.showMessageBox = [](const QString& title, const QString& text, unsigned type) {
            // The exit tests match this exact layout, title and text in brackets and then the type
            // in decimal, so a change here needs the same change in their patterns.
            std::fprintf(stderr, "box [%s] [%s] %u\n", qPrintable(title), qPrintable(text), type);
            return MessageBoxOk;
        };
        InstallSeams(std::move(printing));
    }

    TemporaryLanguageFolder folder;
    std::vector<Box> boxes;
    std::optional<ScopedSeams<PlatformSeams>> seams;
};

const QString English = QStringLiteral("en");
const QString German = QStringLiteral("de");

// Menu 1 of a language file as a JSON array, and back.
QJsonArray MenuOf(const QJsonObject& file) {
    // A missing key gives an empty object or array at each step, so a file without menus yields an
    // empty menu and not a failure.
    return file.value(QStringLiteral("menus")).toObject().value(QStringLiteral("1")).toArray();
}
QJsonObject WithMenu(QJsonObject file, const QJsonArray& menu) {
    // Qt hands out nested JSON objects as copies. The changed menu has to be inserted into
    // `menus`, and `menus` into `file`, or the edit would be lost.
    QJsonObject menus = file.value(QStringLiteral("menus")).toObject();
    menus.insert(QStringLiteral("1"), menu);
    file.insert(QStringLiteral("menus"), menus);
    return file;
}

// `items` without the commands `ids`, at any depth.
QJsonArray WithoutCommands(const QJsonArray& items, const std::set<int>& ids) {
    QJsonArray kept;
    for (const QJsonValue& value : items) {
        QJsonObject item = value.toObject();
        // A popup is kept even when filtering leaves it empty. The separate test for an "id"
        // matters for separators: a missing id would read as 0, which is also a real command's id,
        // so asking for 0 to be removed would take the separators as well.
        if (item.contains(QStringLiteral("items"))) {
            item.insert(QStringLiteral("items"),
                        WithoutCommands(item.value(QStringLiteral("items")).toArray(), ids));
        } else if (item.contains(QStringLiteral("id")) &&
                   ids.count(item.value(QStringLiteral("id")).toInt()) != 0) {
            continue;
        }
        kept.append(item);
    }
    return kept;
}

QJsonObject Command(int id, const char* text) {
    return {{QStringLiteral("id"), id}, {QStringLiteral("text"), QLatin1String(text)}};
}

// The commands of a menu by popup: "[0 1 | 3]" for two groups; "text=" before an id
// whose text is asked for.
std::string Shape(const std::vector<MenuItem>& items, const std::set<int>& withText) {
    // Popups nest as brackets within brackets and their own titles are left out, so a test that
    // cares about a popup's title has to compare it separately.
    std::string shape = "[";
    for (const MenuItem& item : items) {
        // A length of 1 means that only the opening bracket is there, so the first entry gets no
        // space before it.
        if (shape.size() > 1) shape += ' ';
        if (item.kind == MenuItem::Separator) shape += '|';
        if (item.kind == MenuItem::Popup) shape += Shape(item.items, withText);
        if (item.kind != MenuItem::Command) continue;
        // The text is written as stored, with its ampersand: command 19 with the text "&Redo"
        // becomes "&Redo=19".
        if (withText.count(item.id) != 0) shape += item.text.toStdString() + '=';
        shape += std::to_string(item.id);
    }
    return shape + ']';
}

// `file` without the texts it may lack, apart from the last of them.
QJsonObject WithoutOptionalTextsButTheLast(QJsonObject file) {
    const auto rows = EnglishFallbacks();
    // Comparing i + 1 with the size leaves out the last row and also copes with an empty list,
    // where size() - 1 would wrap round to a huge number. The row left in lets a test show that a
    // file's own text wins over the fallback.
    for (size_t i = 0; i + 1 < rows.size(); ++i)
        file = WithString(file, rows[i].id, QString());
    return file;
}
}  // namespace

// Both files are present, so "Rot" for string 512 shows that the German one was chosen and not
// merely the one that was there.
TEST_F(LanguageLoading, LoadsTheUsersLanguageWithoutAnyMessage) {
    folder.CopyDelivered(English);
    folder.CopyDelivered(German);
    LoadLanguage(LanguageIdOf(QLocale::German));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(CurrentPrimaryLanguage, QLocale::German);
    EXPECT_EQ(LanguageString(512, 64), QStringLiteral("Rot"));
}

// The missing language is not fatal: one box of type 0 is shown, then English is loaded and string
// 512 reads "Red".
TEST_F(LanguageLoading, ALanguageWithoutAFileFallsBackToEnglishAfterMessageOne) {
    folder.CopyDelivered(English);
    LoadLanguage(LanguageIdOf(QLocale::German));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Language File Not Found"));
    EXPECT_EQ(boxes[0].text,
              QStringLiteral("Couldn't find a language file for your preferred language."));
    EXPECT_EQ(boxes[0].type, 0u);
    EXPECT_EQ(CurrentPrimaryLanguage, EnglishLanguage);
    EXPECT_EQ(LanguageString(512, 64), QStringLiteral("Red"));
}

TEST_F(LanguageLoading, ABrokenFileCountsAsMissing) {
    folder.CopyDelivered(English);
    const QJsonObject german = TemporaryLanguageFolder::Delivered(German);
    // Three ways to be unusable: text that is not JSON, valid JSON that lacks the required string
    // 1281, and an empty file. Each must lead to the same single box and to English.
    const std::vector<QByteArray> broken = {
        "{ not json", QJsonDocument(WithString(german, 1281, QString())).toJson(), QByteArray()};
    for (const QByteArray& bytes : broken) {
        boxes.clear();
        folder.WriteBytes(German, bytes);
        LoadLanguage(LanguageIdOf(QLocale::German));
        EXPECT_EQ(boxes.size(), 1u);
        EXPECT_EQ(CurrentPrimaryLanguage, EnglishLanguage);
        // Dropping the language makes the next pass a first load, as at the start of the program,
        // and not a switch away from the English just loaded.
        ReleaseLanguage();
    }
}

TEST_F(LanguageLoading, LanguagesWithoutACodeFallBackToEnglish) {
    folder.CopyDelivered(English);
    // No language, the C locale and ids beyond QLocale's have no ISO name.
    for (int primary : {0, 1, 1000}) {
        // The count below is for one load, so boxes from the previous id must not add to it.
        boxes.clear();
        LoadLanguage(LanguageIdOf(primary));
        EXPECT_EQ(boxes.size(), 1u) << primary;
        EXPECT_EQ(CurrentPrimaryLanguage, EnglishLanguage) << primary;
    }
}

TEST_F(LanguageLoading, AThreeLetterCodeNamesItsFileByItsFirstTwoLetters) {
    // The test means something only while Qt gives Hawaiian a three-letter code, so that premise
    // is checked first.
    ASSERT_EQ(QLocale::languageToCode(QLocale::Hawaiian), QStringLiteral("haw"));
    folder.CopyDelivered(English);
    // The file is the German one with string 256 replaced. Reading that string back proves that
    // "ha" was opened, while the language in force remains Hawaiian and is not derived from the
    // file's two letters.
    folder.Write(QStringLiteral("ha"), WithString(TemporaryLanguageFolder::Delivered(German), 256,
                                                  QStringLiteral("Vesk ha")));
    LoadLanguage(LanguageIdOf(QLocale::Hawaiian));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(CurrentPrimaryLanguage, QLocale::Hawaiian);
    EXPECT_EQ(LanguageString(256, 64), QStringLiteral("Vesk ha"));
}

TEST_F(LanguageLoading, ChineseMeansSimplifiedChinese) {
    // The language sits in the low ten bits of an id and a variant above them. Chinese gets
    // variant 2, which adds 2048 to its number, and German gets variant 1, which adds 1024.
    EXPECT_EQ(LanguageIdOf(QLocale::Chinese), QLocale::Chinese | (2 << 10));
    EXPECT_EQ(LanguageIdOf(QLocale::German), QLocale::German | (1 << 10));
    folder.CopyDelivered(English);
    folder.CopyDelivered(QStringLiteral("zh"));
    LoadLanguage(LanguageIdOf(QLocale::Chinese));
    EXPECT_EQ(CurrentPrimaryLanguage, QLocale::Chinese);
    EXPECT_EQ(LanguageString(512, 64), QStringLiteral("红色"));
}

TEST_F(LanguageLoading, VersionCodesThatBeginWith00Pass) {
    folder.CopyDelivered(English);
    for (const char* version : {"00", "00x", "00 any text"}) {
        // String 0 holds the version. The three values share just their first two characters, so
        // whatever follows "00" must not count.
        folder.Write(German, WithString(TemporaryLanguageFolder::Delivered(German), 0,
                                        QString::fromLatin1(version)));
        LoadLanguage(LanguageIdOf(QLocale::German));
        EXPECT_EQ(CurrentPrimaryLanguage, QLocale::German) << version;
    }
    // From the second pass on German is already in force, and a refused file would leave it so.
    // The absence of boxes is what shows that the later versions were accepted too.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(LanguageLoading, AWrongVersionAtStartEndsWithMessageThreeAndCodeTwo) {
    folder.CopyDelivered(English);
    // The values cover a version that is too short, an empty one, one that differs in its second
    // character, and none at all. The list's type is spelled out because the compiler cannot
    // deduce one type from string literals mixed with nullptr.
    for (const char* version : std::initializer_list<const char*>{"0", "", "01", nullptr}) {
        folder.Write(German, WithString(TemporaryLanguageFolder::Delivered(German), 0,
                                        version ? QString::fromLatin1(version) : QString()));
        // Loading happens in the child alone, so this process never has a language and each
        // version is met as at start-up. A mismatch while a language is loaded ends differently,
        // as AFailedSwitchKeepsTheLanguageAndTheProgram shows.
        EXPECT_EXIT(
            {
                ReportBoxesOnStandardError();
                LoadLanguage(LanguageIdOf(QLocale::German));
            },
            ::testing::ExitedWithCode(2),
            "box \\[Mismatched Language File\\] \\[Language file \\(\\.dll\\) and program file "
            "\\(\\.exe\\) don't match\\.  Aborting program\\.\\] 0")
            << (version ? version : "(none)");
    }
}

TEST_F(LanguageLoading, AWrongVersionInTheEnglishFallbackEndsWithCodeTwo) {
    // There is no German file, so loading first reports that and then turns to this English one,
    // whose version is refused as strictly as that of a chosen language.
    folder.Write(English, WithString(TemporaryLanguageFolder::Delivered(English), 0, "01"));
    // The pattern demands both boxes in this order and lets it span the line break between them.
    EXPECT_EXIT(
        {
            ReportBoxesOnStandardError();
            LoadLanguage(LanguageIdOf(QLocale::German));
        },
        ::testing::ExitedWithCode(2), "Language File Not Found(.|\n)*Mismatched Language File");
}

TEST_F(LanguageLoading, NoUsableEnglishFileEndsWithMessageTwoAndCodeOne) {
    // A death test looks for its pattern anywhere in the output, so the box about the preferred
    // language may come before this one in the German case without spoiling the match.
    const char* const messageTwo =
        "box \\[Language File Not Found\\] \\[Couldn't find a language file for English\\.  "
        "Aborting program\\.\\] 0";
    EXPECT_EXIT(
        {
            ReportBoxesOnStandardError();
            LoadLanguage(LanguageIdOf(QLocale::German));
        },
        ::testing::ExitedWithCode(1), messageTwo);
    // With English itself asked for there is nothing left to fall back to, and the outcome is the
    // same message and code.
    EXPECT_EXIT(
        {
            ReportBoxesOnStandardError();
            LoadLanguage(LanguageIdOf(QLocale::English));
        },
        ::testing::ExitedWithCode(1), messageTwo);
    // Valid JSON is not enough: the top level is an array here and not an object, so the file
    // counts as unusable.
    folder.WriteBytes(English, "[]");
    EXPECT_EXIT(
        {
            ReportBoxesOnStandardError();
            LoadLanguage(LanguageIdOf(QLocale::English));
        },
        ::testing::ExitedWithCode(1), messageTwo);
}

TEST_F(LanguageLoading, FilesAreReadOnlyNextToTheProgram) {
    // A language file in the current directory, as a planted file would be, is not used.
    TemporaryLanguageFolder elsewhere;
    // The second folder has German and the program's own folder does not. If the current directory
    // were searched, German would load without a box.
    elsewhere.CopyDelivered(English);
    elsewhere.CopyDelivered(German);
    folder.CopyDelivered(English);
    // Names the first folder as the program's again after the second one was created, so that the
    // two differ only in being next to the program or in the current directory.
    SetProgramPathForTesting(folder.ProgramPath());
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QFileInfo(elsewhere.ProgramPath()).absolutePath()));
    LoadLanguage(LanguageIdOf(QLocale::German));
    // The current directory belongs to the whole process, so it is put back before the checks and
    // later tests do not inherit it.
    QDir::setCurrent(previous);
    EXPECT_EQ(CurrentPrimaryLanguage, EnglishLanguage);
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(LanguageLoading, ASwitchToAMissingLanguageGoesOnInEnglish) {
    folder.CopyDelivered(English);
    folder.CopyDelivered(German);
    LoadLanguage(LanguageIdOf(QLocale::German));
    LoadLanguage(LanguageIdOf(QLocale::French));
    // One box for both loads together: German loaded silently and the missing French file was
    // reported. The language then becomes English and does not stay German.
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(CurrentPrimaryLanguage, EnglishLanguage);
    EXPECT_EQ(LanguageString(512, 64), QStringLiteral("Red"));
}

TEST_F(LanguageLoading, AFailedSwitchKeepsTheLanguageAndTheProgram) {
    folder.CopyDelivered(English);
    folder.CopyDelivered(German);
    LoadLanguage(LanguageIdOf(QLocale::German));
    // A French file of another version: the drawings stay open, in German.
    folder.Write(QStringLiteral("fr"),
                 WithString(TemporaryLanguageFolder::Delivered(QStringLiteral("fr")), 0, "01"));
    // At start-up a wrong version ends the program with code 2. With a language already loaded the
    // same fault gives a box with a different text and leaves that language in force.
    LoadLanguage(LanguageIdOf(QLocale::French));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Mismatched Language File"));
    EXPECT_EQ(boxes[0].text, QString::fromLatin1(MismatchedLanguageKeptText));
    EXPECT_EQ(CurrentPrimaryLanguage, QLocale::German);
    EXPECT_EQ(LanguageString(512, 64), QStringLiteral("Rot"));
    // Spanish missing and English gone since start-up.
    boxes.clear();
    // These bytes are no JSON, so English counts as missing. Spanish then fails twice, for its own
    // file and for the fallback, which gives the two boxes in that order.
    folder.WriteBytes(English, "gone");
    LoadLanguage(LanguageIdOf(QLocale::Spanish));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, QString::fromLatin1(LanguageNotFoundText));
    EXPECT_EQ(boxes[1].text, QString::fromLatin1(EnglishNotFoundKeptText));
    EXPECT_EQ(CurrentPrimaryLanguage, QLocale::German);
    // The German strings are still readable after two failed switches, so the old language must
    // not be dropped before its successor has loaded.
    EXPECT_EQ(LanguageString(512, 64), QStringLiteral("Rot"));
}

TEST_F(LanguageLoading, StringsAreCutToTheirBuffer) {
    folder.Write(English,
                 WithString(WithString(TemporaryLanguageFolder::Delivered(English), 256,
                                       QStringLiteral("Vesk Symmetry Studio")),
                            512, QStringLiteral("Red ") + QString::fromUtf8("\xF0\x9F\x94\xB4")));
    LoadLanguage(LanguageIdOf(QLocale::English));
    // A capacity includes the terminator, as for a character buffer: 16 leaves 15 characters,
    // which ends the name after its first "S". Capacities 1 and 0 leave no room for text and give
    // an empty string.
    EXPECT_EQ(LanguageString(256, 16), QStringLiteral("Vesk Symmetry S"));
    EXPECT_EQ(LanguageString(256, 64), QStringLiteral("Vesk Symmetry Studio"));
    EXPECT_EQ(LanguageString(256, 1), QString());
    EXPECT_EQ(LanguageString(256, 0), QString());
    // A character outside the basic plane is never split.
    EXPECT_EQ(LanguageString(512, 6), QStringLiteral("Red "));
    // The text is "Red " and a surrogate pair, six units in all. Capacity 7 holds them exactly.
    // Capacity 6 leaves five, which would cut the pair in half, so the whole pair goes and four
    // units remain.
    EXPECT_EQ(LanguageString(512, 7).size(), 6);
    // An id the file does not have reads as empty.
    EXPECT_EQ(LanguageString(9999, 64), QString());
}

// A file without the later texts is usable and shows them in English: the English file's
// where it has them, else the fixed text, cut to its buffer like any other.
TEST_F(LanguageLoading, TextsAFileLacksComeFromTheEnglishFileThenTheFixedText) {
    const auto rows = EnglishFallbacks();
    // With three rows `half` is 1: row 0 tests the fixed text, row 1 the English file, and row 2
    // the text German keeps. Fewer rows would leave one of these cases untested.
    ASSERT_GE(rows.size(), 3u);
    const size_t half = rows.size() / 2;
    const auto fromFile = [](int id) { return QStringLiteral("English file %1").arg(id); };
    QJsonObject english = TemporaryLanguageFolder::Delivered(English);
    // The rows before `half` lose their English text, and the others get a text that differs from
    // the fixed one, so each result shows which source it came from.
    for (size_t i = 0; i < rows.size(); ++i)
        english = WithString(english, rows[i].id, i < half ? QString() : fromFile(rows[i].id));
    folder.Write(English, english);
    const QJsonObject german = TemporaryLanguageFolder::Delivered(German);
    folder.Write(German, WithoutOptionalTextsButTheLast(german));
    LoadLanguage(LanguageIdOf(QLocale::German));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(CurrentPrimaryLanguage, QLocale::German);
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        const QString expected = i < half ? QString::fromUtf8(rows[i].text) : fromFile(rows[i].id);
        EXPECT_EQ(LanguageString(rows[i].id, HelpTextCapacity), expected) << rows[i].id;
    }
    // The English file has its own text for this last row as well, so getting the German one shows
    // that a fallback fills gaps and never replaces what the file has.
    const int kept = rows.back().id;
    EXPECT_EQ(LanguageString(kept, HelpTextCapacity),
              german.value(QStringLiteral("strings")).toObject().value(QString::number(kept)));
    EXPECT_EQ(LanguageString(rows.front().id, 4), QString::fromUtf8(rows.front().text).left(3));
    // Without a readable English file the fixed texts stand in; so they do for English.
    folder.WriteBytes(English, "gone");
    // This same row came from the English file a moment ago. With that file unreadable German
    // still loads, without a box, and the row drops to the fixed text.
    LoadLanguage(LanguageIdOf(QLocale::German));
    EXPECT_EQ(LanguageString(rows[half].id, HelpTextCapacity), QString::fromUtf8(rows[half].text));
    folder.Write(English,
                 WithoutOptionalTextsButTheLast(TemporaryLanguageFolder::Delivered(English)));
    LoadLanguage(LanguageIdOf(QLocale::English));
    EXPECT_EQ(CurrentPrimaryLanguage, EnglishLanguage);
    EXPECT_EQ(LanguageString(rows[half].id, HelpTextCapacity), QString::fromUtf8(rows[half].text));
    EXPECT_TRUE(boxes.empty());
}

// A file whose menu lacks later commands gets them from the English menu, in English:
// beside their neighbours of the same group, a group of their own after a separator, a
// popup of their own where the file holds nothing of it.
TEST_F(LanguageLoading, CommandsAMenuLacksComeFromTheEnglishMenu) {
    QJsonObject english = TemporaryLanguageFolder::Delivered(English);
    QJsonArray menu = MenuOf(english);
    // The popup goes into the English menu alone, at index 3, and is expected at the same index of
    // the merged German menu.
    menu.insert(3, QJsonObject{{QStringLiteral("text"), QStringLiteral("&Window")},
                               {QStringLiteral("items"),
                                QJsonArray{Command(60, "&Tile"), Command(61, "&Cascade")}}});
    folder.Write(English, WithMenu(english, menu));
    const QJsonObject german = TemporaryLanguageFolder::Delivered(German);
    folder.Write(German, WithMenu(german, WithoutCommands(MenuOf(german),
                                                          {CmdExport, CmdExportTile, 19, 38})));
    LoadLanguage(LanguageIdOf(QLocale::German));
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(CurrentPrimaryLanguage, QLocale::German);
    // Export and its neighbour return after 4, Redo between 16 and 17, and 38 after 37, each
    // within its old group. The language popup holds German's command alone: the English menu's
    // entry for its own language is not taken for a missing command.
    EXPECT_EQ(Shape(LanguageModule->menu, {CmdExport, 19, 38, 60}),
              "[[0 1 2 | 3 4 &Export...=8 9 | 5 6 | 7] [16 &Redo=19 17 | 18] [40 41 42] "
              "[&Tile=60 61] [32 33 37 Smooth &Lines=38 | 34 39 | 35 36] [" +
                  std::to_string(CmdLanguageBase + QLocale::German) + "] [48 49 50 | 51]]");
    EXPECT_EQ(LanguageModule->menu[3].text, QStringLiteral("&Window"));
    // A popup both files have keeps its German title. An English title comes along only with a
    // popup that had to be added whole.
    EXPECT_EQ(LanguageModule->menu[0].text,
              MenuOf(german)[0].toObject().value(QStringLiteral("text")).toString());
}

// A box about a file names it where the text says, and after a text that has no place
// for it (a language file from before the boxes named their files).
TEST_F(LanguageLoading, AFileErrorNamesTheFileWithOrWithoutAPlaceForIt) {
    folder.CopyDelivered(English);
    // An error's title has the error's own id and its text the next one, so 1541 is the text of
    // DrawingOpenError. The replacement has no place marker.
    folder.Write(German, WithString(TemporaryLanguageFolder::Delivered(German), 1541,
                                    QStringLiteral("Die Datei kann nicht geöffnet werden.")));
    const QString path = QStringLiteral("/Bilder/Muster.vsk");
    LoadLanguage(LanguageIdOf(QLocale::German));
    ShowErrorBox(DrawingOpenError, path);
    ShowErrorBox(NotDrawingError, path);
    ASSERT_EQ(boxes.size(), 2u);
    // Without a marker the path follows after a blank line, so the user still learns which file is
    // meant.
    EXPECT_EQ(boxes[0].text, QStringLiteral("Die Datei kann nicht geöffnet werden.\n\n") + path);
    EXPECT_EQ(boxes[1].text, LanguageString(NotDrawingError + 1, ErrorTextCapacity).arg(path));
    EXPECT_TRUE(boxes[1].text.contains(path));
}

TEST_F(LanguageLoading, QtsOwnDialogsFollowTheLanguage) {
    folder.CopyDelivered(English);
    folder.CopyDelivered(German);
    LoadLanguage(LanguageIdOf(QLocale::German));
    // Qt looks up its standard button texts in this context, so the German word shows that Qt's
    // own translation was loaded along with the program's file.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    LoadLanguage(LanguageIdOf(QLocale::English));
    // The source text comes back only if the German translation was taken out again by the switch.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

TEST(UserLanguage, ComesFromTheLocaleAndCIsEnglish) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* locale;
        int expected;
    };
    const Case cases[] = {{"C", LanguageIdOf(QLocale::English)},
                          {"POSIX", LanguageIdOf(QLocale::English)},
                          {"de_DE.UTF-8", LanguageIdOf(QLocale::German)},
                          {"he_IL.UTF-8", LanguageIdOf(QLocale::Hebrew)},
                          {"zh_CN.UTF-8", LanguageIdOf(QLocale::Chinese)}};
    // LC_ALL overrides the other locale variables, so setting it alone decides the outcome
    // whatever the machine's own settings are.
    const QByteArray saved = qgetenv("LC_ALL");
    for (const Case& c : cases) {
        // The child process reads the system locale afresh from its environment.
        qputenv("LC_ALL", c.locale);
        // The child reports its comparison through its exit code, 0 for a match and 3 for none.
        // _Exit leaves at once, without running destructors or exit handlers that could change
        // that code.
        EXPECT_EXIT(std::_Exit(UserDefaultLanguageId() == c.expected ? 0 : 3),
                    ::testing::ExitedWithCode(0), "")
            << c.locale;
    }
    // A null value means that the variable was not set, which differs from being set but empty, so
    // the two are put back differently.
    if (saved.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", saved);
}
