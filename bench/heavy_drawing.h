// The benchmarks' heavy drawing: 200 finished strokes of 20 points in group 9, guide on.
#pragma once

#include <random>

#include "core/document/document.h"
#include "core/document/pen_input.h"

namespace bench {

constexpr int StrokeCount = 200;
constexpr int PointsPerStroke = 20;

// A deterministic scribble: random walks of 20 points over about 16 by 12 cm, every
// colour, both curve kinds and all four widths, added to `document` through the pen.
inline void AddHeavyDrawing(Document& document) {
    document.groupIndex = WallpaperP6m;
    document.showGuide = 1;
    NoteChange(document);
    std::mt19937 random(20240611u);  // mt19937's sequence is fixed by the standard
    const auto uniform = [&](double low, double high) {
        return low + (high - low) * (static_cast<double>(random()) / 4294967296.0);
    };
    for (int s = 0; s < StrokeCount; ++s) {
        SetColour(document, s % 6);
        SetCurveKind(document, s % 2 == 0 ? CurveKind::Polyline : CurveKind::SmoothCurve);
        SetWidth(document, 10 + (s / 2) % 4);
        PointPair p = {uniform(-1.6, 1.6), uniform(-1.2, 1.2)};
        for (int i = 0; i + 1 < PointsPerStroke; ++i) {
            ApplyPenEvent(p, document, PenVertex);
            p.x += uniform(-0.12, 0.12);
            p.y += uniform(-0.12, 0.12);
        }
        ApplyPenEvent(p, document, PenEndStroke);
    }
}

}  // namespace bench
