#include "gui/localisation/language_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/text_ids.h"
#include "gui/localisation/english_fallbacks.h"
#include "gui/localisation/english_menu_items.h"
#include "gui/localisation/language_file.h"
#include "gui/platform/message_box.h"
#include "gui/platform/qt_text.h"

// Owned here: LoadLanguage replaces it and ReleaseLanguage deletes it. Null also tells
// LoadLanguage that this is start-up, where a failure ends the program.
LanguageFile* LanguageModule = nullptr;
int32_t CurrentPrimaryLanguage = 0;

// These texts are built in because they are shown when no language file could be used to supply
// them.
const char* const LanguageNotFoundTitle = "Language File Not Found";
const char* const LanguageNotFoundText =
    "Couldn't find a language file for your preferred language.";
const char* const EnglishNotFoundText =
    "Couldn't find a language file for English.  Aborting program.";
const char* const MismatchedLanguageTitle = "Mismatched Language File";
const char* const MismatchedLanguageText =
    "Language file (.dll) and program file (.exe) don't match.  Aborting program.";
const char* const EnglishNotFoundKeptText =
    "Couldn't find a language file for English.  The language stays as it was.";
const char* const MismatchedLanguageKeptText =
    "Language file and program file don't match.  The language stays as it was.";

namespace {
constexpr unsigned RightToLeftBoxFlags = MessageBoxRight | MessageBoxRtlReading;

// A static inside a function is built at first use, whatever the order of initialisation
// elsewhere. An empty path means no override.
QString& ProgramPathOverride() {
    static QString path;
    return path;
}

// Carries no reading-order flag, because these texts are English whatever the current language is.
void ShowFixedMessage(const char* title, const char* text) {
    ShowMessageBox(QString::fromLatin1(title), QString::fromLatin1(text), 0);
}

// _Exit runs no destructors or exit handlers and may leave buffered output unwritten, so the
// streams are flushed first.
[[noreturn]] void EndProgram(int exitCode) {
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

// Qt's own dialogs and standard buttons follow the program's language.
void LoadQtTranslations(int32_t primaryLanguage) {
    // Owned here and taken out before another is installed, so translations of two languages do
    // not pile up.
    static QTranslator* installed = nullptr;
    if (installed != nullptr) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    // Language 0 asks for removal alone, as ReleaseLanguage does. Without an application object
    // there is nothing to install into.
    if (QCoreApplication::instance() == nullptr || primaryLanguage == 0) return;
    const QLocale locale =
        primaryLanguage == ChineseLanguage
            ? QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China)
            : QLocale(static_cast<QLocale::Language>(primaryLanguage));
    auto* translator = new QTranslator;
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        installed = translator;
    } else {
        // A language without a Qt translation is no error: Qt's own texts then stay in English.
        delete translator;
    }
}

// The file of a language code. The language menu lists file names in any case, as the
// file systems of other platforms match them, so Vesk-DE.json serves when Vesk-de.json
// is not there.
QString LanguageFilePath(const QString& code) {
    const QDir folder(LanguageFolderPath());
    const QString name = QStringLiteral("Vesk-") + code + QStringLiteral(".json");
    if (!folder.exists(name)) {
        // entryList ignores case unless told otherwise, and sorting makes the choice repeatable
        // when several spellings exist. If none is found, the exact name is returned and opening
        // it fails.
        const QStringList others = folder.entryList({name}, QDir::Files, QDir::Name);
        if (!others.isEmpty()) return folder.filePath(others.first());
    }
    return folder.filePath(name);
}

LanguageFileState LoadFile(const QString& code, LanguageFile& file) {
    // The language has no usable two-letter code, so there is no file name to build.
    if (code.isEmpty()) return LanguageFileState::Unusable;
    QString problem;
    const LanguageFileState state = ReadLanguageFile(LanguageFilePath(code), file, problem);
    if (state != LanguageFileState::Usable)
        std::fprintf(stderr, "Language file %s: %s\n", qPrintable(code), qPrintable(problem));
    return state;
}

// No usable file: at start-up the program cannot go on; during a switch it keeps the
// language it has.
void GiveUpLoad(bool switching, const char* title, const char* fatalText, const char* keptText,
                int exitCode) {
    // At start-up this does not return. During a switch it does, with the loaded language
    // untouched.
    if (!switching) {
        ShowFixedMessage(title, fatalText);
        EndProgram(exitCode);
    }
    ShowFixedMessage(title, keptText);
}

