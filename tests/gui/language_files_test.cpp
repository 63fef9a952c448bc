// The delivery check: every language file that ships next to the programs is complete
// and well formed, so a translation can never ship with a hole in it.
#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>
#include <functional>
#include <set>

#include "core/command_ids.h"
#include "gui/localisation/english_fallbacks.h"
#include "gui/localisation/language_file.h"
#include "gui/localisation/language_module.h"
#include "gui/platform/qt_text.h"
#include "support/gui_language_folder.h"

namespace {
QStringList DeliveredCodes() {
    QStringList codes;
    const QStringList names = QDir(TemporaryLanguageFolder::DeliveredFolder())
                                  .entryList({QStringLiteral("Vesk-*.json")}, QDir::Files);
    for (const QString& name : names)
        codes << name.mid(5, name.size() - 10);
    // Every check below runs over these files: none at all must not pass as all good.
    if (codes.isEmpty()) ADD_FAILURE() << "no language files next to the test program";
    return codes;
}

LanguageFile ParseDelivered(const QString& code) {
    LanguageFile file;
    QString problem;
    const LanguageFileState state = ReadLanguageFile(
        TemporaryLanguageFolder::DeliveredFolder() + QStringLiteral("/Vesk-%1.json").arg(code),
        file, problem);
    EXPECT_EQ(state, LanguageFileState::Usable)
        << code.toStdString() << ": " << problem.toStdString();
    return file;
}

// The commands of a menu, the language popup's placeholder aside.
void CollectCommands(const std::vector<MenuItem>& items, std::set<int>& commands) {
    for (const MenuItem& item : items) {
        if (item.kind == MenuItem::Command && !IsLanguageCommand(item.id)) commands.insert(item.id);
        if (item.kind == MenuItem::Popup) CollectCommands(item.items, commands);
    }
}

// The buffer each string is read into, terminator included.
int CapacityOf(int id) {
    if (id == 0) return 3;
    if (id == 256) return 16;  // the shortest of its three uses: a new window's title
    if (id == 1281 || id == 1283 || id == 1285) return 2048;
    if (id == 1537 || id == 1539) return 512;
    if (id == 1541 || id == 1543 || id == 1545) return 256;
    if (id >= 1792 && id <= 1803) return 256;  // the command line's usage and errors
    if (id == 1825 || id == 1827 || id == 1829 || id == 1831 || id == 1853)
        return 256;                                          // export boxes
    if (id >= 1841 && id <= 1851) return 256;                // the export options and their errors
    if (id == 1857 || id == 1859 || id == 1860) return 256;  // disk full, recovery offer
    if (id >= 2048 && id <= 2055) return 128;  // the status bar's pen hints and notes
    if (id == 2144 || id == 2145) return 128;  // the pen hints in freehand mode
    if (id == 2057 || id == 2058) return 256;  // the unsaved-changes question
    if (id == 2113) return 256;                // not a file
    if (id >= 2114 && id <= 2116) return 256;  // recovery copies not written
    if (id == 2227 || id == 2229) return 256;  // the lattice's note and hint
    return 64;
}
}  // namespace

TEST(LanguageFiles, TheSevenLanguagesShip) {
    const QStringList codes = DeliveredCodes();
    for (const char* code : {"en", "de", "fr", "es", "ar", "he", "zh"})
        EXPECT_TRUE(codes.contains(QLatin1String(code))) << code;
}

TEST(LanguageFiles, EveryFileIsCompleteAndNamedByItsLanguage) {
    for (const QString& code : DeliveredCodes()) {
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(code, code.toLower());
        const LanguageFile file = ParseDelivered(code);
        // The placeholder of the language popup names the file's own language, so
        // choosing it before the popup is refilled keeps the language.
        const MenuItem* popup = FindLanguagePopup(file.menu);
        ASSERT_NE(popup, nullptr);
        const int language = popup->items.front().id - CmdLanguageBase;
        EXPECT_EQ(LanguageFileCode(language), code);
    }
}

TEST(LanguageFiles, TextsFitTheirBuffersInBothPrograms) {
    for (const QString& code : DeliveredCodes()) {
        const LanguageFile file = ParseDelivered(code);
        for (auto entry = file.strings.begin(); entry != file.strings.end(); ++entry) {
            const int capacity = CapacityOf(entry.key());
            EXPECT_EQ(CutToUtf16Capacity(entry.value(), capacity), entry.value())
                << code.toStdString() << " string " << entry.key();
            EXPECT_EQ(CutToEightBitCapacity(entry.value(), capacity), entry.value())
                << code.toStdString() << " string " << entry.key() << " in 8 bits";
        }
    }
}

TEST(LanguageFiles, TranslationsAreTranslated) {
    const LanguageFile english = ParseDelivered(QStringLiteral("en"));
    for (const QString& code : DeliveredCodes()) {
        if (code == QLatin1String("en")) continue;
        SCOPED_TRACE(code.toStdString());
        const LanguageFile file = ParseDelivered(code);
        for (int id : {512,  519,  527,  528,  768,  1280, 1281, 1283, 1285, 1539,
                       1541, 1794, 1796, 1801, 1825, 1829, 1833, 1841, 1843, 1849,
                       2112, 2113, 2114, 2115, 2116, 2144, 2145, 2208, 2227})
            EXPECT_NE(file.strings.value(id), english.strings.value(id)) << id;
        EXPECT_NE(file.menu.front().text, english.menu.front().text);
        EXPECT_NE(file.dialogs.at(AboutDialogId).title, english.dialogs.at(AboutDialogId).title);
    }
}

