#include "gui/platform/outline_flattening.h"

#include <QPointF>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A quarter of a device dot: the raster engine's flatness for curves.
constexpr double DotsOfFlatness = 0.25;
// The engine halves a curve at most this many times over.
constexpr int DeepestHalving = 9;

struct Cubic {
    double x1, y1, x2, y2, x3, y3, x4, y4;
};

double Midway(double a, double b) {
    return (a + b) * .5;
}

// The two halves of `c` by de Casteljau at t = 1/2, in the engine's order of operations,
// so that every point comes out to the last bit as its own.
std::pair<Cubic, Cubic> Halves(const Cubic& c) {
    const double x12 = Midway(c.x1, c.x2), y12 = Midway(c.y1, c.y2);
    const double x23 = Midway(c.x2, c.x3), y23 = Midway(c.y2, c.y3);
    const double x34 = Midway(c.x3, c.x4), y34 = Midway(c.y3, c.y4);
    const double x123 = Midway(x12, x23), y123 = Midway(y12, y23);
    const double x234 = Midway(x23, x34), y234 = Midway(y23, y34);
    const double xm = Midway(x123, x234), ym = Midway(y123, y234);
    return {{c.x1, c.y1, x12, y12, x123, y123, xm, ym}, {xm, ym, x234, y234, x34, y34, c.x4, c.y4}};
}

// Whether `c` is flat enough to stand as its chord: the engine's measure of how far the
// control points stray, against the chord's taxicab length (1 at least).
bool FlatEnough(const Cubic& c, double tolerance) {
    const double dy = c.y4 - c.y1;
    const double dx = c.x4 - c.x1;
    double length = std::abs(dx) + std::abs(dy);
    double stray = 0.0;
    if (length > 1.) {
        stray = std::abs(dx * (c.y1 - c.y2) - dy * (c.x1 - c.x2)) +
                std::abs(dx * (c.y1 - c.y3) - dy * (c.x1 - c.x3));
    } else {
        stray = std::abs(c.x1 - c.x2) + std::abs(c.y1 - c.y2) + std::abs(c.x1 - c.x3) +
                std::abs(c.y1 - c.y3);
        length = 1.;
    }
    return stray < tolerance * length;
}

// Appends the end of every flat piece of `curve`, first half first.
void AddFlattened(QPolygonF& points, const Cubic& curve, double tolerance) {
    Cubic pending[DeepestHalving + 1];
    int levelsLeft[DeepestHalving + 1];
    pending[0] = curve;
    levelsLeft[0] = DeepestHalving;
    int top = 0;
    while (top >= 0) {
        const Cubic& piece = pending[top];
        if (levelsLeft[top] == 0 || FlatEnough(piece, tolerance)) {
            points.append(QPointF(piece.x4, piece.y4));
            --top;
            continue;
        }
        auto [first, second] = Halves(piece);
        pending[top] = second;
        pending[top + 1] = first;
        levelsLeft[top + 1] = --levelsLeft[top];
        ++top;
    }
}

}  // namespace

std::optional<double> EngineCurveTolerance(const QTransform& device) {
    const QTransform::TransformationType type = device.type();
    if (type > QTransform::TxScale) return std::nullopt;
    const double scale = type <= QTransform::TxTranslate
                             ? 1.0
                             : std::max(std::abs(device.m11()), std::abs(device.m22()));
    return scale == 0.0 ? DotsOfFlatness : DotsOfFlatness / scale;
}

namespace {

// Hands each subpath of `outline`, its points mapped by `map` and its curves flattened at
// `tolerance` (in mapped units), to `finished` as a polygon.
template <typename Finished>
void WalkFlatSubpaths(const QPainterPath& outline, const QTransform& map, double tolerance,
                      QPolygonF& subpath, Finished&& finished) {
    subpath.clear();
    const auto endSubpath = [&] {
        if (!subpath.isEmpty()) finished(subpath);
        subpath.clear();
    };
    const int count = outline.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPointF point = map.map(QPointF(outline.elementAt(i)));
        const QPainterPath::Element& element = outline.elementAt(i);
        if (element.isMoveTo()) {
            endSubpath();
            subpath.append(point);
        } else if (element.isLineTo() || subpath.isEmpty() || i + 2 >= count) {
            subpath.append(point);
        } else {
            const QPointF start = subpath.constLast();
            const QPointF second = map.map(QPointF(outline.elementAt(i + 1)));
            const QPointF end = map.map(QPointF(outline.elementAt(i + 2)));
            AddFlattened(subpath,
                         {start.x(), start.y(), point.x(), point.y(), second.x(), second.y(),
                          end.x(), end.y()},
                         tolerance);
            i += 2;
        }
    }
    endSubpath();
}

}  // namespace

QPainterPath FlattenedOutline(const QPainterPath& outline, double tolerance) {
    QPainterPath flat;
    flat.setFillRule(outline.fillRule());
    QPolygonF subpath;
    // Whole subpaths are added as polygons: lineTo would drop a point equal to the last.
    WalkFlatSubpaths(outline, QTransform(), tolerance, subpath,
                     [&flat](const QPolygonF& polygon) { flat.addPolygon(polygon); });
    return flat;
}

void ForEachFlatSubpath(const QPainterPath& outline, const QTransform& map, QPolygonF& scratch,
                        const std::function<void(const QPolygonF&)>& subpath) {
    WalkFlatSubpaths(outline, map, DotsOfFlatness, scratch, subpath);
}
