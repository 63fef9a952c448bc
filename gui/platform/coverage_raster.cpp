#include "gui/platform/coverage_raster.h"

#include <QPointF>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <utility>

#include "gui/platform/outline_flattening.h"

namespace {

// Fixed point: a dot is One units each way. A cell's delta is in units of 1/One of a row
// times 1/(2 One) of a column, so a pixel wholly inside is FullPixel.
constexpr int64_t One = 256;
constexpr int64_t FullPixel = 2 * One * One;
constexpr int64_t OpaqueCoverage = 255;
// Spans below this multiply within 64 bits.
constexpr int64_t NarrowSpan = int64_t{1} << 31;

__extension__ using Wide = __int128;

// Division rounded toward minus infinity, for any sign of `a` (b > 0).
int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

Wide FloorDiv(Wide a, Wide b) {
    const Wide q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

int64_t ToFixed(double dots) {
    return std::llround(dots * static_cast<double>(One));
}

// The whole dots of a move (none when it is too far for them to be exact): they are
// added after flattening, exactly, so that an outline moved by whole dots has the very
// same fixed-point points, moved. The fraction left is the same for every such move.
double WholeDots(double value) {
    return std::abs(value) < 1e12 ? std::floor(value) : 0.0;
}

}  // namespace

void CoverageRuns::Clear(const QRect& newArea) {
    area = newArea;
    runs.clear();
    rowStarts.clear();
    coverage.clear();
}

void FlattenToEdges(const QPainterPath& outline, const QTransform& device,
                    std::vector<FixedEdge>& edges) {
    edges.clear();
    const double wholeX = WholeDots(device.dx());
    const double wholeY = WholeDots(device.dy());
    const QTransform flattenBy(device.m11(), device.m12(), device.m21(), device.m22(),
                               device.dx() - wholeX, device.dy() - wholeY);
    const int64_t moveX = static_cast<int64_t>(wholeX) * One;
    const int64_t moveY = static_cast<int64_t>(wholeY) * One;
    QPolygonF scratch;
    ForEachFlatSubpath(outline, flattenBy, scratch, [&](const QPolygonF& polygon) {
        // Every subpath is filled as closed.
        QPointF from = polygon.constLast();
        int64_t x0 = ToFixed(from.x()) + moveX;
        int64_t y0 = ToFixed(from.y()) + moveY;
        for (const QPointF& to : polygon) {
            const int64_t x1 = ToFixed(to.x()) + moveX;
            const int64_t y1 = ToFixed(to.y()) + moveY;
            if (y0 != y1) edges.push_back({x0, y0, x1, y1});  // a level edge covers nothing
            x0 = x1;
            y0 = y1;
        }
    });
}

void CoverageRaster::Fill(const QPainterPath& outline, const QTransform& device,
                          const QRect& within, CoverageRuns& into) {
    FlattenToEdges(outline, device, flatEdges);
    Fill(flatEdges, within, into);
}

void CoverageRaster::Fill(const std::vector<FixedEdge>& edges, const QRect& within,
                          CoverageRuns& into) {
    into.Clear(within);
    area = within;
    cells.clear();
    if (within.isEmpty()) {
        into.rowStarts.push_back(0);
        return;
    }
    for (const FixedEdge& edge : edges)
        AddEdge(edge.x0, edge.y0, edge.x1, edge.y1);
    Sweep(into);
}

void CoverageRaster::AddEdge(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    if (y0 == y1) return;  // a level edge covers nothing
    int sign = 1;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        sign = -1;
    }
    const int64_t top = std::max(y0, static_cast<int64_t>(area.top()) * One);
    const int64_t bottom = std::min(y1, (static_cast<int64_t>(area.bottom()) + 1) * One);
    if (top >= bottom) return;
    // x where the edge meets height y, from its two ends alone, so that every row of it
    // is the same whichever rows are asked for.
    // The product fits 64 bits for any edge shorter than 2^31 units (8 million dots) each
    // way: then no 128-bit division, the same quotient.
    const bool narrow = std::abs(x1 - x0) < NarrowSpan && y1 - y0 < NarrowSpan;
    const auto xAt = [&](int64_t y) {
        if (y == y1) return x1;
        if (narrow) return x0 + FloorDiv((x1 - x0) * (y - y0), y1 - y0);
        return x0 + static_cast<int64_t>(FloorDiv(static_cast<Wide>(x1 - x0) * (y - y0),
                                                  static_cast<Wide>(y1 - y0)));
    };
    const int64_t firstRow = FloorDiv(top, One);
    const int64_t lastRow = FloorDiv(bottom - 1, One);
    int64_t ya = top;
    int64_t xa = xAt(ya);
    for (int64_t row = firstRow; row <= lastRow; ++row) {
        const int64_t yb = std::min(y1, (row + 1) * One);
        const int64_t xb = xAt(yb);
        AddRowPiece(static_cast<int32_t>(row - area.top()), xa, ya - row * One, xb, yb - row * One,
                    sign);
        ya = yb;
        xa = xb;
    }
}

