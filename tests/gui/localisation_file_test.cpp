// Reading a language file: what makes a file usable, unusable or mismatched.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <functional>

#include "gui/localisation/language_file.h"
#include "support/gui_language_folder.h"

namespace {
using Change = std::function<void(QJsonObject&)>;

// Applies `change` to the object at `path` inside `root` (each step an object key).
void ChangeAt(QJsonObject& root, const QStringList& path, const Change& change) {
    // An empty path ends the recursion. Changed({}, ...) starts with one, so its change works on
    // the root of the file itself.
    if (path.isEmpty()) {
        change(root);
        return;
    }
    // toObject() returns a copy, so changing `inner` alone leaves `root` as it was. A key that is
    // absent or holds no object reads as an empty object, which means a misspelt path adds a new
    // entry instead of failing.
    QJsonObject inner = root.value(path.front()).toObject();
    ChangeAt(inner, path.mid(1), change);
    // Each level puts its copy back on the way out. For {"dialogs", "1"} the changed dialog goes
    // into the dialogs first, then the dialogs into the file.
    root.insert(path.front(), inner);
}

// Takes the English file afresh for each call, so every case differs from a usable file by its own
// change alone.
QJsonObject Changed(const QStringList& path, const Change& change) {
    QJsonObject file = TemporaryLanguageFolder::Delivered(QStringLiteral("en"));
    ChangeAt(file, path, change);
    return file;
}

// Drops the parsed file and hands back the state alone. The problem text is copied out only for
// callers that pass a pointer.
LanguageFileState Parse(const QByteArray& bytes, QString* problem = nullptr) {
    LanguageFile file;
    QString text;
    const LanguageFileState state = ParseLanguageFile(bytes, file, text);
    if (problem != nullptr) *problem = text;
    return state;
}

// Goes through real JSON bytes, so object cases meet the same parser as byte cases. Text that is
// not valid JSON needs the overload above.
LanguageFileState Parse(const QJsonObject& object) {
    return Parse(QJsonDocument(object).toJson());
}

// Removes the item with command `id` from the popups of menu 1.
void RemoveCommand(QJsonObject& menus, int id) {
    // Every value taken out here is a copy: the items, their popup and the bar must each be stored
    // again, from the inside out, or the removal is lost.
    QJsonArray bar = menus.value(QStringLiteral("1")).toArray();
    for (qsizetype p = 0; p < bar.size(); ++p) {
        QJsonObject popup = bar[p].toObject();
        QJsonArray items = popup.value(QStringLiteral("items")).toArray();
        // Removing an item moves the next one into its place, so the index steps back and that
        // item is checked too. An item without a numeric id reads as -1, which keeps it from being
        // taken for command 0.
        for (qsizetype i = 0; i < items.size(); ++i)
            if (items[i].toObject().value(QStringLiteral("id")).toInt(-1) == id)
                items.removeAt(i--);
        popup.insert(QStringLiteral("items"), items);
        bar[p] = popup;
    }
    menus.insert(QStringLiteral("1"), bar);
}

// Replaces the whole button list. All buttons get the same text, so a case can fail only through
// which ids are there and how often.
void SetButtons(QJsonObject& dialog, std::initializer_list<int> ids) {
    QJsonArray buttons;
    for (int id : ids)
        buttons.append(QJsonObject{{"id", id}, {"text", "x"}});
    dialog.insert(QStringLiteral("buttons"), buttons);
}
}  // namespace

// The baseline for the tests below: their broken files start from this one, so they prove
// something only while it is usable unchanged.
TEST(LanguageFileParse, TheDeliveredEnglishFileIsUsable) {
    QString problem;
    LanguageFile file;
    const QByteArray bytes =
        QJsonDocument(TemporaryLanguageFolder::Delivered(QStringLiteral("en"))).toJson();
    // Stops here on failure, because the lookups below need a filled `file`; at() would throw for
    // an absent dialog.
    ASSERT_EQ(ParseLanguageFile(bytes, file, problem), LanguageFileState::Usable)
        << problem.toStdString();
    EXPECT_EQ(file.strings.value(256), QStringLiteral("Vesk"));
    // The three buttons are 256, 257 and 258, the exact set the broken dialogs below depart from.
    EXPECT_EQ(file.dialogs.at(BackgroundDialogId).buttons.size(), 3u);
    ASSERT_NE(FindLanguagePopup(file.menu), nullptr);
}

TEST(LanguageFileParse, OnlyTheFirstTwoCharactersOfTheVersionCount) {
    struct Case {
        const char* version;  // null: no string 0
        LanguageFileState expected;
    };
    // "00x" passes because its first two characters are 00. " 00" fails because they are a space
    // and a zero, and "0" because it has only one.
    const Case cases[] = {
        {"00", LanguageFileState::Usable},      {"00x", LanguageFileState::Usable},
        {"0", LanguageFileState::Mismatched},   {"", LanguageFileState::Mismatched},
        {"01", LanguageFileState::Mismatched},  {"10", LanguageFileState::Mismatched},
        {" 00", LanguageFileState::Mismatched}, {nullptr, LanguageFileState::Mismatched},
    };
    const QJsonObject english = TemporaryLanguageFolder::Delivered(QStringLiteral("en"));
    for (const Case& c : cases) {
        // fromLatin1("") is empty but not null, so the "" case keeps a string 0 without text,
        // while the null QString() stands for no string 0. Both count as a mismatch.
        const QString version = c.version ? QString::fromLatin1(c.version) : QString();
        EXPECT_EQ(Parse(WithString(english, 0, version)), c.expected)
            << (c.version ? c.version : "(none)");
    }
}

