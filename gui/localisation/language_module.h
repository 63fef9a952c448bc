// The language of the process: which language file is loaded, the texts, menu bar and
// dialogs read from it at the moment of use, the reading order of main windows, and the
// localised message boxes. Everything runs on the user-interface thread.
#pragma once

#include <QLocale>
#include <QString>
#include <cstdint>
#include <initializer_list>

#include "core/document/system_text.h"

class QDialog;
class QMenuBar;
class QWidget;
struct LanguageFile;

// The loaded language file; null before the first LoadLanguage and after ReleaseLanguage.
extern LanguageFile* LanguageModule;
// The primary language (a QLocale::Language value) of LanguageModule.
extern int32_t CurrentPrimaryLanguage;

constexpr int32_t EnglishLanguage = QLocale::English;
constexpr int32_t ChineseLanguage = QLocale::Chinese;
// A language id holds the primary language in its low 10 bits and the sublanguage
// above: 2 (simplified script) for Chinese, 1 for every other language.
constexpr int32_t PrimaryLanguageMask = 0x3FF;
constexpr uint16_t LanguageIdOf(int32_t primaryLanguage) {
    return static_cast<uint16_t>((primaryLanguage & PrimaryLanguageMask) |
                                 ((primaryLanguage == ChineseLanguage ? 2 : 1) << 10));
}

// Fixed English messages, for when no language file can be trusted. The two blanks
// after the inner full stops belong to the texts.
extern const char* const LanguageNotFoundTitle;
extern const char* const LanguageNotFoundText;  // 1: going on in English
extern const char* const EnglishNotFoundText;   // 2: exit code 1
extern const char* const MismatchedLanguageTitle;
extern const char* const MismatchedLanguageText;  // 3: exit code 2
// During a language switch the program keeps running in the language it had, so
// unsaved drawings survive; these texts replace 2 and 3 there.
extern const char* const EnglishNotFoundKeptText;
extern const char* const MismatchedLanguageKeptText;

// The user's language from QLocale::system(); the C/POSIX locale counts as English.
uint16_t UserDefaultLanguageId();

// Loads Languages/Vesk-xx.json next to the program for the language id, xx being the
// first two letters of its ISO 639 code. A missing or broken file: fixed message 1,
// then English. At start-up (nothing loaded yet) no usable English file gives fixed
// message 2 and exit code 1, a wrong version code fixed message 3 and exit code 2.
// During a switch (a language loaded) those two cases keep the loaded language and
// say so instead of ending the program. Qt's own dialogs follow the language too.
void LoadLanguage(uint16_t languageId);
void ReleaseLanguage();

// The start-up note of the 8-bit program (strings 1538/1539); `vesk` shows none.
void ShowPlatformNote();
// The same for either program, so both can be tested from one binary.
void ShowPlatformNoteFor(bool eightBitProgram);

// Writes the path of `name` (relative, '/'-separated) in the program's own folder into
// `buffer`. Returns 1; or 0 with an empty buffer when the program's path leaves no room
// (capacity - 1 characters or more) or the name does not fit.
int PathNextToProgram(const SysChar* name, SysChar* buffer, int capacity);
// The program's own file and the folder that holds the language files.
QString ProgramFilePath();
QString LanguageFolderPath();
// Tests only: pretend the program file is `filePath`, so its language folder is
// <folder of filePath>/Languages. An empty path restores the real program path.
void SetProgramPathForTesting(const QString& filePath);
// The two lower-case letters that name the language's file, or empty when there are none.
QString LanguageFileCode(int32_t primaryLanguage);

// 1 when the language is written right to left, else 0.
int IsRightToLeft(int32_t primaryLanguage);
// Gives the main window and its toolbars the current language's reading order; the
// drawing widget stays left to right so the drawing is never mirrored.
void ApplyReadingOrder(QWidget* mainWindow, QWidget* drawing,
                       std::initializer_list<QWidget*> toolbars);

// Localised boxes: the string of `titleId` as title, of titleId + 1 as text.
void ShowHelpBox(int titleId);
void ShowErrorBox(int titleId);
// The same for a text that names what it is about (a file) at %1; a language file whose
// text has no place for it gets the name after the text. The text is cut to its buffer
// before the name goes in: a path has no length limit here.
void ShowErrorBox(int titleId, const QString& name);
// A question with two buttons (their texts the strings `yesId` and `noId`): the string of
// `titleId` as title, `text` as text. Returns MessageBoxYes, MessageBoxNo, or 0 when
// the box is closed without either. With a `cancelId` the box has a third button, which
// Escape and the close box press too: MessageBoxCancel.
int ShowQuestionBox(int titleId, const QString& text, int yesId, int noId, int cancelId = 0);

// A string of the loaded language, cut to capacity - 1 characters of this program's
// width (UTF-16 units in `vesk`, local 8-bit bytes in `vesk-ansi`).
QString LanguageString(int id, int capacity);

// Menu 1 as a menu bar: every QAction's data() is its command id; popups are QMenus.
QMenuBar* LoadMainMenu(QWidget* parent);

// Dialogs 1 and 2 of the loaded language, built but not shown. Each closes only through
// its own buttons, with the button's id as result: Escape and the close box do nothing.
QDialog* CreateLanguageDialog(int dialogId, QWidget* owner);
// Dialog 2 (About); returns 1.
int RunAboutDialog(QWidget* owner);
// Dialog 1 (print background): 256 with the background, 257 on white, 258 cancel.
int RunBackgroundChoiceDialog(QWidget* owner);
