/*
 * Turns the JSON bytes of a language file into a LanguageFile and checks them on the way.
 * ReadLanguageFile limits the size and hands the bytes to ParseLanguageFile, which goes through
 * the strings, the version code, the required ids, the menu and the two dialogs in that order and
 * stops at the first fault. The helpers return false and describe the fault in `problem`, which
 * the callers pass up, sometimes with a prefix. Menus are parsed by two functions that call each
 * other, one for a list and one for an item.
 */
#include "gui/localisation/language_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <set>

#include "core/command_ids.h"
#include "core/document/group_index.h"
#include "core/text_ids.h"

namespace {
// Far above any real language file; keeps a stray huge file from being read whole.
constexpr qint64 MaximumFileSize = 4 * 1024 * 1024;
// Menus deeper than this are a broken file, not a design.
constexpr int MaximumMenuDepth = 6;
// Bounds both the string keys and the numeric ids: 65535 is accepted, 65536 refused.
constexpr int LargestId = 0xFFFF;

std::vector<int> MakeRequiredStringIds() {
    std::vector<int> ids{ProgramTitleStringId};
    // The tooltip of every style button; separators have none. The drawing modes came
    // later, and a file may lack theirs.
    for (int k = 0; k < WidthModeSeparator; ++k)
        if (k != ColourCurveSeparator && k != CurveWidthSeparator)
            ids.push_back(ToolTipStringBase + k);
    // Both bases take the same offsets, 0 to LastGroup without the separator's position.
    for (int base : {NotationAStringBase, NotationBStringBase})
        for (int i = 0; i <= LastGroup; ++i)
            if (i != GroupSeparatorPosition) ids.push_back(base + i);
    // The + 1 takes in the id after HelpTitle3; without it a file could lack that text and still
    // pass.
    for (int id = HelpTitle1; id <= HelpTitle3 + 1; ++id)
        ids.push_back(id);
    for (int id = WrongPlatformTitle; id <= DrawingCreateError + 1; ++id)
        ids.push_back(id);
    // Every later text may be missing: the English file or a fixed text stands in for it.
    return ids;
}

// A JSON key that is a plain decimal id, written the one way QString::number writes it.
bool ParseId(const QString& key, int& id) {
    bool ok = false;
    const int value = key.toInt(&ok);
    // Writing the number back and comparing refuses spellings such as "007" or "+7", which toInt
    // reads as 7. Otherwise two different keys could stand for one id, and one text would silently
    // replace the other.
    if (!ok || value < 0 || value > LargestId || QString::number(value) != key) return false;
    id = value;
    return true;
}

bool ReadId(const QJsonValue& value, int& id) {
    if (!value.isDouble()) return false;
    const double number = value.toDouble();
    // JSON numbers arrive as doubles. The range is tested first because converting a double that
    // doesn't fit an int is undefined; the last test then refuses fractions, as 12.5 becomes 12
    // and differs. On failure `id` keeps its old value.
    if (number < 0 || number > LargestId || number != static_cast<int>(number)) return false;
    id = static_cast<int>(number);
    return true;
}

bool ParseMenuItems(const QJsonValue& value, std::vector<MenuItem>& items, int depth,
                    QString& problem);

// The order of the tests decides the kind. A separator returns before the text is asked for, so it
// needs none. An item with "items" is a popup even if it also has an id, which is then not read
// and stays 0. What is left must be a command with a valid id.
bool ParseMenuItem(const QJsonValue& value, MenuItem& item, int depth, QString& problem) {
    if (!value.isObject()) {
        problem = QStringLiteral("a menu item is not an object");
        return false;
    }
    const QJsonObject object = value.toObject();
    item = MenuItem{MenuItem::Command, 0, {}, false, {}};
    if (object.value(QStringLiteral("separator")).toBool(false)) {
        item.kind = MenuItem::Separator;
        return true;
    }
    const QJsonValue text = object.value(QStringLiteral("text"));
    if (!text.isString() || text.toString().isEmpty()) {
        problem = QStringLiteral("a menu item has no text");
        return false;
    }
    item.text = text.toString();
    if (object.contains(QStringLiteral("items"))) {
        item.kind = MenuItem::Popup;
        return ParseMenuItems(object.value(QStringLiteral("items")), item.items, depth + 1,
                              problem);
    }
    if (!ReadId(object.value(QStringLiteral("id")), item.id)) {
        problem = QStringLiteral("menu item \"%1\" has no valid id").arg(item.text);
        return false;
    }
    item.checkable = object.value(QStringLiteral("checkable")).toBool(false);
    return true;
}

bool ParseMenuItems(const QJsonValue& value, std::vector<MenuItem>& items, int depth,
                    QString& problem) {
    // The menu bar's own list has depth 0 and the items of its popups depth 1, so depth 6 still
    // passes and 7 is refused. This also bounds the recursion.
    if (depth > MaximumMenuDepth) {
        problem = QStringLiteral("menu nested too deeply");
        return false;
    }
    // Refusing empty lists is a guarantee that FindLanguagePopup relies on when it takes the first
    // item of a popup.
    if (!value.isArray() || value.toArray().isEmpty()) {
        problem = QStringLiteral("a menu or popup has no items");
        return false;
    }
    for (const QJsonValue& element : value.toArray()) {
        MenuItem item;
        if (!ParseMenuItem(element, item, depth, problem)) return false;
        items.push_back(std::move(item));
    }
    return true;
}

void CollectCommands(const std::vector<MenuItem>& items, std::set<int>& commands) {
    for (const MenuItem& item : items) {
        if (item.kind == MenuItem::Command) commands.insert(item.id);
        if (item.kind == MenuItem::Popup) CollectCommands(item.items, commands);
    }
}

bool ParseMenu(const QJsonObject& root, std::vector<MenuItem>& menu, QString& problem) {
    const QJsonValue menus = root.value(QStringLiteral("menus"));
    if (!menus.isObject()) {
        problem = QStringLiteral("no menus");
        return false;
    }
    if (!ParseMenuItems(menus.toObject().value(QStringLiteral("1")), menu, 0, problem)) {
        problem = QStringLiteral("menu 1: ") + problem;
        return false;
    }
    for (const MenuItem& popup : menu) {
        if (popup.kind != MenuItem::Popup) {
            problem = QStringLiteral("menu 1: the menu bar holds an item that is not a popup");
            return false;
        }
    }
    // Commands are gathered from all levels, so a required one may sit in any popup, and a
    // repeated one counts once.
    std::set<int> commands;
    CollectCommands(menu, commands);
    for (int id : RequiredMenuCommands()) {
        if (commands.count(id) == 0) {
            problem = QStringLiteral("menu 1: command %1 missing").arg(id);
            return false;
        }
    }
    if (FindLanguagePopup(menu) == nullptr) {
        problem = QStringLiteral("menu 1: no language popup");
        return false;
    }
    return true;
}

// `buttonIds` is the exact set of buttons the dialog must have, in any order. The prefix goes into
// `problem` before anything is checked, so each failure just appends its reason, and success has
// to clear it again.
bool ParseDialog(const QJsonObject& dialogs, int id, const std::set<int>& buttonIds,
                 DialogTemplate& dialog, QString& problem) {
    const QString name = QString::number(id);
    const QJsonValue value = dialogs.value(name);
    problem = QStringLiteral("dialog %1: ").arg(id);
    if (!value.isObject()) {
        problem += QStringLiteral("missing");
        return false;
    }
    const QJsonObject object = value.toObject();
    const QJsonValue title = object.value(QStringLiteral("title"));
    const QJsonValue text = object.value(QStringLiteral("text"));
    const QJsonValue buttons = object.value(QStringLiteral("buttons"));
    if (!title.isString() || !text.isString() || !buttons.isArray()) {
        problem += QStringLiteral("title, text or buttons missing");
        return false;
    }
    dialog.title = title.toString();
    dialog.text = text.toString();
    std::set<int> seen;
    for (const QJsonValue& element : buttons.toArray()) {
        const QJsonObject button = element.toObject();
        DialogButton entry{0, button.value(QStringLiteral("text")).toString(),
                           button.value(QStringLiteral("default")).toBool(false)};
        // The order matters: ReadId fills entry.id before the next tests use it. The insert comes
        // last and fails on an id already seen, which catches a repeated button. An element that
        // is no object turns into an empty one and fails here too.
        if (!ReadId(button.value(QStringLiteral("id")), entry.id) || entry.text.isEmpty() ||
            buttonIds.count(entry.id) == 0 || !seen.insert(entry.id).second) {
            problem += QStringLiteral("a button is malformed, repeated or has a foreign id");
            return false;
        }
        dialog.buttons.push_back(entry);
    }
    // Each id in `seen` was found in `buttonIds` above, so a difference can only mean that a
    // button is lacking.
    if (seen != buttonIds) {
        problem += QStringLiteral("a button is missing");
        return false;
    }
    problem.clear();
    return true;
}
}  // namespace