TEST(LanguageFileParse, BrokenFilesAreUnusable) {
    struct Case {
        const char* what;
        QJsonObject file;
    };
    const QJsonObject english = TemporaryLanguageFolder::Delivered(QStringLiteral("en"));
    // None of these changes touches string 0, so the version still matches and the answer must be
    // Unusable, not Mismatched. That difference decides later between falling back to English and
    // ending the program.
    const Case cases[] = {
        {"a required string missing", WithString(english, 1545, QString())},
        {"the title missing", WithString(english, 256, QString())},
        {"a tooltip missing", WithString(english, 1024 + 37, QString())},
        {"a string that is a number",
         Changed({"strings"}, [](QJsonObject& s) { s.insert(QStringLiteral("512"), 5); })},
        {"an id written with a leading zero",
         Changed({"strings"}, [](QJsonObject& s) { s.insert(QStringLiteral("0512"), "x"); })},
        {"an id that is not a number",
         Changed({"strings"}, [](QJsonObject& s) { s.insert(QStringLiteral("title"), "x"); })},
        {"no menus", Changed({}, [](QJsonObject& f) { f.remove(QStringLiteral("menus")); })},
        {"menu 1 lacks About", Changed({"menus"}, [](QJsonObject& m) { RemoveCommand(m, 51); })},
        {"menu 1 lacks New", Changed({"menus"}, [](QJsonObject& m) { RemoveCommand(m, 0); })},
        {"no language popup",
         Changed({"menus"}, [](QJsonObject& m) { RemoveCommand(m, 4096 + 75); })},
        {"a command on the menu bar itself",
         Changed({"menus"},
                 [](QJsonObject& m) {
                     // The new entry has an id and a text like an ordinary item, but it stands
                     // beside the popups instead of inside one.
                     QJsonArray bar = m.value(QStringLiteral("1")).toArray();
                     bar.append(QJsonObject{{"id", 52}, {"text", "x"}});
                     m.insert(QStringLiteral("1"), bar);
                 })},
        {"a menu item without id", Changed({"menus"},
                                           [](QJsonObject& m) {
                                               // Puts the item into the first popup by copying out
                                               // bar, popup and items, then storing them back in
                                               // the reverse order.
                                               QJsonArray bar =
                                                   m.value(QStringLiteral("1")).toArray();
                                               QJsonObject popup = bar[0].toObject();
                                               QJsonArray items =
                                                   popup.value(QStringLiteral("items")).toArray();
                                               // The text is there and only the id is absent, so
                                               // the item cannot be taken for a command.
                                               items.append(QJsonObject{{"text", "x"}});
                                               popup.insert(QStringLiteral("items"), items);
                                               bar[0] = popup;
                                               m.insert(QStringLiteral("1"), bar);
                                           })},
        {"no dialogs", Changed({}, [](QJsonObject& f) { f.remove(QStringLiteral("dialogs")); })},
        {"background question without cancel", Changed({"dialogs", "1"},
                                                       [](QJsonObject& d) {
                                                           // Leaves out 258, one of the three answers the
                                                           // question must offer.
                                                           SetButtons(d, {256, 257});
                                                       })},
        {"background question with a foreign button", Changed({"dialogs", "1"},
                                                              [](QJsonObject& d) {
                                                                  // All three required buttons are present, so only
                                                                  // the additional id 1 can make this file unusable.
                                                                  // Having at least the right buttons is not enough.
                                                                  SetButtons(d, {256, 257, 258, 1});
                                                              })},
        {"background question with a button twice", Changed({"dialogs", "1"},
                                                            [](QJsonObject& d) {
                                                                // The distinct ids are exactly the required ones.
                                                                // Only a check that also counts the buttons, four
                                                                // instead of three, turns this down.
                                                                SetButtons(d, {256, 257, 258, 258});
                                                            })},
        {"About that cannot be closed",
         Changed({"dialogs", "2"}, [](QJsonObject& d) { SetButtons(d, {2}); })},
        {"About without a title",
         Changed({"dialogs", "2"}, [](QJsonObject& d) { d.remove(QStringLiteral("title")); })},
    };
    // EXPECT goes on after a failure, so one run reports every case that goes wrong, each by its
    // description.
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.file), LanguageFileState::Unusable) << c.what;
}

TEST(LanguageFileParse, BytesThatAreNoLanguageFileAreUnusable) {
    // From left to right: no bytes, no JSON, an array as root, strings that are no object, a text
    // that breaks off, and a UTF-16 byte order mark in front of an otherwise valid object.
    const char* cases[] = {
        "", "not json", "[1, 2]", "{\"strings\": []}", "{\"strings\": {", "\xff\xfe{}"};
    for (const char* bytes : cases) {
        QString problem;
        EXPECT_EQ(Parse(QByteArray(bytes), &problem), LanguageFileState::Unusable) << bytes;
        // An unusable file must also come with a reason, whichever of these ways it is broken.
        EXPECT_FALSE(problem.isEmpty());
    }
}

TEST(LanguageFileParse, UnreadableFilesAreUnusable) {
    LanguageFile file;
    QString problem;
    // A path that cannot be opened gives the same state as broken content, so callers need no
    // separate check that the file exists.
    EXPECT_EQ(ReadLanguageFile(QStringLiteral("/nonexistent/Vesk-en.json"), file, problem),
              LanguageFileState::Unusable);
    // A folder where the file should be.
    EXPECT_EQ(ReadLanguageFile(QStringLiteral("/"), file, problem), LanguageFileState::Unusable);
}
