#include "localisation/language_menu.h"

#include <QAction>
#include <QMenu>

#include "app/command_ids.h"

bool IsLanguageMenu(const QMenu* menu) {
    if (menu == nullptr || menu->actions().isEmpty()) return false;
    const QAction* first = menu->actions().first();
    if (first->menu() != nullptr || !first->data().isValid()) return false;
    const int id = first->data().toInt();
    return id >= CmdLanguageBase && id <= CmdLanguageLast;
}

// Refilling the menu and switching land with the language menu's own change; until then
// the menu keeps what the language file gave it and a choice does nothing.
void FillLanguageMenu(QMenu*) {}
void SwitchLanguage(int32_t) {}
