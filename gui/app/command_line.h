// The program's command line: `vesk [OPTION...] [FILE...]`. Every option is declared
// once, in the table in command_line.cpp, which both the parser and the usage text read;
// a new option is one row there and, where it asks for a mode of its own, one mode here.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

// What the command line asks the program to do.
enum class CommandLineMode {
    OpenWindows,  // the usual start: a window for each file, or one fresh window
    Help,         // print the usage to standard output
    Version,      // print the program's name and version to standard output
    UsageError,   // print the problem and the usage to standard error
    Export,       // write one drawing as a picture file, without a window
};

// How a usage error came about; the line that says so is read from the language file.
enum class UsageProblem {
    None,
    UnknownOption,    // an option nobody declared
    MissingValue,     // an option that takes a value came last, without one
    UnexpectedValue,  // --switch=value for an option that takes none
    BadSize,          // --size not as WxH in pixels
    BadWidth,         // --width not a number of pixels the picture allows
    ExportFileCount,  // --export without exactly one drawing file
    ExportOnly,       // --tile, --size or --width without --export
};

// The exit code of a usage error (EX_USAGE of sysexits.h).
constexpr int UsageErrorExitCode = 64;

struct CommandLineRequest {
    CommandLineMode mode = CommandLineMode::OpenWindows;
    QStringList files;  // OpenWindows: the drawing files, in the order given
    UsageProblem problem = UsageProblem::None;
    QString problemOption;  // UsageError: the option as written, e.g. "--frobnicate"
    // Export: the picture file, whether it is the repeat tile, the view's size (empty:
    // a new window's drawing area) and the PNG's width (0: the view's or the tile's own).
    QString exportPath;
    bool tile = false;
    QSize viewSize;
    int pngWidth = 0;
};

// The arguments as the system passed them, program name first; each decoded as the
// system encodes file names, so any file name reaches the program intact.
QStringList CommandLineArguments(int argumentCount, const char* const* arguments);

// Reads `arguments` (program name first). Needs no language: --version is answered
// before any language file is read.
CommandLineRequest ReadCommandLine(const QStringList& arguments);

// The usage in the loaded language, for the program called `programName`; ends with a
// line end.
QString CommandLineUsage(const QString& programName);

// The one line that says what is wrong with the command line, in the loaded language,
// preceded by the program's name; ends with a line end.
QString UsageErrorLine(const QString& programName, const CommandLineRequest& request);

// "vesk 5.0" (the program's name and version) and a line end.
QString VersionLine(const QString& programName);

// What a mode needs of Qt: the terminal alone (--help, --version, a usage error), pictures
// without any display (--export), or the desktop with its windows. Only the last needs a
// display; main() makes the application object accordingly.
enum class Toolkit { Terminal, Pictures, Desktop };
Toolkit ToolkitFor(CommandLineMode mode);

// PrintToTerminal: `text` in the local encoding to standard output, or to standard
// error when `toError` is set.
void PrintToTerminal(const QString& text, bool toError);
