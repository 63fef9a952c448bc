#include "gui/output/picture_export.h"

#include <QBuffer>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <climits>
#include <cmath>

#include "core/document/device_mapping.h"
#include "core/render/repeat_tile.h"
#include "core/render/scene.h"
#include "core/render/scene_layers.h"
#include "gui/output/band_workers.h"
#include "gui/output/picture.h"
#include "gui/output/svg_surface.h"
#include "gui/platform/file_writing.h"
#include "gui/platform/painter_surface.h"

namespace {

constexpr double MetresPerInch = 0.0254;
constexpr double PointsPerInch = 72.0;
// Dots per inch of the PDF pages; the drawing stays vector, this only sets the grid.
constexpr int PdfResolution = 1200;
// The widest pen reaches this far beyond its points, in logical units.
constexpr double WidestHalfPen = 4.0;
// Dots of slack beyond the widest pen's reach, so the pass draws every copy whose ink
// crosses into the picture.
constexpr int TileMarginSlack = 2;

void PaintScene(QPainter& painter, double dpiX, double dpiY, const DeviceRect& target,
                const Document& document, const ViewTransform& view) {
    PainterSurface surface(painter, dpiX, dpiY);
    RenderPass pass{};
    pass.view = view;
    RenderScene(surface, target, document, pass);
}

// An image of `size` to paint on, clear or to be filled; null when too large.
QImage NewImage(QSize size, bool transparent, double dpiX, double dpiY) {
    if (size.isEmpty() || static_cast<qint64>(size.width()) * size.height() > MaximumExportPixels)
        return {};
    QImage image(size, transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (image.isNull()) return {};
    image.fill(Qt::transparent);
    image.setDotsPerMeterX(static_cast<int>(std::lround(dpiX / MetresPerInch)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dpiY / MetresPerInch)));
    return image;
}

// The target of a tile `size` dots large with `margin` dots around it: its centre is
// the tile's centre, so the tile sits where TileArea says, and the pass's view reaches
// the margin, so copies whose ink crosses an edge are drawn too.
DeviceRect TileTarget(QSize size, int margin) {
    return {-margin, -margin, size.width() + margin, size.height() + margin};
}

// Dots around a tile that hold whole every drawing call reaching into its pass's view,
// or 0 when that picture would be larger than an export may be.
int WholeLinesBorder(const Document& document, const DeviceRect& target, const TileRaster& raster) {
    const int64_t border =
        LargestCallInk(document, target, raster.dpiX, raster.dpiY) + raster.margin;
    const int64_t width = raster.size.width() + 2 * border;
    const int64_t height = raster.size.height() + 2 * border;
    if (border > INT_MAX / 4 || width * height > MaximumExportPixels) return 0;
    return static_cast<int>(border);
}

int TileMargin(double dotsPerLogicalUnit) {
    // On a bitmap no pen is thinner than one dot.
    const double halfPen = std::max(WidestHalfPen * dotsPerLogicalUnit, 0.5);
    return static_cast<int>(std::ceil(halfPen)) + TileMarginSlack;
}

// The scene into `image` (its size and resolution kept), clear or on its background, as
// the window's picture is made: the finished strokes in bands on the painting threads,
// then the stroke under way over them; the same pixels as one pass. Null when there is
// no memory for it.
void PaintInBands(QImage& image, const DeviceRect& target, const Document& document, double dpiX,
                  double dpiY, bool clear, const ViewTransform& view = TrueScaleView) {
    const int dotsPerMetreX = image.dotsPerMeterX();
    const int dotsPerMetreY = image.dotsPerMeterY();
    PaintSceneBase(image, target, document, dpiX, dpiY, view,
                   clear ? BesideKind::ClearBase : BesideKind::WholeBase);
    if (image.isNull()) return;
    image.setDotsPerMeterX(dotsPerMetreX);
    image.setDotsPerMeterY(dotsPerMetreY);
    QPainter painter(&image);
    PainterSurface surface(painter, dpiX, dpiY);
    RenderPass pass{};
    pass.view = view;
    RenderSceneTop(surface, target, document, pass);
}

// A PDF of one page of `points`, painted by `paint` on a painter whose coordinates are
// the page's dots.
template <typename Paint>
QByteArray CreatePdf(QSize points, Paint paint) {
    if (points.isEmpty()) return {};
    QBuffer buffer;
    if (!buffer.open(QIODevice::WriteOnly)) return {};
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("Vesk Picture"));
        writer.setCreator(QStringLiteral("Vesk"));
        writer.setResolution(PdfResolution);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        if (!writer.setPageSize(
                QPageSize(QSizeF(points), QPageSize::Point, QString(), QPageSize::ExactMatch)))
            return {};
        QPainter painter;
        if (!painter.begin(&writer)) return {};
        paint(painter);
        if (!painter.end()) return {};
    }
    return buffer.data();
}

}  // namespace

