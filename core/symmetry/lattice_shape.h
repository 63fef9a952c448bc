// Shaping a drawing's lattice: the handles at the ends of its period vectors (a frieze's
// period, a rosette's rim) and the lengths the lattice dialog shows, each turned into a
// new basis. The strokes stay where they are in drawing space, so the whole pattern
// follows the basis. Every basis made here keeps the group's lattice type, keeps the
// first period vector horizontal (m01 0, as the tiling requires), and stays within what
// the reader, the tiling and the repeat tile take, for every point the drawing holds and
// for every point a window can show.
#pragma once

#include <cstdint>

#include "core/document/document.h"
#include "core/document/geometry.h"

// What a basis may do without changing the group.
enum class LatticeType : int32_t {
    Oblique,             // p1, p2: the first length, and the second vector anywhere above
    Rectangular,         // pm, pg, pmm, pmg, pgg: a width and a height
    CentredRectangular,  // cm, cmm: the rhombus's two diagonals, across and up
    Square,              // p4, p4m, p4g: one length
    Hexagonal,           // p3, p3m1, p31m, p6, p6m: one length
    Frieze,              // the period; the pattern keeps its proportions
    Rosette,             // one size, taken at the rim of the motif
};

// LatticeTypeOf: the type of the group at `groupIndex` (a group, 2..37).
LatticeType LatticeTypeOf(int32_t groupIndex);

// The handles a lattice is shaped by: the ends of the period vectors (a frieze has the
// first only), or one at the rim of a rosette's motif, on the x axis.
enum class LatticeHandle : int32_t { First, Second, Rim };
struct HandleSpot {
    LatticeHandle handle;
    LogicalPoint position;  // logical units, from the drawing's centre
};
constexpr int32_t MaximumHandles = 2;

// What shaping needs of a drawing, taken once when a drag or the dialog begins.
struct LatticeShaping {
    int32_t groupIndex;
    Basis start;        // the basis before this change: what a refused change keeps
    double pointReach;  // the largest |x| + |y| of any point the drawing keeps
    double rimRadius;   // a rosette's handle: the motif's radius in drawing units
};

// BeginShaping: the drawing's group, basis and reach; every point it keeps counts,
// those a clear set aside for Undo included.
LatticeShaping BeginShaping(const Document& document);

// RimRadiusOf: how far from the centre the motif reaches, in drawing units: its farthest
// placed point (the tracking point, which follows the pointer, not counted), or one
// drawing unit when nothing is drawn yet. Never less than MinimumRimRadius.
constexpr double MinimumRimRadius = 0.1;
double RimRadiusOf(const Document& document);

// HandlesOf: the handles of the group's lattice at `basis`; returns how many there are.
int32_t HandlesOf(int32_t groupIndex, const Basis& basis, double rimRadius,
                  HandleSpot spots[MaximumHandles]);

// DraggedBasis: the basis with `handle` moved to `pointer` (logical units). Each type
// takes from the pointer what it may change: the first handle sets the first length (an
// oblique lattice keeps its slant as a fraction of it); the second sets the height, both
// diagonals of a centred cell at once, the one length of a square or hexagonal lattice,
// or the whole second vector of an oblique one; the rim sets a rosette's size by the
// pointer's distance from the centre. Outside the bounds it stops at the nearest basis
// within them.
Basis DraggedBasis(const LatticeShaping& shaping, LatticeHandle handle, LogicalPoint pointer);

// The lengths the dialog shows for each type, in logical units.
enum class LatticeField : int32_t {
    Period,        // frieze
    FirstLength,   // oblique: the first vector
    SecondAcross,  // oblique: the second vector, across and up
    SecondUp,
    Width,  // rectangular
    Height,
    AcrossDiagonal,  // centred rectangular: the rhombus's diagonals
    UpDiagonal,
    Side,         // square and hexagonal
    MotifRadius,  // rosette: the rim of the motif
};
constexpr int32_t MaximumLatticeFields = 3;
struct LatticeFields {
    int32_t count;
    LatticeField field[MaximumLatticeFields];
    double value[MaximumLatticeFields];  // logical units
};

// FieldsOf: the fields of the group's type, with their values at `basis`.
LatticeFields FieldsOf(const LatticeShaping& shaping, const Basis& basis);

// BasisFromFields: the basis the fields ask for, brought within the bounds as a drag is.
Basis BasisFromFields(const LatticeShaping& shaping, const LatticeFields& fields);

// ResetBasis: the standard lattice, or the nearest basis to it within the bounds.
Basis ResetBasis(const LatticeShaping& shaping);

// ViewableReachOf: how far from the centre a window may show with `basis`, in logical
// units either way and at most ViewReach, so that every point the pen can place there
// is one a file can hold. Every basis made here reaches ViewReach.
int32_t ViewableReachOf(const Basis& basis);

// IsShapedBasis: whether `basis` is of the group's type and within every bound.
bool IsShapedBasis(const LatticeShaping& shaping, const Basis& basis);
