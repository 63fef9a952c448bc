/*
 * Constant data only: each row describes one symmetry by the reflections and turns that make its
 * orbit of copies, the translations that repeat the orbit, and the geometry of its lattice guide.
 * Coordinates are in units of the first translation, with the rotation centre at the origin. The
 * guide columns are written out by hand and not derived from the mirror, glide, order and
 * translation columns, so a change to one side needs a matching change to the other. Each count
 * must equal the number of entries in the braces after it, four at most. A row left out would
 * still compile, leaving a zeroed record at the end and shifting the rows after the gap.
 */
#include "core/symmetry/symmetry_group.h"

namespace {
// Exact doubles of the few irrational coordinates.
constexpr double h = 0.8660254037844386;  // sqrt(3)/2
// Half of h, so (0.25, q) is the midpoint of the translation (0.5, h). A half turn about the
// origin followed by that translation leaves exactly this point fixed, which makes it a 2-fold
// centre of *632 and a corner of its mirror triangle.
constexpr double q = 0.4330127018922193;  // sqrt(3)/4
// Two thirds of h: 0.8660 * 2/3 = 0.5774. (0, t) is the centre of the lattice triangle (0, 0),
// (0.5, h), (-0.5, h), so a 3-fold centre. In 3*3 no mirror passes through it and it is listed as
// a rotation centre; in *632 mirrors meet there, so it appears only as a segment end.
constexpr double t = 0.5773502691896258;  // 1/sqrt(3)
// A third of h, the height of the centre of the triangle (0, 0), (1, 0), (0.5, h); -u belongs to
// the triangle below the axis. The points (0.5, u) and (0.5, -u) are rotation centres in 333 but
// corners of the mirror triangle in *333, which therefore lists no centres.
constexpr double u = 0.2886751345948129;  // t/2
// (r, r) is the unit ray at 45 degrees, since r*r + r*r = 1. Mirrors through a centre of order n
// lie 180/n degrees apart, so *4 needs x = 0 and this ray. For odd n the opposite halves of one
// mirror are not turned into each other, so *1, *3 and *5 list (0, 1) and (0, -1) instead.
constexpr double r = 0.7071067811865476;  // sqrt(2)/2

// Fills the translation columns that the family does not use: both for a rosette, the second for a
// frieze. A zero second step is also what makes the search for visible shifts stay on a single
// row.
constexpr PointPair Zero = {0.0, 0.0};
// The first translation of every frieze and wallpaper row. It must stay horizontal, because
// LatticeSteps keeps only one number for it. Reflecting in x = 0 and then moving by 1 is a
// reflection in x = 0.5, which is why ** and *^^ list segments on both lines.
constexpr PointPair Unit = {1.0, 0.0};
// As long as Unit and at right angles to it, so a quarter turn maps the lattice of 442 and *442
// onto itself. The groups of order 1 and 2 that use it need only the right angle or less.
constexpr PointPair Square = {0.0, 1.0};
// Length 1, since 0.25 + 0.75 = 1, at 60 degrees to Unit. A turn by 60 degrees takes Unit to this
// step, and one by 120 takes it to this step minus Unit, so orders 3 and 6 keep the lattice.
constexpr PointPair Triangular = {0.5, h};
// Centred lattice: twice this step minus Unit is (0, 1), so the square lattice remains and gains
// the middle of each cell. 2*22 and 22* have the same mirror, glide and order; this step alone
// gives 2*22 its horizontal mirrors.
constexpr PointPair Diagonal = {0.5, 0.5};

using S = GuideSegment;
using P = PointPair;
}  // namespace