PictureFormat PictureFormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png")) return PictureFormat::Png;
    if (suffix == QLatin1String("svg")) return PictureFormat::Svg;
    if (suffix == QLatin1String("pdf")) return PictureFormat::Pdf;
    return PictureFormat::Unknown;
}

bool MayBeTransparent(const Document& document) {
    return document.backgroundColour == White;
}

QImage RenderViewImage(const Document& document, const PictureView& view, int width,
                       bool transparent) {
    if (view.client.isEmpty() || width <= 0) return {};
    const double scale = static_cast<double>(width) / view.client.width();
    const QSize size(width,
                     std::max(1, static_cast<int>(std::lround(view.client.height() * scale))));
    const double dpiX = view.dpiX * scale;
    const double dpiY = view.dpiY * scale;
    // The window's zoom, and its pan enlarged with it.
    const ViewTransform shown{view.view.zoom,
                              {static_cast<int32_t>(std::lround(view.view.pan.x * scale)),
                               static_cast<int32_t>(std::lround(view.view.pan.y * scale))}};
    const bool clear = transparent && MayBeTransparent(document);
    QImage image = NewImage(size, clear, dpiX, dpiY);
    if (image.isNull()) return {};
    PaintInBands(image, {0, 0, size.width(), size.height()}, document, dpiX, dpiY, clear, shown);
    return image;
}

PdfPage PdfPageOf(const PictureView& view) {
    if (view.client.isEmpty() || !(view.dpiX > 0.0) || !(view.dpiY > 0.0)) return {};
    // A hair below a whole point is that point: the sums in floating point are not exact.
    constexpr double Slack = 1e-9;
    const auto wholePoints = [](int pixels, double dpi) {
        return static_cast<int>(std::ceil(pixels * PointsPerInch / dpi - Slack));
    };
    const QSize points(wholePoints(view.client.width(), view.dpiX),
                       wholePoints(view.client.height(), view.dpiY));
    // The pass's view reaches as far beyond each edge as the page does beyond the right
    // and bottom edges; the same amount on every side keeps its centre the view's.
    const double beyond =
        std::max(points.width() * view.dpiX / PointsPerInch - view.client.width(),
                 points.height() * view.dpiY / PointsPerInch - view.client.height());
    const int margin = static_cast<int>(std::ceil(std::max(0.0, beyond) - Slack));
    return {points,
            {-margin, -margin, view.client.width() + margin, view.client.height() + margin}};
}

QByteArray CreateViewPdf(const Document& document, const PictureView& view) {
    const PdfPage page = PdfPageOf(view);
    return CreatePdf(page.points, [&](QPainter& painter) {
        // The pass runs in the widget's pixels, so the view and every drawing call are the
        // Copy picture's.
        painter.scale(PdfResolution / view.dpiX, PdfResolution / view.dpiY);
        PaintScene(painter, view.dpiX, view.dpiY, page.target, document, view.view);
    });
}

TileRaster TileRasterOf(const RepeatTile& tile, int width) {
    if (width <= 0 || tile.width <= 0 || tile.height <= 0) return {};
    const double scaleX = static_cast<double>(width) / tile.width;
    const double height = tile.height * scaleX;
    // A repeating side is rounded to whole pixels and its scale follows; a side that
    // only has to hold the ink is rounded up at the same scale.
    const double pixels = tile.repeatsDown ? std::round(height) : std::ceil(height);
    if (!(pixels * width <= static_cast<double>(MaximumExportPixels))) return {};
    const QSize size(width, std::max(1, static_cast<int>(pixels)));
    const double scaleY =
        tile.repeatsDown ? size.height() / static_cast<double>(tile.height) : scaleX;
    return {size, scaleX * LogicalUnitsPerInch, scaleY * LogicalUnitsPerInch,
            TileMargin(std::max(scaleX, scaleY))};
}

