// The pixels a painter paints, for painting them without the painter.
//
// A frame painted on several threads is painted into a picture and then copied onto the
// window, a whole window's worth of memory every frame (about 3 ms at 3840x2160 here).
// When the window's painter paints straight onto plain pixels, the threads may paint
// those pixels instead.
#pragma once

#include <QImage>
#include <QPainter>

// PainterPixels: an image over the pixels that `painter` would cover by drawing an image
// shaped as `shape` (opaque) at its origin (its size, format and pixel ratio), or a null
// image when it cannot be had: the painter is not on plain pixels in that format and
// ratio, it would move the image by part of a pixel or scale or clip it, or blend it.
// The pixels are the painter's device's own, for use while the painter is active and not
// painting; nothing is detached or copied.
QImage PainterPixels(const QPainter& painter, const QImage& shape);
// The same for an image of `pixels` device pixels in `format` at `ratio`, which need not exist.
QImage PainterPixels(const QPainter& painter, QSize pixels, QImage::Format format, double ratio);
