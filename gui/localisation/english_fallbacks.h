// The English text of every string a language file may lack: the ids beyond those it
// must hold (RequiredStringIds). A file without one of them shows the English file's
// text, or, where even that lacks it, the fixed text of this table, so no box, button
// or usage line is ever blank. A new optional text is one row of the table (and its
// text in every delivered language file; the language-file checks hold all seven files
// and the English file's texts to the table).
#pragma once

#include <QString>
#include <span>

struct LanguageFile;

struct EnglishFallback {
    int id;
    const char* text;  // UTF-8, as in the English file
};

std::span<const EnglishFallback> EnglishFallbacks();

// The fixed English text of `id`; a null string when the table has no row for it.
QString FixedEnglishText(int id);

// Gives `file` every string it lacks that `english` holds (null: no English file to
// draw on), then the fixed text of every row it still lacks. Done once, when a language
// is loaded, so reading a text stays a look-up.
void FillMissingTexts(LanguageFile& file, const LanguageFile* english);
