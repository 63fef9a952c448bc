// A copy of what a drawing's finished strokes show, for a pass that runs beside the
// window while the drawing itself goes on changing.
#pragma once

#include "core/document/document.h"

// CopyFinishedDrawing: a counted document with `document`'s settings and a copy of every
// stroke but the one under way, followed by a fresh stroke of one point, so that a pass
// over the copy draws exactly the base of `document` (what RenderSceneBase draws) as it
// is now. No window handles, no file name, no kept cleared strokes. Returns nullptr,
// with nothing left allocated, when the heap runs out. Free it with DestroyDocument.
Document* CopyFinishedDrawing(const Document& document);

// CopyFinishedFrom: CopyFinishedDrawing with only the finished strokes from `first` on,
// for a pass that draws them over a picture of those before it. `first` is one of
// `document`'s finished strokes.
Document* CopyFinishedFrom(const Document& document, const Stroke& first);

// CopyStrokeUnderWay: the same with the stroke under way, as it is now, in the place of
// the finished strokes, for a pass that draws it exactly over a picture of them.
Document* CopyStrokeUnderWay(const Document& document);

// CopyStroke: a counted copy of `stroke` (style and points, unlinked), or nullptr, with
// nothing left allocated, when the heap runs out. Free it with FreeStroke.
Stroke* CopyStroke(const Stroke& stroke);
