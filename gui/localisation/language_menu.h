// The language menu, refilled from the language files each time it opens.
#pragma once

#include <QChar>
#include <QString>
#include <cstdint>

class QMenu;

// IsLanguageMenu: true when the id of the menu's first item lies in the language range.
bool IsLanguageMenu(const QMenu* menu);

// FillLanguageMenu: rebuilds the menu with one item per language file next to the
// program (Languages/Vesk-xx.json, in the order the file system lists them), each named
// in its own language, with id CmdLanguageBase + primary language and a check mark at
// the current language. Files whose code names no language with locale data are left
// out; with none left the menu holds one grayed "ø" with id CmdLanguageBase, so it is
// still recognised as the language menu next time.
void FillLanguageMenu(QMenu* menu);

// LanguageFromCode: the language id (LanguageIdOf) of a two-letter ISO 639 code in
// either case, or 0 when the characters are not two letters or name no language.
uint16_t LanguageFromCode(QChar first, QChar second);

// The name of a language in that language, first letter upper-cased, as the menu shows
// it; empty when there is no locale data for the language.
QString LanguageMenuName(int32_t primaryLanguage);
