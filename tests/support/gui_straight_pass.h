// The picture of a drawing widget as the straightforward pass paints it: no kept
// picture, no reused outline. What a widget shows at rest must be exactly this.
#pragma once

#include <QImage>

#include "core/document/document.h"

class DrawingWidget;

// StraightPass: `document` rendered into a picture of `widget`'s size, resolution and
// view with fast painting off, with what the widget paints over it (the lattice's
// handles).
QImage StraightPass(const DrawingWidget& widget, const Document& document);
