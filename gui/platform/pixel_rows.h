// Rows of a picture's pixels shared among threads. Several threads paint one picture
// (a whole base beside the window, a frame that follows the pen), each on rows of its own:
// they share the pixels without any of them detaching a copy, and a painter clipped to
// whole device rows gives there the pixels one painter would.
#pragma once

#include <QImage>
#include <QRect>
#include <functional>
#include <vector>

#include "core/document/geometry.h"
#include "core/symmetry/drawing_surface.h"

// BandsNear: bands of about `bandRows` logical rows covering [0, height), each edge on a
// whole device row at `ratio`, the band nearest `focusRow` first.
std::vector<QRect> BandsNear(int width, int height, double ratio, int bandRows, int focusRow);

// SharedPixels: an image over the pixels `bits` of an image shaped as `shape`, so that
// painters on several threads share them without any of them detaching a copy.
QImage SharedPixels(uchar* bits, const QImage& shape);

// FillDeviceRows: every pixel of the device rows of the logical `rows` of the RGB32 pixels
// `bits`, of an image shaped as `shape`, set to `pixel`.
void FillDeviceRows(uchar* bits, const QImage& shape, QRgb pixel, const QRect& rows);

// CopyDeviceRows: the device rows of the logical `rows` (clamped to the image) copied from
// `from` into the pixels `bits` of an image shaped as `shape`.
void CopyDeviceRows(uchar* bits, const QImage& shape, const QImage& from, const QRect& rows);

// PaintWithinRows: the logical `rows` of the pixels `bits`, of an image shaped as `shape`
// (size, format, pixel ratio), copied from `under` unless it is null, then painted by `draw`
// through a surface clipped to them at `dpiX` x `dpiY`; `draw` gets the rows as the scene's
// passes take them. Painters on several threads may share `bits`, each on rows of its own:
// none detaches a copy, and rows on whole device rows give the pixels one painter would.
void PaintWithinRows(uchar* bits, const QImage& shape, const QImage& under, const QRect& rows,
                     double dpiX, double dpiY,
                     const std::function<void(DrawingSurface&, const DeviceRect&)>& draw);
