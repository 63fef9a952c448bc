// Helpers of the painting tests: random strokes to paint and the pixels two pictures
// differ in. Qt's image classes only, so the ThreadSanitizer target can use them too.
#pragma once

#include <QImage>
#include <random>

#include "core/document/pen_input.h"

// The pixels in which `a` and `b` differ; -1 when their sizes differ.
inline int DifferentPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

// A random walk of `points` drawing-space points near the centre from `random` (seeded
// by the test): clicks at all but the last, which ends the stroke or only tracks.
inline void Scribble(Document& document, std::mt19937& random, int points, bool finish) {
    const auto uniform = [&](double low, double high) {
        return low + (high - low) * (static_cast<double>(random()) / 4294967296.0);
    };
    PointPair p = {uniform(-0.5, 0.5), uniform(-0.4, 0.4)};
    for (int i = 0; i + 1 < points; ++i) {
        ApplyPenEvent(p, document, PenVertex);
        p.x += uniform(-0.15, 0.15);
        p.y += uniform(-0.15, 0.15);
    }
    ApplyPenEvent(p, document, finish ? PenEndStroke : PenMove);
}
