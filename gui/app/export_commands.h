// File > Export... and File > Export Repeat Tile...: the save dialog with the picture
// types, the size dialog for a PNG, and a message box in the user's language when the
// picture cannot be made or written.
#pragma once

#include <QString>

#include "core/document/document.h"
#include "gui/output/picture_export.h"

class MainWindow;

// The first string id of the message box that tells of `result`; 0 for Written.
int ExportErrorId(ExportResult result);
// That box, naming the file at `path` where its text does; nothing for Written.
void ShowExportError(ExportResult result, const QString& path);

// ExportPicture: the window's view as PNG (1x to 8x), SVG or PDF. The save dialog is
// titled as the command; a picture written is told in the status bar.
void ExportPicture(MainWindow& window, const Document& document);

// ExportRepeatTile: the drawing's repeat tile as PNG or SVG; a tile that would be
// too tall is refused before any dialog.
void ExportRepeatTile(MainWindow& window, const Document& document);

// The tile's width in pixels at `dpi`, within the limits of the tile's size dialog.
int TileWidthAt(const RepeatTile& tile, double dpi);
