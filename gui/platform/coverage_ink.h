// The ink of one filled outline as antialiased coverage: rasterised once (CoverageRaster,
// on the calling thread), kept as runs of covered pixels, and blended at any
// whole-device-pixel offset. Moved by whole pixels the coverage is the same by construction, and
// only the pixels the ink covers are touched, so a copy repeated over a lattice costs its
// rasterisation once and a blend per place. A clip only chooses which of its pixels are
// blended, never what they hold: rows painted by several threads, or a tile cut from a
// larger view, get the pixels of one whole pass.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QTransform>
#include <cstddef>
#include <cstdint>

#include "gui/platform/coverage_raster.h"

// Device pixels of the largest ink kept as coverage; a larger one (a stroke reaching far
// beyond the view, a huge enlargement) is drawn by the painter instead.
constexpr int64_t LargestInkPixels = 4 * 1024 * 1024;

// Whether `format` is one Blend writes: opaque or premultiplied 32-bit pixels.
bool BlendsInto(QImage::Format format);

class CoverageInk {
  public:
    // Rasterises the fill of `outline` under `device` (at most a scale and a move), only
    // within `within` (device pixels), at most LargestInkPixels large; false, and nothing
    // made, when it is larger. `raster` is working memory reused between inks. The
    // coverage of a pixel does not depend on `within`.
    bool Make(const QPainterPath& outline, const QTransform& device, CoverageRaster& raster,
              const QRect& within = Everywhere);
    // The same from the outline's edges (FlattenToEdges) and its ExtentOf.
    bool Make(const std::vector<FixedEdge>& edges, const QRect& outlineExtent,
              CoverageRaster& raster, const QRect& within);

    // The device pixels `outline` under `device` may cover.
    static QRect ExtentOf(const QPainterPath& outline, const QTransform& device);

    // Every pixel a device can have.
    static constexpr QRect Everywhere{QPoint(INT32_MIN / 2, INT32_MIN / 2),
                                      QPoint(INT32_MAX / 2, INT32_MAX / 2)};

    // The device pixels the ink may cover, unmoved.
    QRect Extent() const { return ink.area; }
    // The memory it holds.
    std::size_t Bytes() const {
        return ink.coverage.size() + ink.runs.size() * sizeof(CoverageRun) +
               ink.rowStarts.size() * sizeof(int32_t);
    }

    // Blends the ink, in the opaque `colour`, moved by `offset` device pixels, into the
    // pixels `bits` (`bytesPerLine` a row; BlendsInto their format), only within `clip`.
    void Blend(uchar* bits, qsizetype bytesPerLine, const QRect& clip, QPoint offset,
               QRgb colour) const;

  private:
    CoverageRuns ink;  // over the device pixels the ink may cover, unmoved
};
