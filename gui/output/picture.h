// The picture of a drawing as the clipboard carries it: a vector picture with a
// physical frame and a bitmap, each the very picture the drawing widget shows.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <cstdint>

#include "core/document/device_mapping.h"
#include "core/document/document.h"

// The frame of the vector picture, in 0.01 mm, from (0, 0) to (right, bottom).
struct PictureFrame {
    int32_t right;
    int32_t bottom;
};

// PictureFrameOf: a client area of the given pixels at the reference resolution:
// each side times 2540 / dpi, truncated toward zero.
PictureFrame PictureFrameOf(int32_t clientWidth, int32_t clientHeight, double dpiX, double dpiY);

// CreatePictureSvg: the drawing as an SVG picture of a client area of `clientSize`
// pixels at the reference resolution `dpiX` x `dpiY`. Its view box is the client area in
// pixels and its width and height are the frame in millimetres, so a logical unit
// measures 0.1 mm (times the zoom of `view`, a window's, which it shows as the window
// does). Empty when the picture cannot be made.
QByteArray CreatePictureSvg(const Document& document, QSize clientSize, double dpiX, double dpiY,
                            const ViewTransform& view = TrueScaleView);

// SetPictureResolution: marks `image` as a picture at the given resolution.
void SetPictureResolution(QImage& image, double dpiX, double dpiY);

// RenderPictureBitmap: the drawing rendered into an image of `clientSize` pixels at the
// given resolution. A null image when it cannot be made.
QImage RenderPictureBitmap(const Document& document, QSize clientSize, double dpiX, double dpiY);
