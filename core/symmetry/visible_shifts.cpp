#include "core/symmetry/visible_shifts.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Rounding of the clipped extents is widened by this much, so a shift at the very edge
// is kept rather than lost to a last bit of the division.
constexpr double ExtentSlack = 1.0;

int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
int64_t CeilDiv(int64_t a, int64_t b) {
    return -FloorDiv(-a, b);
}

// The view widened by the pad, in 64 bits so no sum can overflow.
struct Area {
    int64_t left;
    int64_t top;
    int64_t right;
    int64_t bottom;
};

// A piece: a segment or a cubic piece, by the points whose convex hull holds it.
struct Piece {
    const LogicalPoint* points;
    int32_t count;  // 2 or 4
    int64_t minX;
    int64_t maxX;
    int64_t minY;
    int64_t maxY;
};

Piece MakePiece(const LogicalPoint* points, int32_t count) {
    Piece piece{points, count, points[0].x, points[0].x, points[0].y, points[0].y};
    for (int32_t k = 1; k < count; ++k) {
        piece.minX = std::min<int64_t>(piece.minX, points[k].x);
        piece.maxX = std::max<int64_t>(piece.maxX, points[k].x);
        piece.minY = std::min<int64_t>(piece.minY, points[k].y);
        piece.maxY = std::max<int64_t>(piece.maxY, points[k].y);
    }
    return piece;
}

// The horizontal extent of the piece's hull between the heights low and high, whole
// units outward. Every edge of the hull joins two of its points and every such join
// lies inside it, so the joins of all pairs, clipped to the band, span exactly the
// hull's part in the band.
std::pair<int64_t, int64_t> ExtentInBand(const Piece& piece, int64_t low, int64_t high) {
    if (piece.minY >= low && piece.maxY <= high) return {piece.minX, piece.maxX};
    double from = INFINITY;
    double to = -INFINITY;
    const auto take = [&](double x) {
        from = std::min(from, x);
        to = std::max(to, x);
    };
    for (int32_t a = 0; a < piece.count; ++a) {
        const LogicalPoint p = piece.points[a];
        if (p.y >= low && p.y <= high) take(p.x);
        for (int32_t b = a + 1; b < piece.count; ++b) {
            const LogicalPoint q = piece.points[b];
            if (p.y == q.y) continue;
            for (const int64_t edge : {low, high}) {
                if (edge < std::min(p.y, q.y) || edge > std::max(p.y, q.y)) continue;
                const double t = static_cast<double>(edge - p.y) / static_cast<double>(q.y - p.y);
                take(p.x + t * static_cast<double>(q.x - p.x));
            }
        }
    }
    return {static_cast<int64_t>(std::floor(from - ExtentSlack)),
            static_cast<int64_t>(std::ceil(to + ExtentSlack))};
}

int32_t ToIndex(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// The spans of one piece: per row it can reach, the columns whose shift puts it in the area.
void AddPieceSpans(const Piece& piece, int32_t index, const LatticeSteps& steps, const Area& area,
                   std::vector<PieceSpan>& spans) {
    int64_t firstRow = 0;
    int64_t lastRow = 0;
    if (steps.step2y > 0) {
        firstRow = CeilDiv(area.bottom - piece.maxY, steps.step2y);
        lastRow = FloorDiv(area.top - piece.minY, steps.step2y);
    } else if (piece.maxY < area.bottom || piece.minY > area.top) {
        return;  // a frieze has only its one row
    }
    for (int64_t row = firstRow; row <= lastRow; ++row) {
        const int64_t dy = row * steps.step2y;
        const auto [from, to] = ExtentInBand(piece, area.bottom - dy, area.top - dy);
        const int64_t dx = row * steps.step2x;
        const int64_t first = CeilDiv(area.left - to - dx, steps.step1);
        const int64_t last = FloorDiv(area.right - from - dx, steps.step1);
        if (first <= last) spans.push_back({ToIndex(row), ToIndex(first), ToIndex(last), index});
    }
}

// Sorted by row then column, overlapping or touching spans of a row joined.
void JoinSpans(std::vector<ShiftSpan>& spans) {
    std::sort(spans.begin(), spans.end(), [](const ShiftSpan& a, const ShiftSpan& b) {
        return a.row != b.row ? a.row < b.row : a.first < b.first;
    });
    size_t kept = 0;
    for (const ShiftSpan& span : spans) {
        if (kept > 0 && spans[kept - 1].row == span.row &&
            static_cast<int64_t>(span.first) <= static_cast<int64_t>(spans[kept - 1].last) + 1) {
            spans[kept - 1].last = std::max(spans[kept - 1].last, span.last);
        } else {
            spans[kept++] = span;
        }
    }
    spans.resize(kept);
}

}  // namespace

int32_t PieceCount(int32_t count, bool curves) {
    return curves ? std::max(0, (count - 1) / 3) : std::max(0, count - 1);
}

void VisiblePieceSpans(const LogicalPoint* points, int32_t count, bool curves,
                       const LatticeSteps& steps, const LogicalRect& view, int32_t pad,
                       std::vector<PieceSpan>& spans) {
    spans.clear();
    const Area area = {static_cast<int64_t>(view.left) - pad, static_cast<int64_t>(view.top) + pad,
                       static_cast<int64_t>(view.right) + pad,
                       static_cast<int64_t>(view.bottom) - pad};
    const int32_t stride = curves ? 3 : 1;
    const int32_t pieceSize = curves ? 4 : 2;
    const int32_t pieces = PieceCount(count, curves);
    for (int32_t piece = 0; piece < pieces; ++piece) {
        AddPieceSpans(MakePiece(points + piece * stride, pieceSize), piece, steps, area, spans);
    }
}

void VisibleShiftSpans(const LogicalPoint* points, int32_t count, bool curves,
                       const LatticeSteps& steps, const LogicalRect& view, int32_t pad,
                       std::vector<ShiftSpan>& spans) {
    std::vector<PieceSpan> pieceSpans;
    VisiblePieceSpans(points, count, curves, steps, view, pad, pieceSpans);
    spans.clear();
    for (const PieceSpan& span : pieceSpans)
        spans.push_back({span.row, span.first, span.last});
    JoinSpans(spans);
}
