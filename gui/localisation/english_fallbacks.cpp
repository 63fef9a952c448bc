/*
 * Keeps a constant table of string ids with English texts and uses it to complete the string table
 * of a loaded language. FillMissingTexts works in two passes over a LanguageFile, first from the
 * strings of the English file, then from the table; both add an id only where it is absent, so the
 * earlier source wins. FixedEnglishText searches the same table directly and needs no language
 * file. The table is built at compile time and never changes, so these functions share no state
 * that a call could alter.
 */
#include "gui/localisation/english_fallbacks.h"

#include <algorithm>
#include <iterator>

#include "core/document/drawing_mode.h"
#include "core/text_ids.h"
#include "gui/localisation/language_file.h"

namespace {
// One row per optional string, in id order.
constexpr EnglishFallback Rows[] = {
    // The tooltips of the drawing-mode buttons.
    {ToolTipStringBase + static_cast<int>(DrawingMode::ClickPoints), "Click points"},
    {ToolTipStringBase + static_cast<int>(DrawingMode::Freehand), "Freehand"},
    // The command line's usage and its errors.
    {UsageHeading, "Usage:"},
    {UsageOptionsPlaceholder, "[OPTION...]"},
    {UsageDescription,
     "Draws symmetric patterns. Opens each drawing file given in a window of its own."},
    {UsageOptionsHeading, "Options:"},
    {HelpOptionText, "Shows this help and ends."},
    {VersionOptionText, "Shows the version and ends."},
    {UsageArgumentsHeading, "Arguments:"},
    {FileArgumentName, "FILE"},
    {FileArgumentText, "A drawing file (.vsk) to open in its own window."},
    {UnknownOptionText, "Unknown option: %1"},
    {MissingValueText, "The option %1 needs a value."},
    {UnexpectedValueText, "The option %1 takes no value."},
    // Exports: the boxes, the size dialogs, the file types, the command line's options.
    {ExportWriteError, "Can't Export Picture"},
    {ExportWriteError + 1,
     "The picture “%1” couldn't be written. Check that the folder exists and that you may "
     "write to it. A file that was there before is unchanged."},
    {ExportTooLargeError, "Picture Too Large"},
    {ExportTooLargeError + 1, "A picture this large can't be made. Choose a smaller size."},
    {NoRepeatTileError, "No Repeat Tile"},
    {NoRepeatTileError + 1,
     "The rows of this drawing's lattice don't repeat within 16 rows of the pattern, so no "
     "repeat tile can be made."},
    {UnknownPictureTypeError, "Unknown Picture Type"},
    {UnknownPictureTypeError + 1,
     "The picture “%1” can't be exported: pictures are exported as PNG, SVG or PDF. Give the "
     "file name one of the extensions .png, .svg or .pdf."},
    {PictureSizeTitle, "Picture Size"},
    {PictureWidthLabel, "Width in pixels:"},
    {PictureHeightText, "Height: %1 pixels"},
    {TransparentBackgroundText, "Transparent background"},
    {TileSizeTitle, "Repeat Tile Size"},
    {TileWidthLabel, "Tile width in pixels:"},
    {PngTypeName, "PNG image"},
    {SvgTypeName, "SVG picture"},
    {PdfTypeName, "PDF document"},
    {ExportOptionText,
     "Writes the drawing to OUT as a picture (PNG, SVG or PDF, by its extension) and ends, without "
     "a window."},
    {ExportValueName, "OUT"},
    {TileOptionText, "With --export: writes the repeat tile instead of the view."},
    {SizeOptionText,
     "With --export: the view in pixels at 96 dpi; by default 800x480, about a new window's "
     "drawing area."},
    {SizeValueName, "WxH"},
    {WidthOptionText,
     "With --export: the width of a PNG in pixels: the view enlarged up to 8 times, or the tile."},
    {WidthValueName, "PIXELS"},
    {BadSizeText, "The option %1 needs a size such as 800x600."},
    {BadWidthText,
     "The option %1 needs a number of pixels: for the view from its width to 8 times it, for a "
     "tile from 16 to 16384."},
    {ExportFileCountText, "The option %1 needs exactly one drawing file."},
    {ExportOnlyText, "The option %1 works only together with --export."},
    {UnknownTileTypeError, "Unknown Tile Type"},
    {UnknownTileTypeError + 1,
     "The repeat tile “%1” can't be exported: a repeat tile is exported as PNG or SVG. Give "
     "the file name the extension .png or .svg."},
    // The disk-full box and the offer of recovery copies.
    {DiskFullError, "Disk Full"},
    {DiskFullError + 1,
     "The drawing file “%1” couldn't be written because the disk is full. Make room on the "
     "disk or save the drawing somewhere else. Your drawing is still open."},
    {RecoveryOfferTitle, "Restore Drawings"},
    {RecoveryOfferOneText, "An unsaved drawing from an earlier run can be restored."},
    {RecoveryOfferManyText, "Unsaved drawings from an earlier run can be restored: %1."},
    {RecoveryRestoreButton, "Restore"},
    {RecoveryDiscardButton, "Discard"},
    // The status bar's pen hint.
    {PenHintStartText, "Click to place the first point of a stroke"},
    {PenHintContinueText,
     "Click to place a point — right click, Enter or double-click ends the stroke"},
    // Notes after commands.
    {ClearedNote, "Drawing cleared — Undo brings it back"},
    {GroupClearedNote, "New group, empty drawing — Undo brings the strokes back in this group"},
    {BroughtBackNote, "The cleared drawing is back"},
    {SavedNote, "Saved as %1"},
    {ExportedNote, "Picture written to %1"},
    {CopiedNote, "Picture copied to the clipboard"},
    // The question on closing a window with unsaved changes.
    {UnsavedChangesTitle, "Unsaved Changes"},
    {UnsavedFileText,
     "The drawing “%1” has changes that aren't saved. Save them before the window closes?"},
    {UnsavedNewDrawingText,
     "This drawing isn't saved in any file. Save it before the window closes?"},
    {UnsavedSaveButton, "&Save"},
    {UnsavedDiscardButton, "&Discard"},
    {UnsavedCancelButton, "Cancel"},
    // The titles of the export dialogs.
    {ExportDialogTitle, "Export"},
    {ExportTileDialogTitle, "Export Repeat Tile"},
    // A path to be written that is no file.
    {NotAFileError, "Not a File"},
    {NotAFileError + 1,
     "%1 is not a file but a device, a folder or a pipe, so nothing was written to it. Choose "
     "another name."},
    // A window's recovery copies cannot be written, and why.
    {RecoveryFolderUnusableText,
     "Recovery copies can't be kept: the folder %1 can't be made or written to. Save the drawing "
     "to keep it safe."},
    {RecoveryDiskFullText,
     "Recovery copies can't be kept in %1: the disk is full. Save the drawing to keep it safe."},
    {RecoveryWriteFailedText,
     "The recovery copy couldn't be written to %1. Save the drawing to keep it safe."},
    // The status bar's pen hint in freehand mode.
    {FreehandHintStartText, "Drag to draw a stroke, or click to place its first point"},
    {FreehandHintContinueText,
     "Drag to draw on, or click to place a point — right click, Enter or double-click ends the "
     "stroke"},
    // The lattice dialog, the lattice types, the zoom shown and the hint over a handle.
    {LatticeDialogTitle, "Lattice"},
    {LatticePeriodLabel, "Period (mm):"},
    {LatticeFirstLengthLabel, "First vector, length (mm):"},
    {LatticeSecondAcrossLabel, "Second vector, across (mm):"},
    {LatticeSecondUpLabel, "Second vector, up (mm):"},
    {LatticeWidthLabel, "Width (mm):"},
    {LatticeHeightLabel, "Height (mm):"},
    {LatticeAcrossDiagonalLabel, "Diagonal across (mm):"},
    {LatticeUpDiagonalLabel, "Diagonal up (mm):"},
    {LatticeSideLabel, "Side (mm):"},
    {LatticeMotifRadiusLabel, "Radius of the motif (mm):"},
    {LatticeStandardButton, "&Standard Lattice"},
    {ObliqueLatticeName, "Oblique lattice"},
    {ObliqueLatticeName + 1, "Rectangular lattice"},
    {ObliqueLatticeName + 2, "Centred rectangular lattice"},
    {ObliqueLatticeName + 3, "Square lattice"},
    {ObliqueLatticeName + 4, "Hexagonal lattice"},
    {ObliqueLatticeName + 5, "Frieze: one period"},
    {ObliqueLatticeName + 6, "Rosette: one size"},
    {LatticeNearestNote, "The lattice was set to the nearest one this pattern allows."},
    {ZoomIndicatorText, "Zoom %1%"},
    {LatticeHandleHint, "Drag the handle to size the lattice."},
};
}  // namespace