// The texts and menu items a language file may lack come from the English file, read
// once here and kept in the loaded file; the texts then from the fixed table, which
// fills them alone when the English file cannot be read.
void FillFromEnglish(LanguageFile& file, int32_t primaryLanguage) {
    LanguageFile english;
    const bool haveEnglish = primaryLanguage != EnglishLanguage &&
                             LoadFile(QStringLiteral("en"), english) == LanguageFileState::Usable;
    FillMissingTexts(file, haveEnglish ? &english : nullptr);
    if (haveEnglish) FillMissingMenuItems(file.menu, english.menu);
}

// Must be asked before a number is cast to QLocale::Language. It also shuts out Qt's lowest
// values, which stand for any language and for the C locale.
bool ValidPrimaryLanguage(int32_t primaryLanguage) {
    return primaryLanguage > QLocale::C && primaryLanguage <= QLocale::LastLanguage;
}

unsigned ReadingOrderFlags() {
    return IsRightToLeft(CurrentPrimaryLanguage) != 0 ? RightToLeftBoxFlags : 0u;
}

void ShowErrorText(int titleId, const QString& text) {
    ShowMessageBox(LanguageString(titleId, MessageTitleCapacity), text,
                   MessageBoxTaskModal | MessageBoxIconError | ReadingOrderFlags());
}
}  // namespace

uint16_t UserDefaultLanguageId() {
    const QLocale::Language language = QLocale::system().language();
    // A system running in the C locale ends up here and gets English.
    if (!ValidPrimaryLanguage(language)) return LanguageIdOf(EnglishLanguage);
    return LanguageIdOf(language);
}

QString LanguageFileCode(int32_t primaryLanguage) {
    if (!ValidPrimaryLanguage(primaryLanguage)) return {};
    // A three-letter code names its file by its first two letters.
    const QString code =
        QLocale::languageToCode(static_cast<QLocale::Language>(primaryLanguage)).toLower();
    if (code.size() < 2) return {};
    // The letters go into a file name, so nothing outside a to z is let through.
    for (int i = 0; i < 2; ++i)
        if (code.at(i) < QLatin1Char('a') || code.at(i) > QLatin1Char('z')) return {};
    return code.left(2);
}

void LoadLanguage(uint16_t languageId) {
    const bool switching = LanguageModule != nullptr;
    int32_t primaryLanguage = languageId & PrimaryLanguageMask;
    // The new file is read in full before the loaded one is given up, so a failed
    // switch leaves the program in a language it can show.
    auto file = std::make_unique<LanguageFile>();
    LanguageFileState state = LoadFile(LanguageFileCode(primaryLanguage), *file);
    if (state == LanguageFileState::Unusable) {
        ShowFixedMessage(LanguageNotFoundTitle, LanguageNotFoundText);
        primaryLanguage = EnglishLanguage;
        state = LoadFile(QStringLiteral("en"), *file);
    }
    if (state == LanguageFileState::Unusable)
        return GiveUpLoad(switching, LanguageNotFoundTitle, EnglishNotFoundText,
                          EnglishNotFoundKeptText, 1);
    if (state == LanguageFileState::Mismatched)
        return GiveUpLoad(switching, MismatchedLanguageTitle, MismatchedLanguageText,
                          MismatchedLanguageKeptText, 2);
    FillFromEnglish(*file, primaryLanguage);
    delete LanguageModule;
    LanguageModule = file.release();
    CurrentPrimaryLanguage = primaryLanguage;
    LoadQtTranslations(primaryLanguage);
}

// May be called with nothing loaded, or twice. A LoadLanguage after it counts as start-up again.
void ReleaseLanguage() {
    delete LanguageModule;
    LanguageModule = nullptr;
    LoadQtTranslations(0);
}

void ShowPlatformNoteFor(bool eightBitProgram) {
    // This platform is always of the modern family: only the 8-bit program has
    // something to say, that `vesk` handles every file name and language.
    if (!eightBitProgram) return;
    if (LanguageModule == nullptr) return;
    // Read at full width: the note may hold characters the 8-bit encoding lacks.
    const QHash<int, QString>& strings = LanguageModule->strings;
    ShowMessageBox(
        CutToUtf16Capacity(strings.value(PlatformNoteTitle), MessageTitleCapacity),
        CutToUtf16Capacity(strings.value(PlatformNoteTitle + 1), PlatformNoteTextCapacity), 0);
}

void ShowPlatformNote() {
#ifdef VESK_ANSI
    ShowPlatformNoteFor(true);
#else
    ShowPlatformNoteFor(false);
#endif
}