// One row per group, in GroupIndex order. Columns: label, mirror, glide, rotation order,
// family, translation1, translation2, mirror segments, rotation centres on no mirror.
// clang-format off
const SymmetryGroup SymmetryGroupTable[SymmetryGroupCount] = {
    {"more choices",                         None,         None,         0, Rosette,   Zero, Zero,       0, {},                                                                           0, {}},
    {"",                                     None,         None,         0, Rosette,   Zero, Zero,       0, {},                                                                           0, {}},
    // Wallpaper groups.
    {"wallpaper symmetry 2222",              None,         None,         2, Wallpaper, Unit, Square,     0, {},                                                                           4, {P{0, 0}, P{0.5, 0}, P{0, 0.5}, P{0.5, 0.5}}},
    {"wallpaper symmetry 333",               None,         None,         3, Wallpaper, Unit, Triangular, 0, {},                                                                           3, {P{0, 0}, P{0.5, u}, P{0.5, -u}}},
    {"wallpaper symmetry 442",               None,         None,         4, Wallpaper, Unit, Square,     0, {},                                                                           3, {P{0, 0}, P{0.5, 0}, P{0.5, 0.5}}},
    {"wallpaper symmetry 632",               None,         None,         6, Wallpaper, Unit, Triangular, 0, {},                                                                           3, {P{0, 0}, P{0.5, 0}, P{0.5, u}}},
    {"wallpaper symmetry *2222",             LineX0,       None,         2, Wallpaper, Unit, Square,     4, {S{0, 0, 0.5, 0}, S{0.5, 0, 0.5, 0.5}, S{0.5, 0.5, 0, 0.5}, S{0, 0.5, 0, 0}}, 0, {}},
    {"wallpaper symmetry *333",              LineX0,       None,         3, Wallpaper, Unit, Triangular, 3, {S{0, 0, 0.5, -u}, S{0.5, -u, 0.5, u}, S{0.5, u, 0, 0}},                      0, {}},
    {"wallpaper symmetry *442",              LineX0,       None,         4, Wallpaper, Unit, Square,     3, {S{0, 0, 0.5, 0}, S{0.5, 0, 0.5, 0.5}, S{0.5, 0.5, 0, 0}},                    0, {}},
    {"wallpaper symmetry *632",              LineX0,       None,         6, Wallpaper, Unit, Triangular, 3, {S{0, 0, 0.25, q}, S{0.25, q, 0, t}, S{0, t, 0, 0}},                          0, {}},
    {"wallpaper symmetry 4*2",               LineXQuarter, None,         4, Wallpaper, Unit, Diagonal,   1, {S{-0.25, 0.25, 0.25, 0.25}},                                                 1, {P{0, 0}}},
    {"wallpaper symmetry 3*3",               LineY0,       None,         3, Wallpaper, Unit, Triangular, 2, {S{0, 0, 0.25, q}, S{0, 0, -0.25, q}},                                        1, {P{0, t}}},
    {"wallpaper symmetry 2*22",              LineXQuarter, None,         2, Wallpaper, Unit, Diagonal,   2, {S{0.25, -0.25, 0.25, 0.25}, S{-0.25, -0.25, 0.25, -0.25}},                   1, {P{0, 0}}},
    {"wallpaper symmetry 22*",               LineXQuarter, None,         2, Wallpaper, Unit, Square,     1, {S{0.25, -0.5, 0.25, 0.5}},                                                   2, {P{0, 0}, P{0, 0.5}}},
    {"wallpaper symmetry **",                LineX0,       None,         1, Wallpaper, Unit, Square,     2, {S{0, -0.5, 0, 0.5}, S{0.5, -0.5, 0.5, 0.5}},                                 0, {}},
    {"wallpaper symmetry *x",                LineX0,       LineXQuarter, 1, Wallpaper, Unit, Square,     1, {S{0, 0, 0, 1}},                                                              0, {}},
    {"wallpaper symmetry xx (Klein bottle)", None,         LineX0,       1, Wallpaper, Unit, Square,     0, {},                                                                           0, {}},
    {"wallpaper symmetry 22x",               None,         LineXQuarter, 2, Wallpaper, Unit, Square,     0, {},                                                                           2, {P{0, 0}, P{0, 0.5}}},
    {"wallpaper symmetry o (torus)",         None,         None,         1, Wallpaper, Unit, Square,     0, {},                                                                           0, {}},
    // Frieze groups.
    {"frieze symmetry ^^ (hop)",             None,         None,         1, Frieze,    Unit, Zero,       0, {},                                                                           0, {}},
    {"frieze symmetry ^* (jump)",            LineY0,       None,         1, Frieze,    Unit, Zero,       1, {S{0, 0, 1, 0}},                                                              0, {}},
    {"frieze symmetry *^^ (sidle)",          LineX0,       None,         1, Frieze,    Unit, Zero,       2, {S{0, -1, 0, 1}, S{0.5, -1, 0.5, 1}},                                         0, {}},
    {"frieze symmetry 22^ (spinning hop)",   None,         None,         2, Frieze,    Unit, Zero,       0, {},                                                                           2, {P{0, 0}, P{0.5, 0}}},
    {"frieze symmetry *22^ (spinning jump)", LineY0,       None,         2, Frieze,    Unit, Zero,       3, {S{0, 0, 0.5, 0}, S{0, 0, 0, 1}, S{0.5, 0, 0.5, 1}},                          0, {}},
    {"frieze symmetry 2*^ (spinning sidle)", LineXQuarter, None,         2, Frieze,    Unit, Zero,       1, {S{0.25, -1, 0.25, 1}},                                                       1, {P{0, 0}}},
    {"frieze symmetry ^x (step)",            None,         LineY0,       1, Frieze,    Unit, Zero,       0, {},                                                                           0, {}},
    // Rosette groups.
    {"rosette symmetry 1",                   None,         None,         1, Rosette,   Zero, Zero,       0, {},                                                                           0, {}},
    {"rosette symmetry 2",                   None,         None,         2, Rosette,   Zero, Zero,       0, {},                                                                           1, {P{0, 0}}},
    {"rosette symmetry 3",                   None,         None,         3, Rosette,   Zero, Zero,       0, {},                                                                           1, {P{0, 0}}},
    {"rosette symmetry 4",                   None,         None,         4, Rosette,   Zero, Zero,       0, {},                                                                           1, {P{0, 0}}},
    {"rosette symmetry 5",                   None,         None,         5, Rosette,   Zero, Zero,       0, {},                                                                           1, {P{0, 0}}},
    {"rosette symmetry 6",                   None,         None,         6, Rosette,   Zero, Zero,       0, {},                                                                           1, {P{0, 0}}},
    {"rosette symmetry *1",                  LineX0,       None,         1, Rosette,   Zero, Zero,       2, {S{0, 0, 0, 1}, S{0, 0, 0, -1}},                                              0, {}},
    {"rosette symmetry *2",                  LineX0,       None,         2, Rosette,   Zero, Zero,       2, {S{0, 0, 0, 1}, S{0, 0, 1, 0}},                                               0, {}},
    {"rosette symmetry *3",                  LineX0,       None,         3, Rosette,   Zero, Zero,       2, {S{0, 0, 0, 1}, S{0, 0, 0, -1}},                                              0, {}},
    {"rosette symmetry *4",                  LineX0,       None,         4, Rosette,   Zero, Zero,       2, {S{0, 0, 0, 1}, S{0, 0, r, r}},                                               0, {}},
    {"rosette symmetry *5",                  LineX0,       None,         5, Rosette,   Zero, Zero,       2, {S{0, 0, 0, 1}, S{0, 0, 0, -1}},                                              0, {}},
    {"rosette symmetry *6",                  LineX0,       None,         6, Rosette,   Zero, Zero,       2, {S{0, 0, 0, 1}, S{0, 0, 0.5, h}},                                             0, {}},
};
// clang-format on