// Every text a file may lack has its fixed English stand-in, which is the English file's
// own text, and every delivered file has it all the same.
TEST(LanguageFiles, EveryOptionalTextHasItsFallbackAndShipsInEveryFile) {
    const LanguageFile english = ParseDelivered(QStringLiteral("en"));
    const std::set<int> required(RequiredStringIds().begin(), RequiredStringIds().end());
    std::set<int> rows;
    for (const EnglishFallback& row : EnglishFallbacks()) {
        EXPECT_TRUE(rows.insert(row.id).second) << "row " << row.id << " twice";
        EXPECT_TRUE(required.count(row.id) == 0 && row.id != VersionStringId) << row.id;
        EXPECT_EQ(QString::fromUtf8(row.text), english.strings.value(row.id)) << row.id;
    }
    for (auto entry = english.strings.begin(); entry != english.strings.end(); ++entry) {
        if (entry.key() != VersionStringId && required.count(entry.key()) == 0) {
            EXPECT_EQ(rows.count(entry.key()), 1u) << "no fallback row for " << entry.key();
        }
    }
    for (const QString& code : DeliveredCodes()) {
        const LanguageFile file = ParseDelivered(code);
        for (int id : rows)
            EXPECT_FALSE(file.strings.value(id).isEmpty()) << code.toStdString() << " " << id;
    }
}

// Our own files offer every command of the English menu, as they hold every text: the
// English stand-ins are for files from elsewhere.
TEST(LanguageFiles, EveryFileOffersTheCommandsOfTheEnglishMenu) {
    std::set<int> english;
    CollectCommands(ParseDelivered(QStringLiteral("en")).menu, english);
    for (const QString& code : DeliveredCodes()) {
        std::set<int> commands;
        CollectCommands(ParseDelivered(code).menu, commands);
        EXPECT_TRUE(commands == english) << code.toStdString();
    }
}

// The disk-full box and the recovery offer are in every file, translated, and the
// offer for several drawings names their count at %1, once.
TEST(LanguageFiles, DiskFullAndRecoveryTextsAreThereAndTranslated) {
    const LanguageFile english = ParseDelivered(QStringLiteral("en"));
    for (const QString& code : DeliveredCodes()) {
        SCOPED_TRACE(code.toStdString());
        const LanguageFile file = ParseDelivered(code);
        for (int id = 1856; id <= 1862; ++id) {
            EXPECT_FALSE(file.strings.value(id).isEmpty()) << id;
            if (code != QLatin1String("en")) {
                EXPECT_NE(file.strings.value(id), english.strings.value(id)) << id;
            }
        }
        EXPECT_EQ(file.strings.value(1860).count(QStringLiteral("%1")), 1);
    }
}

// The usage errors name their option at %1, once; the height of the size dialog and the
// box of a path that is no file and the notes of recovery copies not written (their
// folder) too.
TEST(LanguageFiles, UsageErrorsNameTheirOption) {
    for (const QString& code : DeliveredCodes()) {
        const LanguageFile file = ParseDelivered(code);
        for (int id :
             {1801, 1802, 1803, 1834, 1848, 1849, 1850, 1851, 2113, 2114, 2115, 2116, 2228})
            EXPECT_EQ(file.strings.value(id).count(QStringLiteral("%1")), 1)
                << code.toStdString() << " " << id;
    }
}

// Redo sits right after Undo in the menu of every file, in the file's own words.
TEST(LanguageFiles, RedoFollowsUndoInEveryMenu) {
    const auto commandAfterUndo = [](const LanguageFile& file) -> const MenuItem* {
        for (const MenuItem& popup : file.menu) {
            for (size_t i = 0; i + 1 < popup.items.size(); ++i)
                if (popup.items[i].id == CmdUndo && popup.items[i].kind == MenuItem::Command)
                    return &popup.items[i + 1];
        }
        return nullptr;
    };
    const LanguageFile english = ParseDelivered(QStringLiteral("en"));
    const MenuItem* englishRedo = commandAfterUndo(english);
    ASSERT_NE(englishRedo, nullptr);
    for (const QString& code : DeliveredCodes()) {
        SCOPED_TRACE(code.toStdString());
        const LanguageFile file = ParseDelivered(code);
        const MenuItem* redo = commandAfterUndo(file);
        ASSERT_NE(redo, nullptr);
        EXPECT_EQ(redo->kind, MenuItem::Command);
        EXPECT_EQ(redo->id, CmdRedo);
        if (code != QLatin1String("en")) {
            EXPECT_NE(redo->text, englishRedo->text);
        }
    }
}

