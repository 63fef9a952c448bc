// Pictures of a drawing as files: the view the drawing widget shows (PNG enlarged, SVG
// as the Copy picture, PDF on one page of the picture's size) and the repeat tile (PNG
// or vector), every one through the scene pass and written through a temporary file.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include "core/document/device_mapping.h"
#include "core/document/document.h"
#include "core/render/repeat_tile.h"

enum class PictureFormat { Png, Svg, Pdf, Unknown };

// The format a file name asks for by its extension, in any case.
PictureFormat PictureFormatOf(const QString& path);

// The view of a drawing widget: its size in pixels and its resolution.
struct PictureView {
    QSize client;
    double dpiX;
    double dpiY;
    ViewTransform view = TrueScaleView;  // the window's zoom and pan
};

// How an export ended; each failure has its message in the language file.
enum class ExportResult {
    Written,
    WriteFailed,        // the file could not be written; any old file is untouched
    NotAFile,           // the path names a device, a folder or a pipe, left as it is
    TooLarge,           // the picture cannot be held in memory
    TooManyPeriods,     // the repeat tile would need more rows than allowed
    UnknownFormat,      // neither PNG, SVG nor PDF
    UnknownTileFormat,  // a repeat tile neither PNG nor SVG
};

// The largest bitmap made, in pixels (a gigabyte of colour).
constexpr qint64 MaximumExportPixels = 256LL * 1024 * 1024;
// A PNG of the view is 1 to this many times as wide as the view.
constexpr int MaximumViewScale = 8;
// The widths a PNG of the repeat tile may have, in pixels.
constexpr int MinimumTileWidth = 16;
constexpr int MaximumTileWidth = 16384;

// Whether a PNG may leave its background transparent: only on the default white.
bool MayBeTransparent(const Document& document);

// RenderViewImage: the view enlarged to `width` pixels (height in proportion), the
// pattern scaled with it; transparent instead of the background when asked and
// allowed. A null image when too large.
QImage RenderViewImage(const Document& document, const PictureView& view, int width,
                       bool transparent);

// The page of a view's PDF. Qt's writer makes every page a whole number of points (it
// rounds the media box), and a view is seldom one, so the page is the view rounded up to
// the next whole point on each side, and the pass's view (`target`, in the view's
// pixels) reaches beyond the view's edges as far as the page does, keeping its centre:
// background and pattern cover the whole page, the view sits at its top-left corner at
// true scale, and nothing of it is cut. A view of whole points is its page exactly.
struct PdfPage {
    QSize points;
    DeviceRect target;
};
PdfPage PdfPageOf(const PictureView& view);

// CreateViewPdf: one page as PdfPageOf says, holding the Copy picture's drawing as vector
// paths as the window shows it (at true scale when the window is) from the top-left
// corner. Empty when it cannot be made.
QByteArray CreateViewPdf(const Document& document, const PictureView& view);

// How the tile becomes a bitmap `width` pixels wide: the image's size, with a repeating
// side a whole number of pixels, so tiles laid side by side meet pixel for pixel; the
// resolution at which the tile fills it; and how many dots beyond the image the pass
// reaches, so every copy whose ink crosses an edge is drawn. An empty size when the
// bitmap would be too large.
struct TileRaster {
    QSize size;
    double dpiX;
    double dpiY;
    int margin;
};
TileRaster TileRasterOf(const RepeatTile& tile, int width);

// RenderTileImage: the pattern inside the tile, every copy that crosses its edges
// included, as TileRasterOf says. A null image when too large.
QImage RenderTileImage(const Document& document, const RepeatTile& tile, int width,
                       bool transparent);

// CreateTileSvg: the tile at 0.1 mm per logical unit, clipped to it by its view box.
// (No PDF: a PDF page is a whole number of points, so it could not hold the period.)
QByteArray CreateTileSvg(const Document& document, const RepeatTile& tile);

// WritePictureFile: `bytes` to `path` as WriteWholeFile writes (through a symbolic link
// to its target, via a temporary file that replaces the old one only once complete).
ExportResult WritePictureFile(const QString& path, const QByteArray& bytes);

// EncodePng: the image as PNG bytes; empty when it cannot be encoded.
QByteArray EncodePng(const QImage& image);

// What a PNG is asked to be: its width in pixels and whether its background is clear.
struct PngChoice {
    int width;
    bool transparent;
};

// ExportViewFile: the view as the format of `path` asks (PNG by `png`, SVG as the Copy
// picture, PDF on one page), zoomed and moved as the window shows it, written through a
// temporary file.
ExportResult ExportViewFile(const QString& path, const Document& document, const PictureView& view,
                            const PngChoice& png);

// ExportTileFile: the repeat tile as the format of `path` asks (PNG or SVG), the PNG
// `png.width` pixels wide.
ExportResult ExportTileFile(const QString& path, const Document& document, const PngChoice& png);
