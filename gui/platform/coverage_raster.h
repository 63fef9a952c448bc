// The antialiased coverage of a filled outline, made on the calling thread alone. (Qt's
// raster engine hands a large fill to threads of its own pool and waits for them; the
// threads that paint a picture must not fan out into a pool they do not own.)
//
// Each device pixel gets the exact area of it that the outline covers, by nonzero winding:
// where parts of the outline overlap within a pixel their areas add up, to a full pixel at
// most, as in Qt's engine. Curves become the lines Qt's engine makes of them. Points are
// fixed-point (1/256 of a dot) and every sum an integer, so the coverage of a pixel is the
// same whichever rectangle of the outline is asked for and in whatever order its edges
// come, and an outline moved by whole dots has the same coverage, moved.
//
// The work is sparse: cells only where an edge crosses a pixel, runs of full pixels
// between them, so a thin line across a large rectangle costs its length, not the area.
#pragma once

#include <QPainterPath>
#include <QRect>
#include <QTransform>
#include <cstdint>
#include <vector>

// A run of covered pixels on one row: `length` pixels from device column `x`, whose
// coverage (1..255) starts at index `coverage` of the coverage bytes.
struct CoverageRun {
    int32_t x;
    int32_t length;
    int32_t coverage;
};

// The coverage of one outline within a rectangle: for each row of `area`, from the top,
// its runs from rowStarts[row] to rowStarts[row + 1], left to right.
struct CoverageRuns {
    QRect area;
    std::vector<CoverageRun> runs;
    std::vector<int32_t> rowStarts;  // area.height() + 1 entries
    std::vector<uint8_t> coverage;

    void Clear(const QRect& newArea);
};

// One edge of an outline in device dots, 1/256 of a dot a unit.
struct FixedEdge {
    int64_t x0, y0, x1, y1;
};

// FlattenToEdges: the edges Fill rasterises for `outline` under `device`, into `edges`;
// an outline filled at many parts (strip by strip) is flattened once.
void FlattenToEdges(const QPainterPath& outline, const QTransform& device,
                    std::vector<FixedEdge>& edges);

class CoverageRaster {
  public:
    // The coverage of the fill of `outline` under `device` (at most a scale and a move)
    // within `within` (device pixels) into `into`, which is cleared first.
    void Fill(const QPainterPath& outline, const QTransform& device, const QRect& within,
              CoverageRuns& into);
    // The same from its edges (FlattenToEdges).
    void Fill(const std::vector<FixedEdge>& edges, const QRect& within, CoverageRuns& into);

  private:
    // What the pieces of edges within one pixel add: `here` to the pixel itself, `all` to
    // every pixel right of it (and `here` of it to this one).
    struct Cell {
        int32_t row;  // from the top of the area
        int32_t x;    // device column
        int32_t here;
        int32_t all;
    };

    void AddEdge(int64_t x0, int64_t y0, int64_t x1, int64_t y1);
    void AddRowPiece(int32_t row, int64_t xa, int64_t ya, int64_t xb, int64_t yb, int sign);
    void AddCell(int32_t row, int64_t column, int64_t cover, int64_t inside);
    void Sweep(CoverageRuns& into);

    QRect area;
    std::vector<FixedEdge> flatEdges;
    std::vector<Cell> cells;
    std::vector<Cell> sorted;       // cells by row, reused
    std::vector<int32_t> rowCells;  // the first sorted cell of each row, and the end
    std::vector<int32_t> fillAt;
};
