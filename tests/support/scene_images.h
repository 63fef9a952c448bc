// Helpers of the painting tests: random strokes to paint and the pixels two pictures
// differ in. Qt's image classes only, so the ThreadSanitizer target can use them too.
#pragma once

#include <QImage>
#include <algorithm>
#include <cstdlib>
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

// The largest difference of one colour channel between `a` and `b` (same size), 0..255.
inline int MaximumChannelDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)})
                largest = std::max(largest, std::abs(d));
        }
    }
    return largest;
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