QString ProgramFilePath() {
    // The test path wins, then Qt's answer. Before an application object exists, Linux's link to
    // the running executable serves, so the language folder can be found that early.
    if (!ProgramPathOverride().isEmpty()) return ProgramPathOverride();
    if (QCoreApplication::instance() != nullptr) return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString LanguageFolderPath() {
    return QFileInfo(ProgramFilePath()).absolutePath() + QStringLiteral("/Languages");
}

void SetProgramPathForTesting(const QString& filePath) {
    ProgramPathOverride() = filePath;
}

// Puts `name` in place of the program's own file name: /opt/vesk and a.txt give /opt/a.txt and the
// result 1. On failure the result is 0 and the buffer, if there is one, holds an empty string.
int PathNextToProgram(const SysChar* name, SysChar* buffer, int capacity) {
    if (buffer == nullptr || capacity < 1) return 0;
    const SysString program = ToSysString(ProgramFilePath());
    // As much of the program's path as the buffer takes; a full buffer means no room.
    int n = static_cast<int>(std::min<size_t>(program.size(), static_cast<size_t>(capacity)));
    auto fail = [&] {
        buffer[0] = SysChar(0);
        return 0;
    };
    // The whole program path must fit, not just its folder: with a capacity of 12, a path of 10
    // characters passes and one of 11 is refused.
    if (n <= 0 || n >= capacity - 1) return fail();
    program.copy(buffer, static_cast<size_t>(n));
    while (n > 0 && buffer[n - 1] != SysChar('/'))
        --n;
    if (name == nullptr) return fail();
    // The closing zero is copied by the same loop and so falls under the same bound. With a
    // capacity of 12 and a folder part of 5, a name of 6 characters just fits.
    for (int i = 0;; ++i, ++n) {
        if (n >= capacity) return fail();
        buffer[n] = name[i];
        if (name[i] == SysChar(0)) return 1;
    }
}

int IsRightToLeft(int32_t primaryLanguage) {
    if (!ValidPrimaryLanguage(primaryLanguage)) return 0;
    const auto language = static_cast<QLocale::Language>(primaryLanguage);
    const QLocale locale(language);
    // QLocale falls back to the default locale for a language it has no data for.
    if (locale.language() != language) return 0;
    return locale.textDirection() == Qt::RightToLeft ? 1 : 0;
}

void ApplyReadingOrder(QWidget* mainWindow, QWidget* drawing,
                       std::initializer_list<QWidget*> toolbars) {
    const Qt::LayoutDirection direction =
        IsRightToLeft(CurrentPrimaryLanguage) != 0 ? Qt::RightToLeft : Qt::LeftToRight;
    // Pinned first, so the main window's direction does not pass down to the drawing.
    if (drawing != nullptr) drawing->setLayoutDirection(Qt::LeftToRight);
    if (mainWindow != nullptr) mainWindow->setLayoutDirection(direction);
    // Null entries are skipped, so a caller may pass toolbars that do not exist yet.
    for (QWidget* toolbar : toolbars) {
        if (toolbar != nullptr) toolbar->setLayoutDirection(direction);
    }
    if (mainWindow != nullptr) mainWindow->update();
}

QString LanguageString(int id, int capacity) {
    if (LanguageModule == nullptr) return {};
    // An id that the file lacks, as optional ones may be, goes in as an empty text.
    return CutToCapacity(LanguageModule->strings.value(id), capacity);
}

void ShowHelpBox(int titleId) {
    ShowMessageBox(LanguageString(titleId, MessageTitleCapacity),
                   LanguageString(titleId + 1, HelpTextCapacity), ReadingOrderFlags());
}

int ShowQuestionBox(int titleId, const QString& text, int yesId, int noId, int cancelId) {
    const unsigned buttons = cancelId != 0 ? MessageBoxYesNoCancel : MessageBoxYesNo;
    return ShowMessageBox(
        LanguageString(titleId, MessageTitleCapacity), text,
        buttons | MessageBoxTaskModal | ReadingOrderFlags(),
        LanguageString(yesId, MessageTitleCapacity), LanguageString(noId, MessageTitleCapacity),
        cancelId != 0 ? LanguageString(cancelId, MessageTitleCapacity) : QString());
}

void ShowErrorBox(int titleId) {
    ShowErrorText(titleId, LanguageString(titleId + 1, ErrorTextCapacity));
}

void ShowErrorBox(int titleId, const QString& name) {
    const QString text = LanguageString(titleId + 1, ErrorTextCapacity);
    ShowErrorText(titleId, text.contains(QLatin1String("%1"))
                               ? text.arg(name)
                               : text + QStringLiteral("\n\n") + name);
}
