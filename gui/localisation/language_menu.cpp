#include "gui/localisation/language_menu.h"

#include <QAction>
#include <QDir>
#include <QLocale>
#include <QMenu>
#include <array>

#include "core/command_ids.h"
#include "gui/localisation/language_module.h"

namespace {

constexpr int LetterCount = 26;
const char16_t* const LanguageFilePattern = u"Vesk-??.json";
// The characters of the code stand this far before the end of a file name: "xx.json".
constexpr int CodeOffsetFromEnd = 7;

using IsoCodeTable = std::array<uint16_t, LetterCount * LetterCount>;

int LetterIndex(QChar letter) {
    const QChar lower = letter.toLower();
    if (lower < QLatin1Char('a') || lower > QLatin1Char('z')) return -1;
    return lower.unicode() - u'a';
}

IsoCodeTable BuildIsoCodeTable() {
    IsoCodeTable table{};
    // A language with exactly this two-letter code owns the entry; a three-letter code
    // only fills an entry no two-letter code owns, else "fil" (Filipino) would take
    // "fi" from Finnish. Among three-letter codes the later language wins.
    std::array<bool, LetterCount * LetterCount> exact{};
    for (int p = QLocale::C + 1; p <= QLocale::LastLanguage && p <= PrimaryLanguageMask; ++p) {
        const QString code = QLocale::languageToCode(static_cast<QLocale::Language>(p));
        if (code.size() < 2) continue;
        const int first = LetterIndex(code.at(0));
        const int second = LetterIndex(code.at(1));
        if (first < 0 || second < 0) continue;
        const auto entry = static_cast<size_t>(first * LetterCount + second);
        const bool twoLetters = code.size() == 2;
        if (exact[entry] && !twoLetters) continue;
        table[entry] = LanguageIdOf(p);
        exact[entry] = exact[entry] || twoLetters;
    }
    return table;
}

// The locale that speaks for a language, or nothing when Qt has no data for it (the
// language is then not installed). Chinese means the simplified script.
bool LocaleOf(QLocale::Language language, QLocale& locale) {
    locale = language == QLocale::Chinese
                 ? QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China)
                 : QLocale(language);
    return locale.language() == language;
}

QString UpperCaseFirstCharacter(const QString& text) {
    if (text.isEmpty()) return text;
    const bool pair =
        text.size() > 1 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate();
    const char32_t first =
        pair ? QChar::surrogateToUcs4(text.at(0), text.at(1)) : text.at(0).unicode();
    const char32_t upper = QChar::toUpper(first);
    return QString::fromUcs4(&upper, 1) + text.mid(pair ? 2 : 1);
}

void AppendPlaceholder(QMenu* menu) {
    QAction* placeholder = menu->addAction(QStringLiteral("\u00F8"));
    placeholder->setData(static_cast<int>(CmdLanguageBase));
    placeholder->setEnabled(false);
}

}  // namespace

bool IsLanguageMenu(const QMenu* menu) {
    if (menu == nullptr || menu->actions().isEmpty()) return false;
    const QAction* first = menu->actions().first();
    if (first->menu() != nullptr || !first->data().isValid()) return false;
    return IsLanguageCommand(first->data().toInt());
}

uint16_t LanguageFromCode(QChar first, QChar second) {
    static const IsoCodeTable table = BuildIsoCodeTable();
    const int a = LetterIndex(first);
    const int b = LetterIndex(second);
    if (a < 0 || b < 0) return 0;
    return table[static_cast<size_t>(a * LetterCount + b)];
}

QString LanguageMenuName(int32_t primaryLanguage) {
    const auto language = static_cast<QLocale::Language>(primaryLanguage);
    QLocale locale;
    if (primaryLanguage <= QLocale::C || primaryLanguage > QLocale::LastLanguage ||
        !LocaleOf(language, locale))
        return {};
    QString name = locale.nativeLanguageName();
    // Qt names some languages after the country of their first locale ("American
    // English", "español de España"); the plain name is the one another locale of the
    // same script has and that this one contains.
    for (const QLocale& other :
         QLocale::matchingLocales(language, locale.script(), QLocale::AnyTerritory)) {
        const QString candidate = other.nativeLanguageName();
        if (!candidate.isEmpty() && candidate.size() < name.size() && name.contains(candidate))
            name = candidate;
    }
    // A few languages have data but no name of their own: their English name serves.
    if (name.isEmpty()) name = QLocale::languageToString(language);
    return UpperCaseFirstCharacter(name);
}

void FillLanguageMenu(QMenu* menu) {
    if (menu == nullptr) return;
    menu->clear();
    // The files themselves are not read here; their names say which languages exist.
    // Name matching ignores case, so Vesk-DE.json counts as German.
    const QStringList names =
        QDir(LanguageFolderPath())
            .entryList({QString::fromUtf16(LanguageFilePattern)}, QDir::Files, QDir::Unsorted);
    QList<int32_t> listed;
    for (const QString& name : names) {
        const qsizetype code = name.size() - CodeOffsetFromEnd;
        const uint16_t id = LanguageFromCode(name.at(code), name.at(code + 1));
        const int32_t primary = id & PrimaryLanguageMask;
        if (id == 0 || listed.contains(primary)) continue;  // one item per language
        const QString text = LanguageMenuName(primary);
        if (text.isEmpty()) continue;
        QAction* item = menu->addAction(text);
        item->setData(static_cast<int>(CmdLanguageBase + primary));
        if (primary == CurrentPrimaryLanguage) {
            item->setCheckable(true);
            item->setChecked(true);
        }
        listed.append(primary);
    }
    if (menu->actions().isEmpty()) AppendPlaceholder(menu);
}
