#include "gui/app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "core/text_ids.h"
#include "gui/localisation/language_module.h"

#ifndef VESK_VERSION
#error "VESK_VERSION is set by the build from the project's version"
#endif

namespace {

// One option of the command line: how it is written, what the usage says of it, and
// the mode it asks for (OpenWindows for an option that only adds to that mode).
struct OptionDeclaration {
    const char* shortName;  // one letter, or null
    const char* longName;
    int descriptionId;
    int valueNameId;  // the usage's name of its value; 0 for an option without one
    CommandLineMode mode;
};

// Every option, in the order the usage lists them; the first one given that asks for a
// mode wins.
constexpr OptionDeclaration Options[] = {
    {"h", "help", HelpOptionText, 0, CommandLineMode::Help},
    {"v", "version", VersionOptionText, 0, CommandLineMode::Version},
    {nullptr, "export", ExportOptionText, ExportValueName, CommandLineMode::Export},
    {nullptr, "tile", TileOptionText, 0, CommandLineMode::OpenWindows},
    {nullptr, "size", SizeOptionText, SizeValueName, CommandLineMode::OpenWindows},
    {nullptr, "width", WidthOptionText, WidthValueName, CommandLineMode::OpenWindows},
};

// The options that only shape an export.
const char* const ExportShapingOptions[] = {"tile", "size", "width"};

// The largest view side --size takes, in pixels.
constexpr int MaximumViewSide = 32768;

// Spaces before an option or argument in the usage, and at least between its name and
// its text.
const QString UsageIndent = QStringLiteral("  ");
const QString UsageGap = QStringLiteral("  ");

QString Text(int id) {
    return LanguageString(id, CommandLineTextCapacity);
}

QStringList NamesOf(const OptionDeclaration& option) {
    QStringList names;
    if (option.shortName != nullptr) names << QLatin1String(option.shortName);
    names << QLatin1String(option.longName);
    return names;
}

const OptionDeclaration* FindLongOption(const QString& name) {
    for (const OptionDeclaration& option : Options)
        if (name == QLatin1String(option.longName)) return &option;
    return nullptr;
}

bool IsShortOption(QChar letter) {
    return std::any_of(std::begin(Options), std::end(Options), [letter](const auto& option) {
        return option.shortName != nullptr && letter == QLatin1Char(option.shortName[0]);
    });
}

// The option arguments before "--", the one place where options end.
QStringList OptionArguments(const QStringList& arguments) {
    QStringList written;
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QLatin1String("--")) break;
        if (argument.size() > 1 && argument.startsWith(QLatin1Char('-'))) written << argument;
    }
    return written;
}

// "--name=value" and "--name" give "name"; null for anything else.
QString LongNameOf(const QString& argument) {
    if (!argument.startsWith(QLatin1String("--"))) return {};
    return argument.mid(2).section(QLatin1Char('='), 0, 0);
}

bool IsDeclared(const QString& argument) {
    if (argument.startsWith(QLatin1String("--"))) return FindLongOption(LongNameOf(argument));
    const QString letters = argument.mid(1);
    return std::all_of(letters.begin(), letters.end(), IsShortOption);
}

// Names the problem of a command line the parser refused, with the option as written.
void DescribeProblem(const QCommandLineParser& parser, const QStringList& arguments,
                     CommandLineRequest& request) {
    const QStringList written = OptionArguments(arguments);
    if (!parser.unknownOptionNames().isEmpty()) {
        request.problem = UsageProblem::UnknownOption;
        const auto unknown = std::find_if_not(written.begin(), written.end(), IsDeclared);
        request.problemOption = unknown != written.end()
                                    ? *unknown
                                    : QStringLiteral("--") + parser.unknownOptionNames().first();
        return;
    }
    for (const QString& argument : written) {
        const OptionDeclaration* option = FindLongOption(LongNameOf(argument));
        if (option != nullptr && option->valueNameId == 0 && argument.contains(QLatin1Char('='))) {
            request.problem = UsageProblem::UnexpectedValue;
            request.problemOption = argument.section(QLatin1Char('='), 0, 0);
            return;
        }
    }
    // The parser takes the next argument as the value, whatever it is: only an option
    // at the very end can lack one.
    request.problem = UsageProblem::MissingValue;
    request.problemOption = written.isEmpty() ? QString() : written.last();
}

// The left column of the usage: "-h, --help" or "    --export OUT".
QString OptionColumn(const OptionDeclaration& option) {
    QString column = option.shortName != nullptr
                         ? QStringLiteral("-%1, ").arg(QLatin1String(option.shortName))
                         : QStringLiteral("    ");
    column += QStringLiteral("--") + QLatin1String(option.longName);
    if (option.valueNameId != 0) column += QLatin1Char(' ') + Text(option.valueNameId);
    return column;
}

QString UsageRows(const std::vector<std::pair<QString, QString>>& rows, qsizetype width) {
    QString text;
    for (const auto& [column, description] : rows)
        text +=
            UsageIndent + column.leftJustified(width) + UsageGap + description + QLatin1Char('\n');
    return text;
}

void Refuse(CommandLineRequest& request, UsageProblem problem, const char* option) {
    request.mode = CommandLineMode::UsageError;
    request.problem = problem;
    request.problemOption = QStringLiteral("--") + QLatin1String(option);
}

