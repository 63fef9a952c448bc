// The drawing widget's picture, kept between paints. The base (background, guide and
// every finished stroke) is redrawn only when something it shows has changed; a paint
// then copies it and draws the stroke under way over it, which is the very picture a
// whole pass draws.
//
// A paint that follows a move of the pen goes further: a second picture keeps the
// fixed part of every copy of the stroke under way too, and only the tails that follow
// the pen are drawn over it. Fixed part and tail meet where the whole stroke has a
// join, which the painter flattens a little differently: such a frame may differ from
// the whole pass in pixels within 2 px of those junctions (at most two per copy), and
// only while all copies share one colour (otherwise their order would show). Every
// other paint (a click, a resize, an exposure, the pen at rest) is exact.
#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

#include "core/document/document.h"
#include "core/document/geometry.h"

class QPainter;
class QWidget;

// PaintSceneBase: the base of the scene (what RenderSceneBase draws) into `image`, at
// its pixel ratio. With two threads on, the top and bottom rows are painted at once,
// each by its own painter and in its own pass over the same document; the pixels are
// those of one painter.
void PaintSceneBase(QImage& image, const DeviceRect& target, const Document& document, double dpiX,
                    double dpiY);

// Two threads for the base are on unless switched off; the benchmark switches them off
// to measure one thread in the same run.
void SetTwoThreadBase(bool on);
bool TwoThreadBase();

class ScenePicture {
  public:
    // Paints the whole scene of `document` with `painter`, active on `widget`.
    void Paint(QPainter& painter, const QWidget& widget, const Document& document);

    // Forgets the kept picture: the next paint draws everything.
    void Drop() {
        base = QImage();
        fixed = QImage();
    }

    // Whether the last Paint had to redraw the base.
    bool BaseWasRedrawn() const { return baseRedrawn; }

    // The next paint follows a move of the pen and may draw only the tails.
    void PenMoved() { followsPen = true; }

    // Whether the last Paint drew only the tails of the stroke under way.
    bool TailsWereDrawnAlone() const { return tailsAlone; }

  private:
    QImage base;
    // Everything the base was drawn from: the document's part (see SceneBaseKey) and
    // the target's size, resolution and pixel ratio. Compared whole at every paint, so
    // no change can be missed, whichever command made it.
    std::vector<uint64_t> baseKey;
    std::vector<uint64_t> keyNow;
    bool baseRedrawn = false;

    // The base with the fixed part of the stroke under way, keyed by the base's key,
    // that stroke's style and every point of it but the tracking point.
    QImage fixed;
    std::vector<uint64_t> fixedKey;
    std::vector<uint64_t> fixedKeyNow;
    bool fixedInOneColour = false;
    bool followsPen = false;
    bool tailsAlone = false;

    bool PaintTails(QPainter& painter, const DeviceRect& target, const Document& document,
                    double dpiX, double dpiY);
};
