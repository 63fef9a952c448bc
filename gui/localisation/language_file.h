// One language file, Languages/Vesk-xx.json: its string table, menu 1 and dialogs 1
// and 2, read and checked in full before the program uses any of it.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <map>
#include <vector>

#include "core/text_ids.h"

struct MenuItem {
    enum Kind { Command, Separator, Popup };
    Kind kind;
    int id;  // command id (Command only)
    QString text;
    bool checkable;               // Command only: the item can carry a check mark
    std::vector<MenuItem> items;  // Popup only
};

struct DialogButton {
    int id;  // the dialog's result when the button is pressed
    QString text;
    bool isDefault;
};

struct DialogTemplate {
    QString title;
    QString text;
    std::vector<DialogButton> buttons;
};

struct LanguageFile {
    QHash<int, QString> strings;
    std::vector<MenuItem> menu;  // menu 1: the popups of the menu bar
    std::map<int, DialogTemplate> dialogs;
};

enum class LanguageFileState {
    Usable,
    Unusable,    // unreadable, not JSON, or something required missing or malformed
    Mismatched,  // string 0 missing or not beginning with the version code
};

// Ids every language file must hold; the program reads later ones too, which a file may
// lack (english_fallbacks.h). String 0 is checked apart: it decides Mismatched.
const std::vector<int>& RequiredStringIds();
// Command ids that menu 1 must offer; later ones it may lack come from the English menu
// (english_menu_items.h).
const std::vector<int>& RequiredMenuCommands();
// String 0 must begin with these two characters.
constexpr char LanguageVersionCode[] = "00";

// Fills `file` from the bytes of a language file. On Unusable or Mismatched `problem`
// says what is wrong (for the delivery check and diagnostics) and `file` is undefined.
LanguageFileState ParseLanguageFile(const QByteArray& bytes, LanguageFile& file, QString& problem);
LanguageFileState ReadLanguageFile(const QString& path, LanguageFile& file, QString& problem);

// The popup whose first item is a language item (the one the program refills), or null.
const MenuItem* FindLanguagePopup(const std::vector<MenuItem>& menu);
