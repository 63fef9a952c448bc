/*
 * Writes the window's view, or one repeat tile of the drawing, to a picture file that the user
 * names. Both commands take the same path: check that there is something to export, ask for the
 * file name, ask for a width when the name means PNG, export, report. The name comes before the
 * size because the format is read from it. A cancelled dialog ends the command with neither a note
 * nor an error box.
 */
#include "gui/app/export_commands.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "core/document/device_mapping.h"
#include "core/text_ids.h"
#include "gui/app/dialog_folders.h"
#include "gui/app/drawing_widget.h"
#include "gui/app/main_window.h"
#include "gui/app/window_status.h"
#include "gui/localisation/language_module.h"
#include "gui/localisation/picture_size_dialog.h"
#include "gui/platform/file_dialog.h"
#include "gui/platform/qt_text.h"

namespace {

QString TypeFilter(int nameId, const char* extension) {
    // Both texts go into one arg call, so a percent sign and digit inside the translated name stay
    // as they are.
    return QStringLiteral("%1 (*.%2)")
        .arg(LanguageString(nameId, MessageTitleCapacity), QLatin1String(extension));
}

// The save dialog for a picture, suggesting the drawing's own name with `.png`; empty
// when cancelled. A tile is PNG or SVG only.
QString AskPictureFileName(MainWindow& window, const Document& document, bool tile) {
    const QString current = ToQString(document.fileName);
    FileDialogRequest request{&window, true, FileDialogOverwritePrompt, QString(),
                              DialogStartFolder(current)};
    request.title =
        LanguageString(tile ? ExportTileDialogTitle : ExportDialogTitle, MessageTitleCapacity);
    if (!current.isEmpty()) {
        const QFileInfo drawing(current);
        // completeBaseName drops only the last suffix: rose.v2.vsk is offered as rose.v2.png in
        // the drawing's own folder.
        request.startPath =
            drawing.dir().filePath(drawing.completeBaseName() + QStringLiteral(".png"));
    }
    request.nameFilters =
        QStringList{TypeFilter(PngTypeName, "png"), TypeFilter(SvgTypeName, "svg")};
    if (!tile) request.nameFilters << TypeFilter(PdfTypeName, "pdf");
    QString chosen;
    if (!AskFileName(request, chosen) || chosen.isEmpty()) return {};
    // Done as soon as a name is chosen, so the folder is remembered even if the size dialog is
    // then cancelled or the write fails.
    RememberDialogFolder(chosen);
    return chosen;
}

void ReportResult(MainWindow& window, ExportResult result, const QString& path) {
    if (result == ExportResult::Written) {
        ShowStatusNote(
            window,
            LanguageString(ExportedNote, StatusTextCapacity).arg(QFileInfo(path).fileName()));
        return;
    }
    ShowExportError(result, path);
}

// Whether the box of `result` is about the picture's file, and so names it.
bool ExportErrorNamesFile(ExportResult result) {
    switch (result) {
        case ExportResult::WriteFailed:
        case ExportResult::NotAFile:
        case ExportResult::UnknownFormat:
        case ExportResult::UnknownTileFormat:
            return true;
        default:
            return false;
    }
}

PictureView ViewOf(const MainWindow& window) {
    const DrawingWidget* drawing = window.drawingWidget();
    return {drawing->size(), static_cast<double>(drawing->logicalDpiX()),
            static_cast<double>(drawing->logicalDpiY()), drawing->view()};
}

}  // namespace

void ShowExportError(ExportResult result, const QString& path) {
    const int id = ExportErrorId(result);
    if (id == 0) return;
    if (ExportErrorNamesFile(result)) {
        ShowErrorBox(id, path);
    } else {
        ShowErrorBox(id);  // about the picture, not its file
    }
}

int ExportErrorId(ExportResult result) {
    switch (result) {
        case ExportResult::Written:
            return 0;
        case ExportResult::WriteFailed:
            return ExportWriteError;
        case ExportResult::NotAFile:
            return NotAFileError;
        case ExportResult::TooLarge:
            return ExportTooLargeError;
        case ExportResult::TooManyPeriods:
            return NoRepeatTileError;
        case ExportResult::UnknownFormat:
            return UnknownPictureTypeError;
        case ExportResult::UnknownTileFormat:
            return UnknownTileTypeError;
    }
    // Reached only by a value that none of the cases names; it counts as a failed write, since 0
    // would pass for success.
    return ExportWriteError;
}

// A tile LogicalUnitsPerInch wide gives 96 pixels at 96 dpi. The clamp to the range the size
// dialog offers comes before the cast, while the value is still a long.
int TileWidthAt(const RepeatTile& tile, double dpi) {
    const auto width = std::lround(tile.width * dpi / LogicalUnitsPerInch);
    return static_cast<int>(std::clamp<long>(width, MinimumTileWidth, MaximumTileWidth));
}

void ExportPicture(MainWindow& window, const Document& document) {
    const PictureView view = ViewOf(window);
    // An empty widget has nothing to export, and its width is the divisor in the height formula
    // below.
    if (view.client.isEmpty()) return;
    const QString path = AskPictureFileName(window, document, false);
    if (path.isEmpty()) return;
    PngChoice png{view.client.width(), false};
    if (PictureFormatOf(path) == PictureFormat::Png) {
        const QSize client = view.client;
        const PictureSizeRequest request{
            &window,
            PictureSizeTitle,
            PictureWidthLabel,
            client.width(),
            client.width() * MaximumViewScale,
            client.width(),
            [client](int width) {
                // Keeps the window's proportions: for 800 by 600, a width of 1600 gives 600 * 1600
                // / 800 = 1200. The cast to double keeps the fraction for lround.
                return static_cast<int>(
                    std::lround(client.height() * static_cast<double>(width) / client.width()));
            },
            MayBeTransparent(document)};
        PictureSizeChoice choice{};
        if (!AskPictureSize(request, choice)) return;
        png = {choice.width, choice.transparent};
    }
    ReportResult(window, ExportViewFile(path, document, view, png), path);
}

void ExportRepeatTile(MainWindow& window, const Document& document) {
    RepeatTile tile{};
    // Searched before any dialog, so no name is asked for when there is no tile. Every failure is
    // shown as TooManyPeriods, whose box names no file, hence the empty path.
    if (FindRepeatTile(document, tile) != RepeatTileResult::Made) {
        ShowExportError(ExportResult::TooManyPeriods, QString());
        return;
    }
    const QString path = AskPictureFileName(window, document, true);
    if (path.isEmpty()) return;
    PngChoice png{0, false};
    if (PictureFormatOf(path) == PictureFormat::Png) {
        // The suggested width follows the widget's horizontal dpi but not the view's zoom; the
        // height comes from TileRasterOf for the width in question.
        const PictureSizeRequest request{
            &window,
            TileSizeTitle,
            TileWidthLabel,
            MinimumTileWidth,
            MaximumTileWidth,
            TileWidthAt(tile, ViewOf(window).dpiX),
            [tile](int width) { return TileRasterOf(tile, width).size.height(); },
            MayBeTransparent(document)};
        PictureSizeChoice choice{};
        if (!AskPictureSize(request, choice)) return;
        png = {choice.width, choice.transparent};
    }
    ReportResult(window, ExportTileFile(path, document, png), path);
}