QImage RenderTileImage(const Document& document, const RepeatTile& tile, int width,
                       bool transparent) {
    const TileRaster raster = TileRasterOf(tile, width);
    const bool clear = transparent && MayBeTransparent(document);
    if (raster.size.isEmpty()) return {};
    const DeviceRect target = TileTarget(raster.size, raster.margin);
    // Qt draws a hard-edged line that the picture's edge cuts from where the cut falls:
    // the tile is painted within a border that holds whole every line reaching into it,
    // as a larger picture would be, and cut out. A smooth line's pixels are the same
    // wherever the picture ends.
    const int border = SmoothLines() ? 0 : WholeLinesBorder(document, target, raster);
    QImage image = NewImage(raster.size.grownBy(QMargins(border, border, border, border)), clear,
                            raster.dpiX, raster.dpiY);
    if (image.isNull()) return {};
    PaintInBands(
        image,
        {target.left + border, target.top + border, target.right + border, target.bottom + border},
        document, raster.dpiX, raster.dpiY, clear);
    if (image.isNull() || border == 0) return image;
    QImage tileImage = image.copy(border, border, raster.size.width(), raster.size.height());
    tileImage.setDotsPerMeterX(image.dotsPerMeterX());
    tileImage.setDotsPerMeterY(image.dotsPerMeterY());
    return tileImage;
}

QByteArray CreateTileSvg(const Document& document, const RepeatTile& tile) {
    constexpr int LargestSide = INT_MAX / 16;  // its size in 0.01 mm fits a reader's int
    if (tile.width <= 0 || tile.height <= 0 || tile.width > LargestSide ||
        tile.height > LargestSide)
        return {};
    // Ten hundredths of a millimetre to a logical unit; the drawing runs in logical
    // units, one to a dot, and the view box clips it to the tile.
    constexpr int HundredthsPerLogicalUnit = 10;
    const SvgPage page{tile.width * HundredthsPerLogicalUnit,
                       tile.height * HundredthsPerLogicalUnit, QSize(tile.width, tile.height),
                       "Vesk Repeat Tile"};
    return PaintSvg(page, LogicalUnitsPerInch, LogicalUnitsPerInch, [&](DrawingSurface& surface) {
        RenderPass pass{};
        RenderScene(surface, TileTarget(QSize(tile.width, tile.height), TileMargin(1.0)), document,
                    pass);
    });
}

QByteArray EncodePng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

ExportResult WritePictureFile(const QString& path, const QByteArray& bytes) {
    if (bytes.isEmpty()) return ExportResult::TooLarge;
    switch (WriteWholeFile(path, bytes).outcome) {
        case FileWriteOutcome::Written:
            return ExportResult::Written;
        case FileWriteOutcome::NotAFile:
            return ExportResult::NotAFile;
        case FileWriteOutcome::DiskFull:
        case FileWriteOutcome::Failed:
            break;
    }
    return ExportResult::WriteFailed;
}

ExportResult ExportViewFile(const QString& path, const Document& document, const PictureView& view,
                            const PngChoice& png) {
    switch (PictureFormatOf(path)) {
        case PictureFormat::Png:
            return WritePictureFile(
                path, EncodePng(RenderViewImage(document, view, png.width, png.transparent)));
        case PictureFormat::Svg:
            return WritePictureFile(
                path, CreatePictureSvg(document, view.client, view.dpiX, view.dpiY, view.view));
        case PictureFormat::Pdf:
            return WritePictureFile(path, CreateViewPdf(document, view));
        case PictureFormat::Unknown:
            break;
    }
    return ExportResult::UnknownFormat;
}

ExportResult ExportTileFile(const QString& path, const Document& document, const PngChoice& png) {
    const PictureFormat format = PictureFormatOf(path);
    if (format != PictureFormat::Png && format != PictureFormat::Svg)
        return ExportResult::UnknownTileFormat;
    RepeatTile tile{};
    if (FindRepeatTile(document, tile) != RepeatTileResult::Made)
        return ExportResult::TooManyPeriods;
    switch (format) {
        case PictureFormat::Png:
            return WritePictureFile(
                path, EncodePng(RenderTileImage(document, tile, png.width, png.transparent)));
        default:
            return WritePictureFile(path, CreateTileSvg(document, tile));
    }
}
