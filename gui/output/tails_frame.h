// The frame that follows the pen, painted on more than one thread. Its cost is the tails'
// fill, at every copy that reaches the view; each thread paints some rows of the frame:
// it copies them from the picture of the fixed parts and draws the tails that can reach
// them. A clip on whole device rows gives the pixels one painter would, so the frame is
// that of one pass.
#pragma once

#include <QImage>

#include "core/document/document.h"
#include "core/document/geometry.h"

// PaintTailsFrame: `frame` becomes `fixed` (its size, format and pixel ratio) with the tails
// of `stroke` (the stroke under way in `document`, or one just ended with the same points)
// drawn over it for `target` at `dpiX` x `dpiY`, as RenderSceneStrokePart's Tail draws them.
// `fixed` must be the picture of the fixed parts for the same points. `document` and
// `stroke` are only read, and only until this returns.
void PaintTailsFrame(QImage& frame, const QImage& fixed, const DeviceRect& target,
                     const Document& document, const Stroke& stroke, double dpiX, double dpiY);

// TailsFrameShared: whether more than one thread would paint a frame over `fixed`; with
// one alone, painting straight onto the window saves filling the frame first.
bool TailsFrameShared(const QImage& fixed);

// Threads that may share a frame at most (the window's own among them), for the benchmark,
// which compares one thread with more in one run; 0 puts back the default (one per core).
void SetTailsFrameThreads(int threads);
