/*
 * Runs one export from start to exit code. Message boxes are first turned into terminal lines,
 * then the language and an empty document are set up, the drawing is read into that document, and
 * the PNG width is settled before the picture is written. Each failure ends the run with its own
 * message and a nonzero code.
 */
#include "gui/app/command_line_export.h"

#include <QFileInfo>
#include <utility>

#include "core/document/document.h"
#include "core/render/repeat_tile.h"
#include "gui/app/export_commands.h"
#include "gui/app/file_commands.h"
#include "gui/localisation/language_module.h"
#include "gui/output/picture_export.h"
#include "gui/platform/message_box.h"
#include "gui/platform/platform_seams.h"

namespace {

// Boxes go to standard error as "vesk: title: text", since no one is there to click.
void PrintBoxesToTerminal(const QString& programName) {
    // Starts from a copy of the current seams, so the other entries stay as they are.
    PlatformSeams seams = CurrentSeams();
    seams.showMessageBox = [programName](const QString& title, const QString& text, unsigned) {
        PrintToTerminal(programName + QStringLiteral(": ") + title + QStringLiteral(": ") + text +
                            QLatin1Char('\n'),
                        true);
        // Answers as if OK had been clicked, so the caller carries on without waiting.
        return MessageBoxOk;
    };
    InstallSeams(std::move(seams));
}

// The width of the PNG, or 0 when the one asked for is out of range.
int PngWidth(const CommandLineRequest& request, const Document& document, QSize view) {
    if (request.tile) {
        RepeatTile tile{};
        // Not 0, which would be reported as a bad --width; the tile export that follows gives the
        // result instead.
        if (FindRepeatTile(document, tile) != RepeatTileResult::Made) return MinimumTileWidth;
        if (request.pngWidth == 0) return TileWidthAt(tile, CommandLineViewDpi);
        const bool allowed =
            request.pngWidth >= MinimumTileWidth && request.pngWidth <= MaximumTileWidth;
        return allowed ? request.pngWidth : 0;
    }
    if (request.pngWidth == 0) return view.width();
    // With the default 800 pixel view, 799 gives 0 and 800 is accepted.
    const bool allowed =
        request.pngWidth >= view.width() && request.pngWidth <= view.width() * MaximumViewScale;
    return allowed ? request.pngWidth : 0;
}

// Reading the command line only checks that the width is at least 1; the limits depend on the view
// or the tile, so this error can come only after the drawing is read.
int WidthError(const QString& programName) {
    CommandLineRequest problem;
    problem.mode = CommandLineMode::UsageError;
    problem.problem = UsageProblem::BadWidth;
    problem.problemOption = QStringLiteral("--width");
    PrintToTerminal(UsageErrorLine(programName, problem) + CommandLineUsage(programName), true);
    return UsageErrorExitCode;
}

int Export(const QString& programName, const CommandLineRequest& request, Document& document) {
    // The list holds exactly one file, since ReadExport refuses any other count.
    const QString drawing = QFileInfo(request.files.first()).absoluteFilePath();
    if (const int error = ReadDrawingInto(drawing, document)) {
        ShowErrorBox(error, request.files.first());  // as the user wrote it
        return ExportFailedExitCode;
    }
    // Without --size the view size is still a default QSize, which counts as empty.
    const QSize size = request.viewSize.isEmpty() ? DefaultExportView : request.viewSize;
    const int width = PngWidth(request, document, size);
    if (width == 0) return WidthError(programName);
    const PngChoice png{width, false};
    const ExportResult result =
        request.tile ? ExportTileFile(request.exportPath, document, png)
                     : ExportViewFile(request.exportPath, document,
                                      {size, CommandLineViewDpi, CommandLineViewDpi}, png);
    if (result != ExportResult::Written) {
        ShowExportError(result, request.exportPath);
        return ExportFailedExitCode;
    }
    return 0;
}

}  // namespace

int RunExport(const QString& programName, const CommandLineRequest& request) {
    // No one is there to click a box, from the language's on.
    PrintBoxesToTerminal(programName);
    LoadLanguage(UserDefaultLanguageId());
    Document* document = CreateDocument();
    // The result is held so that every outcome passes through the clean-up below.
    const int result = Export(programName, request, *document);
    DestroyDocument(document);
    ReleaseLanguage();
    return result;
}
