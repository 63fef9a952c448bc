// The language menu, refilled from the language files each time it opens, and the
// switch of the running program to another language.
#pragma once

#include <cstdint>

class QMenu;

// IsLanguageMenu: true when the id of the menu's first item lies in the language range.
bool IsLanguageMenu(const QMenu* menu);
// FillLanguageMenu: rebuilds the menu from the language files next to the program.
void FillLanguageMenu(QMenu* menu);
// SwitchLanguage: loads the language (a primary language id) and relocalises every
// main window.
void SwitchLanguage(int32_t primaryLanguage);