const std::vector<int>& RequiredStringIds() {
    static const std::vector<int> ids = MakeRequiredStringIds();
    return ids;
}

const std::vector<int>& RequiredMenuCommands() {
    static const std::vector<int> ids{
        CmdNew,       CmdOpen,       CmdClose,     CmdSave,      CmdSaveAs, CmdPageSetup,
        CmdPrint,     CmdExit,       CmdUndo,      CmdCopy,      CmdClear,  CmdColourBySymmetry,
        CmdShowGuide, CmdBackground, CmdNotationA, CmdNotationB, CmdHelp1,  CmdHelp2,
        CmdHelp3,     CmdAbout};
    return ids;
}

// Searches depth first and returns the first match. Each popup must have at least one item,
// because front() on an empty list is undefined; menus from ParseMenuItems meet this. The result
// points into `menu` and is no longer valid once the list holding it is changed.
const MenuItem* FindLanguagePopup(const std::vector<MenuItem>& menu) {
    for (const MenuItem& item : menu) {
        if (item.kind != MenuItem::Popup) continue;
        const MenuItem& first = item.items.front();
        if (first.kind == MenuItem::Command && IsLanguageCommand(first.id)) return &item;
        if (const MenuItem* inner = FindLanguagePopup(item.items)) return inner;
    }
    return nullptr;
}

