// The picture of a drawing widget as the straightforward pass paints it: no kept
// picture, no reused outline. What a widget shows at rest must be exactly this.
#pragma once

#include <QImage>

#include "core/document/document.h"

class QWidget;

// StraightPass: `document` rendered into a picture of `widget`'s size and resolution
// with fast painting off.
QImage StraightPass(const QWidget& widget, const Document& document);