// "800x600" (or "800X600") as a size of at least one pixel each way.
bool ParseSize(const QString& text, QSize& size) {
    const QStringList sides = text.toLower().split(QLatin1Char('x'));
    if (sides.size() != 2) return false;
    bool wideOk = false;
    bool highOk = false;
    size = QSize(sides[0].toInt(&wideOk), sides[1].toInt(&highOk));
    return wideOk && highOk && size.width() >= 1 && size.height() >= 1 &&
           size.width() <= MaximumViewSide && size.height() <= MaximumViewSide;
}

// The export's own options; a usage error when one is malformed or the files are not
// exactly one.
void ReadExport(const QCommandLineParser& parser, CommandLineRequest& request) {
    request.exportPath = parser.value(QStringLiteral("export"));
    request.tile = parser.isSet(QStringLiteral("tile"));
    if (parser.isSet(QStringLiteral("size")) &&
        !ParseSize(parser.value(QStringLiteral("size")), request.viewSize)) {
        Refuse(request, UsageProblem::BadSize, "size");
        return;
    }
    if (parser.isSet(QStringLiteral("width"))) {
        bool ok = false;
        request.pngWidth = parser.value(QStringLiteral("width")).toInt(&ok);
        if (!ok || request.pngWidth < 1) {
            Refuse(request, UsageProblem::BadWidth, "width");
            return;
        }
    }
    if (request.files.size() != 1) Refuse(request, UsageProblem::ExportFileCount, "export");
}

}  // namespace

QStringList CommandLineArguments(int argumentCount, const char* const* arguments) {
    QStringList decoded;
    for (int i = 0; i < argumentCount; ++i)
        decoded << QFile::decodeName(arguments[i]);
    return decoded;
}

CommandLineRequest ReadCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    for (const OptionDeclaration& declared : Options) {
        QCommandLineOption option(NamesOf(declared));
        // Any value name makes the parser take a value; the usage shows the real one.
        if (declared.valueNameId != 0) option.setValueName(QStringLiteral("value"));
        parser.addOption(option);
    }
    CommandLineRequest request;
    if (!parser.parse(arguments)) {
        request.mode = CommandLineMode::UsageError;
        DescribeProblem(parser, arguments, request);
        return request;
    }
    request.files = parser.positionalArguments();
    for (const OptionDeclaration& declared : Options) {
        if (declared.mode != CommandLineMode::OpenWindows &&
            parser.isSet(QLatin1String(declared.longName))) {
            request.mode = declared.mode;
            if (request.mode == CommandLineMode::Export) ReadExport(parser, request);
            return request;
        }
    }
    for (const char* option : ExportShapingOptions) {
        if (parser.isSet(QLatin1String(option))) {
            Refuse(request, UsageProblem::ExportOnly, option);
            return request;
        }
    }
    return request;
}

QString CommandLineUsage(const QString& programName) {
    const QString file = Text(FileArgumentName);
    QString usage = Text(UsageHeading) + QLatin1Char(' ') + programName + QLatin1Char(' ') +
                    Text(UsageOptionsPlaceholder) + QStringLiteral(" [%1...]\n").arg(file) +
                    Text(UsageDescription) + QStringLiteral("\n\n");

    std::vector<std::pair<QString, QString>> options;
    for (const OptionDeclaration& option : Options)
        options.emplace_back(OptionColumn(option), Text(option.descriptionId));
    // One column for both lists, so the texts line up.
    qsizetype width = file.size();
    for (const auto& row : options)
        width = std::max(width, row.first.size());

    usage += Text(UsageOptionsHeading) + QLatin1Char('\n') + UsageRows(options, width);
    usage += QLatin1Char('\n') + Text(UsageArgumentsHeading) + QLatin1Char('\n') +
             UsageRows({{file, Text(FileArgumentText)}}, width);
    return usage;
}

QString UsageErrorLine(const QString& programName, const CommandLineRequest& request) {
    int id = UnknownOptionText;
    switch (request.problem) {
        case UsageProblem::MissingValue:
            id = MissingValueText;
            break;
        case UsageProblem::UnexpectedValue:
            id = UnexpectedValueText;
            break;
        case UsageProblem::BadSize:
            id = BadSizeText;
            break;
        case UsageProblem::BadWidth:
            id = BadWidthText;
            break;
        case UsageProblem::ExportFileCount:
            id = ExportFileCountText;
            break;
        case UsageProblem::ExportOnly:
            id = ExportOnlyText;
            break;
        default:
            break;
    }
    return programName + QStringLiteral(": ") + Text(id).arg(request.problemOption) +
           QLatin1Char('\n');
}

QString VersionLine(const QString& programName) {
    return programName + QLatin1Char(' ') + QLatin1String(VESK_VERSION) + QLatin1Char('\n');
}

Toolkit ToolkitFor(CommandLineMode mode) {
    switch (mode) {
        case CommandLineMode::Help:
        case CommandLineMode::Version:
        case CommandLineMode::UsageError:
            return Toolkit::Terminal;
        case CommandLineMode::Export:
            return Toolkit::Pictures;
        case CommandLineMode::OpenWindows:
            break;
    }
    return Toolkit::Desktop;
}

void PrintToTerminal(const QString& text, bool toError) {
    std::FILE* stream = toError ? stderr : stdout;
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}
