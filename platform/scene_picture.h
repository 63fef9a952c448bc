// The drawing widget's picture, kept between paints. The base (background, guide and
// every finished stroke) is redrawn only when something it shows has changed; a paint
// then copies it and draws the stroke under way over it, which is the very picture a
// whole pass draws.
#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

#include "document/document.h"

class QPainter;
class QWidget;

class ScenePicture {
  public:
    // Paints the whole scene of `document` with `painter`, active on `widget`.
    void Paint(QPainter& painter, const QWidget& widget, Document& document);

    // Forgets the kept picture: the next paint draws everything.
    void Drop() { base = QImage(); }

    // Whether the last Paint had to redraw the base.
    bool BaseWasRedrawn() const { return baseRedrawn; }

  private:
    QImage base;
    // Everything the base was drawn from: the document's part (see SceneBaseKey) and
    // the target's size, resolution and pixel ratio. Compared whole at every paint, so
    // no change can be missed, whichever command made it.
    std::vector<uint64_t> baseKey;
    std::vector<uint64_t> keyNow;
    bool baseRedrawn = false;
};
