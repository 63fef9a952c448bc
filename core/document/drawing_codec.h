// The drawing file: a document's settings, matrices, strokes and points as bytes, and
// back. Little-endian, no padding; both programs write and read the very same bytes.
// No Qt: the file commands hand bytes in and out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/document/document.h"

// "Vesk 5.0", no terminator.
constexpr std::size_t DrawingMagicSize = 8;
extern const uint8_t DrawingMagic[DrawingMagicSize];

constexpr std::size_t DrawingHeaderSize = 88;  // magic, eight settings, both matrices
constexpr std::size_t StrokeRecordSize = 12;   // colour, curve kind, width
constexpr std::size_t PointRecordSize = 18;    // x, y, marker

// What follows a point record.
enum PointMarker : uint16_t {
    MarkerEnd = 512,         // the last point of the last stroke: the drawing ends
    MarkerNextPoint = 513,   // another point of the same stroke
    MarkerNextStroke = 516,  // the stroke ends; the next stroke record follows
};

// Limits on what a file may carry. The symmetry engine divides by the tile periods and
// tiles the whole view with them, and adds tile offsets in 32-bit logical units:
// - every horizontal period is b00 and the shortest row step of any lattice is half of
//   b11, so b00 and b11 / 2 must reach the minimum period; 10 mm keeps a full-screen
//   render to a few thousand copies per stroke;
// - b01 is 0 (rows are horizontal), b00 and b11 are positive (periods), and no entry
//   exceeds 1 m per drawing unit, so row shifts stay within 32 bits;
// - every point lies within 100 m of the centre once mapped, mirrors and glides included.
constexpr int32_t MinimumTilePeriod = 100;         // logical units (0.1 mm)
constexpr int32_t MaximumBasisEntry = 10000;       // logical units per drawing unit
constexpr double MaximumLogicalReach = 1000000.0;  // logical units
// How far a stored inverse may stray from the true inverse of the basis, relative to
// the inverse's largest entry.
constexpr double InverseBasisTolerance = 1e-9;

// IsUsableBasis: whether the reader takes `basis` with `inverse` as its stored inverse:
// the periods above, m01 0, and an inverse that really undoes the basis.
bool IsUsableBasis(const int32_t basis[4], const double inverse[4]);

// IsUsablePoint: whether the reader takes a point at (x, y) in drawing space with
// `basis`: none of its copies, mirrored, glided or turned, can leave the reach above.
bool IsUsablePoint(double x, double y, const int32_t basis[4]);

// A drawing read from bytes and not yet shown: its settings and a complete stroke list
// whose records are counted in MemoryBalance.
struct DecodedDrawing {
    DrawingSettings settings;
    Stroke* strokes;  // owned until applied or discarded
};

enum class DecodeResult {
    Decoded,     // `out` holds a complete, valid drawing
    NotDrawing,  // wrong magic, too short, or a value the program cannot show
};

// EncodeDrawing: the file bytes of `document`, every stroke and point included.
std::vector<uint8_t> EncodeDrawing(const Document& document);

// The same bytes a slice at a time, so that a large drawing never holds its caller for
// long. The drawing must not change between slices: the caller keeps the revision it
// began at and starts again when it moved.
struct DrawingEncoder {
    const Stroke* stroke;      // the stroke being written; null once all are
    const StrokePoint* point;  // its next point; null before its record is written
    std::vector<uint8_t> bytes;
};

// BeginEncoding: writes the header of `document`; `expectedSize` (0 when unknown)
// spares the growing buffer its copies.
void BeginEncoding(DrawingEncoder& encoder, const Document& document, std::size_t expectedSize);

// ContinueEncoding: writes up to `pointBudget` more points; true once the whole drawing
// is in `bytes`.
bool ContinueEncoding(DrawingEncoder& encoder, std::size_t pointBudget);

// DecodeDrawing: reads and checks the whole drawing in `data`; bytes after the end
// marker are ignored. On success `out` owns a new stroke list (made in `current`'s
// style, then restyled from the file); on refusal `out` holds nothing and the balance
// is as before. `current` itself is never changed.
DecodeResult DecodeDrawing(const uint8_t* data, std::size_t size, const Document& current,
                           DecodedDrawing& out);

// ApplyDecodedDrawing: frees the document's strokes and takes over the decoded settings,
// matrices and strokes; `decoded` is left empty.
void ApplyDecodedDrawing(Document& document, DecodedDrawing&& decoded);

// DiscardDecodedDrawing: frees a decoded stroke list that will not be shown.
void DiscardDecodedDrawing(DecodedDrawing& decoded);