// The span looks into the table itself and copies nothing. The table lasts as long as the program,
// so a caller may keep the span and the text pointers in it. Its length comes from the array, so a
// new row shows up here without further change.
std::span<const EnglishFallback> EnglishFallbacks() {
    return Rows;
}

// Searches the rows from the top, so the first row would win if an id stood in two of them;
// FillMissingTexts settles such a case the same way. A box's title and message are separate rows
// under neighbouring ids: ExportWriteError finds the title, ExportWriteError + 1 the message.
// Place markers come back unfilled, so UnknownOptionText gives "Unknown option: %1" and the caller
// has to put the value in.
QString FixedEnglishText(int id) {
    const auto row = std::find_if(std::begin(Rows), std::end(Rows),
                                  [id](const EnglishFallback& entry) { return entry.id == id; });
    // The end test must come before row is read, since the end iterator points at no row. Decoding
    // as UTF-8 matters because several texts hold curly quotes or long dashes; the opening quote
    // alone takes three bytes, which Latin-1 would turn into three wrong characters.
    return row == std::end(Rows) ? QString() : QString::fromUtf8(row->text);
}

// A text is taken from the file itself, then from `english`, then from the table. Take a file
// without SavedNote: if the English file has that id, its text is inserted and the row is skipped
// later; if `english` is null or lacks it too, the file gets "Saved as %1". What counts is whether
// the id is there, not what it holds, so an empty text in the file stays empty. A second call with
// the same arguments adds nothing.
void FillMissingTexts(LanguageFile& file, const LanguageFile* english) {
    if (english != nullptr) {
        // Iterators are used because a range-based loop over a QHash gives the values without
        // their keys. The contains test protects the translation, since insert would replace a
        // text already stored under the id. Ids that have no row in the table are copied as well.
        for (auto entry = english->strings.begin(); entry != english->strings.end(); ++entry)
            if (!file.strings.contains(entry.key()))
                file.strings.insert(entry.key(), entry.value());
    }
    // This pass runs with or without an English file. After it every id of the table is in
    // file.strings, which is what lets later readers look a text up without a fallback of their
    // own. An id that neither source knows stays missing.
    for (const EnglishFallback& row : Rows)
        if (!file.strings.contains(row.id))
            file.strings.insert(row.id, QString::fromUtf8(row.text));
}