LanguageFileState ParseLanguageFile(const QByteArray& bytes, LanguageFile& file, QString& problem) {
    file = LanguageFile{};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        problem = QStringLiteral("not a JSON object: ") + error.errorString();
        return LanguageFileState::Unusable;
    }
    const QJsonObject root = document.object();
    const QJsonValue strings = root.value(QStringLiteral("strings"));
    if (!strings.isObject()) {
        problem = QStringLiteral("no string table");
        return LanguageFileState::Unusable;
    }
    const QJsonObject table = strings.toObject();
    for (auto entry = table.begin(); entry != table.end(); ++entry) {
        int id = 0;
        if (!ParseId(entry.key(), id) || !entry.value().isString()) {
            problem = QStringLiteral("string \"%1\" is not an id with a text").arg(entry.key());
            return LanguageFileState::Unusable;
        }
        file.strings.insert(id, entry.value().toString());
    }
    // Only the first two characters count, as if read into a buffer of three.
    const QString version = file.strings.value(VersionStringId).left(2);
    // Tested before the required ids, so a file with another version code is reported as
    // Mismatched even if it also lacks strings. "00" with anything after it passes, "01" doesn't.
    if (version != QLatin1String(LanguageVersionCode)) {
        problem = QStringLiteral("version code \"%1\" instead of \"%2\"")
                      .arg(version, QLatin1String(LanguageVersionCode));
        return LanguageFileState::Mismatched;
    }
    for (int id : RequiredStringIds()) {
        if (!file.strings.contains(id)) {
            problem = QStringLiteral("string %1 missing").arg(id);
            return LanguageFileState::Unusable;
        }
    }
    if (!ParseMenu(root, file.menu, problem)) return LanguageFileState::Unusable;
    const QJsonObject dialogs = root.value(QStringLiteral("dialogs")).toObject();
    // The second dialog is parsed only if the first succeeds, so `problem` keeps the first fault.
    if (!ParseDialog(dialogs, BackgroundDialogId, {PrintWithBackground, PrintOnWhite, PrintCancel},
                     file.dialogs[BackgroundDialogId], problem) ||
        !ParseDialog(dialogs, AboutDialogId, {AboutOkButton}, file.dialogs[AboutDialogId], problem))
        return LanguageFileState::Unusable;
    problem.clear();
    return LanguageFileState::Usable;
}

LanguageFileState ReadLanguageFile(const QString& path, LanguageFile& file, QString& problem) {
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("cannot be read: ") + input.errorString();
        return LanguageFileState::Unusable;
    }
    if (input.size() > MaximumFileSize) {
        problem = QStringLiteral("too large");
        return LanguageFileState::Unusable;
    }
    // Asking for one byte above the limit shows whether there is more than allowed, even when
    // size() gave a smaller figure, and without reading the rest.
    const QByteArray bytes = input.read(MaximumFileSize + 1);
    if (bytes.size() > MaximumFileSize || input.error() != QFileDevice::NoError) {
        problem = QStringLiteral("cannot be read: ") + input.errorString();
        return LanguageFileState::Unusable;
    }
    return ParseLanguageFile(bytes, file, problem);
}
