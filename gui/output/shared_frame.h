// A part of the stroke under way (the tails of a frame that follows the pen, or the fixed
// parts) painted on more than one thread. Its cost is the fill, at every copy that reaches
// the view; each thread paints some rows of the frame: it copies them from the picture
// underneath and draws the part where it can reach them. A clip on whole device rows gives
// the pixels one painter would, so the frame is that of one pass.
#pragma once

#include <QImage>
#include <QPoint>
#include <functional>

#include "core/document/device_mapping.h"
#include "core/document/document.h"
#include "core/document/geometry.h"
#include "core/render/scene_layers.h"

class WindowBudget;

// PaintPartShared: `frame` becomes `under` (its size, format and pixel ratio) with `part` of
// `stroke` (the stroke under way in `document`, or one just ended with the same points)
// drawn over it for `target` at `dpiX` x `dpiY` through `view`, as RenderSceneStrokePart draws it;
// with `under` null, `part` goes over `frame` as it is. For the Tail, `under` must be the picture
// of the fixed parts for the same points. `document` and `stroke` are only read, and only
// until this returns. With a `budget`, the threads draw nothing more once it is spent:
// false then, and the frame is not whole.
bool PaintPartShared(QImage& frame, const QImage& under, const DeviceRect& target,
                     const Document& document, const Stroke& stroke, TopPart part, double dpiX,
                     double dpiY, const ViewTransform& view = TrueScaleView,
                     WindowBudget* budget = nullptr);

// PaintPartSharedShown: PaintPartShared, each thread then copying the rows it has painted
// into `window` (pixels shaped as `frame` will be, such as PainterPixels gives; a null image
// takes nothing): the window shows the frame without a whole copy of its own, and each row
// is copied while it is still in the caches.
bool PaintPartSharedShown(QImage& frame, const QImage& under, QImage& window,
                          const DeviceRect& target, const Document& document, const Stroke& stroke,
                          TopPart part, double dpiX, double dpiY,
                          const ViewTransform& view = TrueScaleView,
                          WindowBudget* budget = nullptr);

// CopyPictureShared: `picture` copied into `frame` (its size, format and pixel ratio), the
// rows shared among threads as a frame's are. Into a window's new pixels, their first touch
// is then spread over the cores too.
void CopyPictureShared(QImage& frame, const QImage& picture);

// RelayPictureShared: every pixel of `frame` (its size, format and pixel ratio kept) set to
// the RGB32 `background`, and `from` (unless null) drawn over it at the logical `offset`;
// the rows shared among threads as a frame's are, so that a new picture's first touch is
// spread over the cores.
void RelayPictureShared(QImage& frame, QRgb background, const QImage& from, QPoint offset);

// ShareRows: `paint` run on the logical rows of `frame` (each share on whole device rows),
// the shares at once on this thread and kept ones. `paint` gets the frame's pixels,
// detached before any other thread sees them.
void ShareRows(QImage& frame, const std::function<void(uchar*, const QRect&)>& paint);

// FrameShared: whether more than one thread would paint a frame shaped as `picture`
// (CurrentPaintTuning says how many may);
// with one alone, painting straight onto the window saves filling the frame first.
bool FrameShared(const QImage& picture);
// The same for a picture of `pixels` device pixels at `ratio`.
bool FrameShared(QSize pixels, double ratio);