// Searches a menu for the text of command `id`; empty when the menu lacks it.
QString CommandText(const std::vector<MenuItem>& items, int id) {
    for (const MenuItem& item : items) {
        if (item.kind == MenuItem::Command && item.id == id) return item.text;
        if (item.kind == MenuItem::Popup) {
            const QString found = CommandText(item.items, id);
            if (!found.isEmpty()) return found;
        }
    }
    return {};
}

// The window's own texts (status bar, notes, the question on closing, the export
// dialogs' titles, Keep Drawing When the Group Changes) are translated in every file,
// and every box about a file names it at %1, once.
TEST(LanguageFiles, TheWindowsTextsAreTranslatedAndFileBoxesNameTheirFile) {
    const LanguageFile english = ParseDelivered(QStringLiteral("en"));
    const std::vector<int> windowTexts = {2048, 2049, 2050, 2051, 2052, 2053, 2054, 2055,
                                          2056, 2057, 2058, 2059, 2060, 2061, 2062, 2063};
    for (const QString& code : DeliveredCodes()) {
        SCOPED_TRACE(code.toStdString());
        const LanguageFile file = ParseDelivered(code);
        for (int id : {1541, 1543, 1545, 1825, 1831, 1853, 1857, 2053, 2054, 2057})
            EXPECT_EQ(file.strings.value(id).count(QStringLiteral("%1")), 1) << id;
        EXPECT_FALSE(CommandText(file.menu, CmdKeepDrawing).isEmpty());
        if (code == QLatin1String("en")) continue;
        for (int id : windowTexts)
            EXPECT_NE(file.strings.value(id), english.strings.value(id)) << id;
        EXPECT_NE(CommandText(file.menu, CmdKeepDrawing),
                  CommandText(english.menu, CmdKeepDrawing));
    }
}

TEST(LanguageFiles, CrystallographicRosettesAreCnAndDn) {
    for (const QString& code : DeliveredCodes()) {
        const LanguageFile file = ParseDelivered(code);
        for (int n = 1; n <= 6; ++n) {
            EXPECT_TRUE(file.strings.value(1024 + 25 + n).endsWith(QStringLiteral(" C%1").arg(n)))
                << code.toStdString() << " " << n;
            EXPECT_TRUE(file.strings.value(1024 + 31 + n).endsWith(QStringLiteral(" D%1").arg(n)))
                << code.toStdString() << " " << n;
        }
        EXPECT_TRUE(file.strings.value(1024 + 9).endsWith(QStringLiteral(" p6m")));
        EXPECT_TRUE(file.strings.value(768 + 9).contains(QStringLiteral("*632")));
    }
}

TEST(LanguageFiles, EveryGroupHasItsOwnNameInEachNotation) {
    for (const QString& code : DeliveredCodes()) {
        const LanguageFile file = ParseDelivered(code);
        for (int base : {768, 1024}) {
            std::set<QString> names;
            for (int i = 2; i <= 37; ++i)
                names.insert(file.strings.value(base + i));
            // Crystallographic symbols repeat across families (p1, p2), so the family
            // word keeps the names apart.
            EXPECT_EQ(names.size(), 36u) << code.toStdString() << " " << base;
        }
    }
}

// Options > Smooth Lines is in every delivered file's menu, in its own language.
TEST(LanguageFiles, EveryFileOffersSmoothLines) {
    const std::function<const MenuItem*(const std::vector<MenuItem>&)> find =
        [&](const std::vector<MenuItem>& items) -> const MenuItem* {
        for (const MenuItem& item : items) {
            if (item.kind == MenuItem::Command && item.id == CmdSmoothLines) return &item;
            if (const MenuItem* inner = find(item.items)) return inner;
        }
        return nullptr;
    };
    const LanguageFile englishFile = ParseDelivered(QStringLiteral("en"));
    const MenuItem* english = find(englishFile.menu);
    ASSERT_NE(english, nullptr);
    for (const QString& code : DeliveredCodes()) {
        SCOPED_TRACE(code.toStdString());
        const LanguageFile file = ParseDelivered(code);
        const MenuItem* item = find(file.menu);
        ASSERT_NE(item, nullptr);
        if (code != QLatin1String("en")) {
            EXPECT_NE(item->text, english->text);
        }
    }
}

namespace {
bool HoldsItem(const std::vector<MenuItem>& items, int id) {
    for (const MenuItem& item : items) {
        if (item.id == id || HoldsItem(item.items, id)) return true;
    }
    return false;
}
}  // namespace

// The lattice dialog and the zoom commands are in every file's menu, and the dialog names
// each type of lattice in its own words.
TEST(LanguageFiles, EveryMenuHasTheLatticeDialogAndTheZoom) {
    for (const QString& code : DeliveredCodes()) {
        const LanguageFile file = ParseDelivered(code);
        for (const CommandId id : {CmdLattice, CmdZoomIn, CmdZoomOut, CmdTrueScale})
            EXPECT_TRUE(HoldsItem(file.menu, id)) << code.toStdString() << " " << id;
        std::set<QString> names;
        for (int id = 2220; id <= 2226; ++id)
            names.insert(file.strings.value(id));
        EXPECT_EQ(names.size(), 7u) << code.toStdString();
    }
}
