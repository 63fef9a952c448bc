// Whether a pen can still change anything: once every pixel the painter may reach holds
// the pen's colour, more opaque drawing in that colour leaves the target exactly as it
// is. A tiny drawing whose strokes cross the view thousands of times covers it long
// before its last copy; the rest may then be left out without changing a pixel.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QtGlobal>

class PenCoverage {
  public:
    // Watches `painter`'s target when its pixels can be read back (a 32-bit image drawn
    // on opaquely); else Covered stays false. Call again when the painter's clip changes.
    void Attach(const QPainter& painter);

    // A pen of `colour` was selected: pixels are read from the first one again, as
    // anything may have been drawn since. No colour (an invalid one) watches nothing.
    void Start(const QColor& colour);

    // One draw with the pen was made: reads on, at most a fixed number of pixels for
    // each draw, so the reading never outweighs the drawing.
    void NoteDraw();

    // True once every pixel the painter may change holds the pen's colour.
    bool Covered() const { return covered; }

  private:
    const QImage* canvas = nullptr;  // null when the target cannot be read back
    QRect area;                      // device pixels the painter may change
    QRgb penPixel = 0;               // what a pixel holds once the pen painted it
    bool watching = false;
    bool covered = false;
    qsizetype checked = 0;  // the first this many pixels of `area`, row by row, hold penPixel
    qsizetype budget = 0;   // pixels that may still be read
};