void CoverageRaster::AddRowPiece(int32_t row, int64_t xa, int64_t ya, int64_t xb, int64_t yb,
                                 int sign) {
    // Walked left to right: a piece that runs leftward is the same piece backward.
    if (xb < xa) {
        std::swap(xa, xb);
        std::swap(ya, yb);
        sign = -sign;
    }
    const int64_t left = area.left();
    const int64_t right = area.right();
    const int64_t lastColumn = FloorDiv(xb, One);
    if (FloorDiv(xa, One) > right) return;  // it changes no pixel within the area
    // y where the piece crosses column edge x.
    const auto yAt = [&](int64_t x) {
        if (x >= xb) return yb;
        return ya + FloorDiv((yb - ya) * (x - xa), xb - xa);
    };
    int64_t column = FloorDiv(xa, One);
    int64_t x = xa;
    int64_t y = ya;
    // Columns left of the area add whole rows of cover to every pixel of it: the part of
    // the piece up to the area's left edge, or up to its end, all at once.
    if (column < left) {
        const int64_t jumpTo = std::min(lastColumn, left);
        if (jumpTo > column) {
            const int64_t xEdge = jumpTo * One;
            const int64_t yEdge = yAt(xEdge);
            AddCell(row, left - 1, (yEdge - y) * sign, 0);
            x = xEdge;
            y = yEdge;
            column = jumpTo;
        }
    }
    for (; column <= std::min(lastColumn, right); ++column) {
        const int64_t xEnd = column == lastColumn ? xb : (column + 1) * One;
        const int64_t yEnd = column == lastColumn ? yb : yAt(xEnd);
        const int64_t cover = (yEnd - y) * sign;
        const int64_t inside = (x - column * One) + (xEnd - column * One);  // 0..2 One
        AddCell(row, column, cover, inside);
        x = xEnd;
        y = yEnd;
    }
}

void CoverageRaster::AddCell(int32_t row, int64_t column, int64_t cover, int64_t inside) {
    // `cover` rows (in 1/One) cross the pixel, `inside` (0..2 One) of the way from its left
    // edge on average: the pixel gets cover (2 One - inside), every one right of it all of
    // cover 2 One. A pixel left of the area changes every pixel of the row from the left
    // edge on, wholly; one right of it changes none.
    if (cover == 0 || column > area.right()) return;
    const int64_t all = cover * 2 * One;
    int64_t here = all - cover * inside;
    int64_t x = column;
    if (column < area.left()) {
        x = area.left();
        here = all;
    }
    // Pieces of one edge, or of the next, often fall in the same pixel one after another.
    if (!cells.empty() && cells.back().row == row && cells.back().x == x) {
        cells.back().here += static_cast<int32_t>(here);
        cells.back().all += static_cast<int32_t>(all);
        return;
    }
    cells.push_back(
        {row, static_cast<int32_t>(x), static_cast<int32_t>(here), static_cast<int32_t>(all)});
}

void CoverageRaster::Sweep(CoverageRuns& into) {
    const int rows = area.height();
    // The cells grouped by row (a counting sort), then each row's in column order.
    rowCells.assign(static_cast<std::size_t>(rows) + 1, 0);
    for (const Cell& cell : cells)
        ++rowCells[static_cast<std::size_t>(cell.row) + 1];
    for (int row = 0; row < rows; ++row)
        rowCells[row + 1] += rowCells[row];
    sorted.resize(cells.size());
    fillAt.assign(rowCells.begin(), rowCells.end() - 1);
    for (const Cell& cell : cells)
        sorted[static_cast<std::size_t>(fillAt[cell.row]++)] = cell;
    into.rowStarts.reserve(static_cast<std::size_t>(rows) + 1);
    const int32_t end = area.right() + 1;
    for (int row = 0; row < rows; ++row) {
        into.rowStarts.push_back(static_cast<int32_t>(into.runs.size()));
        Cell* first = sorted.data() + rowCells[row];
        Cell* last = sorted.data() + rowCells[row + 1];
        // Each edge crossing the row added its cells left to right: a few sorted runs,
        // which insertion puts in order in about one pass each.
        for (Cell* cell = first + 1; cell < last; ++cell) {
            const Cell moving = *cell;
            Cell* to = cell;
            for (; to > first && (to - 1)->x > moving.x; --to)
                *to = *(to - 1);
            *to = moving;
        }
        int64_t sum = 0;  // what the cells left of a pixel give it
        const auto add = [&](int32_t from, int32_t to, int64_t value) {
            const int64_t covered = std::min(std::abs(value), FullPixel);
            const auto level =
                static_cast<uint8_t>((covered * OpaqueCoverage + FullPixel / 2) / FullPixel);
            if (level == 0 || from >= to) return;
            const bool joins = into.runs.size() > static_cast<std::size_t>(into.rowStarts.back()) &&
                               into.runs.back().x + into.runs.back().length == from;
            if (!joins) into.runs.push_back({from, 0, static_cast<int32_t>(into.coverage.size())});
            into.runs.back().length += to - from;
            into.coverage.insert(into.coverage.end(), static_cast<std::size_t>(to - from), level);
        };
        for (Cell* cell = first; cell != last;) {
            const int32_t at = cell->x;
            int64_t here = 0;
            int64_t all = 0;
            for (; cell != last && cell->x == at; ++cell) {
                here += cell->here;
                all += cell->all;
            }
            add(at, at + 1, sum + here);
            sum += all;
            add(at + 1, std::min(cell != last ? cell->x : end, end), sum);
        }
    }
    into.rowStarts.push_back(static_cast<int32_t>(into.runs.size()));
}
