#include "core/symmetry/lattice_shape.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

#include "core/document/device_mapping.h"
#include "core/document/drawing_codec.h"
#include "core/in_range.h"
#include "core/internal_check.h"
#include "core/symmetry/lattice.h"
#include "core/symmetry/symmetry_group.h"

namespace {

// A basis on the way to being shaped, m01 always 0.
struct Candidate {
    double m00;
    double m10;
    double m11;
};

Candidate CandidateOf(const Basis& basis) {
    return {static_cast<double>(basis.m00), static_cast<double>(basis.m10),
            static_cast<double>(basis.m11)};
}

bool HasOneLength(LatticeType type) {
    return type == LatticeType::Square || type == LatticeType::Hexagonal ||
           type == LatticeType::Frieze || type == LatticeType::Rosette;
}

// The type's own form: only an oblique lattice slants, and a lattice of one length has
// it both ways (m00 carries it).
Candidate Projected(LatticeType type, Candidate c) {
    if (type == LatticeType::Oblique) return c;
    if (HasOneLength(type)) return {c.m00, 0.0, c.m00};
    return {c.m00, 0.0, c.m11};
}

// The reader's periods: every horizontal period is m00, and the shortest row step of
// any lattice is half of m11.
constexpr int32_t ShortestAcross = MinimumTilePeriod;
constexpr int32_t ShortestUp = 2 * MinimumTilePeriod;
constexpr int32_t Longest = MaximumBasisEntry;

// Nearest whole value within [low, high]; NaN takes `low`. With `even`, the nearest even
// one (both bounds are even).
int32_t Whole(double value, int32_t low, int32_t high, bool even) {
    if (!(value >= low)) return low;
    if (!(value <= high)) return high;
    if (!even) return static_cast<int32_t>(std::lround(value));
    return 2 * static_cast<int32_t>(std::lround(value / 2.0));
}

// The whole shift nearest `wanted` whose rows repeat within MaximumTilePeriods rows:
// k rows repeat exactly when the shift is a multiple of period / gcd(period, k).
int32_t RepeatingShift(double wanted, int32_t period) {
    const double clamped = std::clamp(std::isnan(wanted) ? 0.0 : wanted,
                                      -static_cast<double>(Longest), static_cast<double>(Longest));
    int32_t best = 0;
    for (int32_t rows = 1; rows <= MaximumTilePeriods; ++rows) {
        const int32_t step = period / std::gcd(period, rows);
        int64_t multiple = std::llround(clamped / step) * step;
        if (multiple > Longest) multiple -= step;
        if (multiple < -Longest) multiple += step;
        const auto shift = static_cast<int32_t>(multiple);
        const double gap = std::fabs(shift - clamped);
        const double bestGap = std::fabs(best - clamped);
        if (gap < bestGap || (gap == bestGap && std::abs(shift) < std::abs(best))) best = shift;
    }
    return best;
}

// Rows shifted by half a period (centred and hexagonal cells, p4g) need an even period
// to line up again.
bool ShiftsByHalf(int32_t groupIndex) {
    return SymmetryGroupTable[groupIndex].translation2.x == 0.5;
}

// The nearest whole basis of the group's type within the reader's ranges whose rows
// repeat; the reach is not looked at here.
Basis Snapped(int32_t groupIndex, Candidate c) {
    const LatticeType type = LatticeTypeOf(groupIndex);
    const bool even = ShiftsByHalf(groupIndex);
    c = Projected(type, c);
    if (HasOneLength(type)) {
        const int32_t length = Whole(c.m00, ShortestUp, Longest, even);
        return {length, 0, 0, length};
    }
    const int32_t across = Whole(c.m00, ShortestAcross, Longest, even);
    const int32_t up = Whole(c.m11, ShortestUp, Longest, false);
    const int32_t shift = type == LatticeType::Oblique ? RepeatingShift(c.m10, across) : 0;
    return {across, 0, shift, up};
}

Candidate Between(Candidate a, Candidate b, double t) {
    return {a.m00 + (b.m00 - a.m00) * t, a.m10 + (b.m10 - a.m10) * t, a.m11 + (b.m11 - a.m11) * t};
}

// The shaped basis nearest `wanted` along the way from `from` (shaped) to it.
Basis LastShapedOnTheWay(const LatticeShaping& shaping, Candidate from, Candidate wanted) {
    double reached = 0.0;
    double refused = 1.0;
    for (int step = 0; step < 40; ++step) {
        const double middle = (reached + refused) / 2.0;
        if (IsShapedBasis(shaping, Snapped(shaping.groupIndex, Between(from, wanted, middle)))) {
            reached = middle;
        } else {
            refused = middle;
        }
    }
    return Snapped(shaping.groupIndex, Between(from, wanted, reached));
}

// The shaped basis nearest `wanted`: itself once snapped, or the last one on the way
// there from the basis before the change (or, when that is out of bounds, from the
// standard lattice). With neither within bounds the change is refused.
Basis ShapedBasis(const LatticeShaping& shaping, Candidate wanted) {
    const LatticeType type = LatticeTypeOf(shaping.groupIndex);
    wanted = Projected(type, wanted);
    const Basis direct = Snapped(shaping.groupIndex, wanted);
    if (IsShapedBasis(shaping, direct)) return direct;
    for (const Basis& from : {shaping.start, StandardBasis}) {
        const Candidate origin = Projected(type, CandidateOf(from));
        if (!IsShapedBasis(shaping, Snapped(shaping.groupIndex, origin))) continue;
        return LastShapedOnTheWay(shaping, origin, wanted);
    }
    return shaping.start;
}

// The slant of an oblique lattice as a fraction of its first length with a denominator
// of at most MaximumTilePeriods: the nearest one, exact for a shaped basis.
struct Slant {
    int64_t numerator;
    int64_t denominator;
};
Slant SlantOf(const Basis& basis) {
    const double ratio = static_cast<double>(basis.m10) / basis.m00;
    Slant best{0, 1};
    double bestGap = std::fabs(ratio);
    for (int64_t denominator = 1; denominator <= MaximumTilePeriods; ++denominator) {
        const int64_t numerator = std::llround(ratio * static_cast<double>(denominator));
        const double gap =
            std::fabs(ratio - static_cast<double>(numerator) / static_cast<double>(denominator));
        if (gap < bestGap) {
            best = {numerator, denominator};
            bestGap = gap;
        }
    }
    return best;
}

void Reach(const Stroke* strokes, double& reach) {
    for (const Stroke* s = strokes; s != nullptr; s = s->next) {
        for (const StrokePoint* p = s->points; p != nullptr; p = p->next) {
            reach = std::max(reach, std::fabs(p->x) + std::fabs(p->y));
        }
    }
}

// The points Undo and Redo can bring back: the strokes a clear kept, the positions of
// placed points and ends of strokes taken back.
void Reach(const EditRecord* records, double& reach) {
    for (const EditRecord* r = records; r != nullptr; r = r->next) {
        Reach(r->strokes, reach);
        if (r->step == EditStep::PointPlaced || r->step == EditStep::StrokeEnded) {
            reach = std::max(reach, std::fabs(r->position.x) + std::fabs(r->position.y));
        }
    }
}

}  // namespace

LatticeType LatticeTypeOf(int32_t groupIndex) {
    switch (groupIndex) {
        case WallpaperP1:
        case WallpaperP2:
            return LatticeType::Oblique;
        case WallpaperPm:
        case WallpaperPg:
        case WallpaperPmm:
        case WallpaperPmg:
        case WallpaperPgg:
            return LatticeType::Rectangular;
        case WallpaperCm:
        case WallpaperCmm:
            return LatticeType::CentredRectangular;
        case WallpaperP4:
        case WallpaperP4m:
        case WallpaperP4g:
            return LatticeType::Square;
        case WallpaperP3:
        case WallpaperP3m1:
        case WallpaperP31m:
        case WallpaperP6:
        case WallpaperP6m:
            return LatticeType::Hexagonal;
        default:
            break;
    }
    InternalCheck(InRange(groupIndex, FirstWallpaperGroup, LastGroup));
    return groupIndex >= FirstRosetteGroup ? LatticeType::Rosette : LatticeType::Frieze;
}

LatticeShaping BeginShaping(const Document& document) {
    LatticeShaping shaping{document.groupIndex, BasisOf(document), 0.0, RimRadiusOf(document)};
    Reach(document.strokes, shaping.pointReach);
    Reach(document.undoSteps, shaping.pointReach);
    Reach(document.redoSteps, shaping.pointReach);
    return shaping;
}

double RimRadiusOf(const Document& document) {
    double radius = 0.0;
    bool drawn = false;
    for (const Stroke* s = document.strokes; s != nullptr; s = s->next) {
        if (s->points == nullptr || s->points->next == nullptr) continue;  // draws nothing
        for (const StrokePoint* p = s->points; p != nullptr; p = p->next) {
            if (s == document.lastStroke && p == s->lastPoint) break;  // the tracking point
            radius = std::max(radius, std::hypot(p->x, p->y));
            drawn = true;
        }
    }
    return drawn ? std::max(radius, MinimumRimRadius) : 1.0;
}

int32_t HandlesOf(int32_t groupIndex, const Basis& basis, double rimRadius,
                  HandleSpot spots[MaximumHandles]) {
    const SymmetryGroup& group = SymmetryGroupTable[groupIndex];
    if (group.family == Rosette) {
        const double radius = rimRadius * basis.m00;
        spots[0] = {LatticeHandle::Rim, {static_cast<int32_t>(std::min(radius, 1e9)), 0}};
        return 1;
    }
    spots[0] = {LatticeHandle::First, {basis.m00, 0}};
    if (group.family == Frieze) return 1;
    const int32_t entries[4] = {basis.m00, basis.m01, basis.m10, basis.m11};
    const LatticeVectors lattice = LatticeOf(groupIndex, entries);
    spots[1] = {LatticeHandle::Second, {lattice.t2x, lattice.t2y}};
    return 2;
}

Basis DraggedBasis(const LatticeShaping& shaping, LatticeHandle handle, LogicalPoint pointer) {
    const LatticeType type = LatticeTypeOf(shaping.groupIndex);
    const PointPair t2 = SymmetryGroupTable[shaping.groupIndex].translation2;
    const double x = pointer.x;
    const double y = pointer.y;
    Candidate c = Projected(type, CandidateOf(shaping.start));
    switch (handle) {
        case LatticeHandle::First:
            if (type == LatticeType::Oblique) {
                // The slant stays the same fraction of the first length, which moves in
                // steps of that fraction's denominator so the slant stays whole.
                const Slant slant = SlantOf(shaping.start);
                const double steps = std::round(x / static_cast<double>(slant.denominator));
                c.m00 = steps * static_cast<double>(slant.denominator);
                c.m10 = steps * static_cast<double>(slant.numerator);
            } else {
                c.m00 = x;
            }
            break;
        case LatticeHandle::Second:
            if (type == LatticeType::Oblique) {
                c.m10 = (x - c.m00 * t2.x) / t2.y;
                c.m11 = y / t2.y;
            } else if (HasOneLength(type)) {
                // The length along the handle's own direction.
                c.m00 = (x * t2.x + y * t2.y) / (t2.x * t2.x + t2.y * t2.y);
            } else {
                if (t2.x != 0.0) c.m00 = x / t2.x;
                c.m11 = y / t2.y;
            }
            break;
        case LatticeHandle::Rim:
            c.m00 = std::hypot(x, y) / shaping.rimRadius;
            break;
    }
    return ShapedBasis(shaping, c);
}

LatticeFields FieldsOf(const LatticeShaping& shaping, const Basis& basis) {
    const double across = basis.m00;
    const double up = basis.m11;
    switch (LatticeTypeOf(shaping.groupIndex)) {
        case LatticeType::Oblique:
            return {3,
                    {LatticeField::FirstLength, LatticeField::SecondAcross, LatticeField::SecondUp},
                    {across, static_cast<double>(basis.m10), up}};
        case LatticeType::Rectangular:
            return {2, {LatticeField::Width, LatticeField::Height}, {across, up}};
        case LatticeType::CentredRectangular:
            return {2, {LatticeField::AcrossDiagonal, LatticeField::UpDiagonal}, {across, up}};
        case LatticeType::Square:
        case LatticeType::Hexagonal:
            return {1, {LatticeField::Side}, {across}};
        case LatticeType::Frieze:
            return {1, {LatticeField::Period}, {across}};
        case LatticeType::Rosette:
            return {1, {LatticeField::MotifRadius}, {across * shaping.rimRadius}};
    }
    return {0, {}, {}};
}

Basis BasisFromFields(const LatticeShaping& shaping, const LatticeFields& fields) {
    Candidate c = CandidateOf(shaping.start);
    for (int32_t i = 0; i < fields.count; ++i) {
        const double value = fields.value[i];
        switch (fields.field[i]) {
            case LatticeField::Period:
            case LatticeField::FirstLength:
            case LatticeField::Width:
            case LatticeField::AcrossDiagonal:
            case LatticeField::Side:
                c.m00 = value;
                break;
            case LatticeField::SecondAcross:
                c.m10 = value;
                break;
            case LatticeField::SecondUp:
            case LatticeField::Height:
            case LatticeField::UpDiagonal:
                c.m11 = value;
                break;
            case LatticeField::MotifRadius:
                c.m00 = value / shaping.rimRadius;
                break;
        }
    }
    return ShapedBasis(shaping, c);
}

Basis ResetBasis(const LatticeShaping& shaping) {
    return ShapedBasis(shaping, CandidateOf(StandardBasis));
}

int32_t ViewableReachOf(const Basis& basis) {
    const int32_t entries[4] = {basis.m00, basis.m01, basis.m10, basis.m11};
    double inverse[4];
    InverseOfBasis(entries, inverse);
    // A point within `reach` either way maps to one within reach * spread of the centre,
    // as |x| + |y| in drawing units.
    double spread = 0.0;
    for (const double entry : inverse)
        spread += std::fabs(entry);
    const double scale = std::fabs(static_cast<double>(basis.m00)) +
                         std::fabs(static_cast<double>(basis.m10)) +
                         std::fabs(static_cast<double>(basis.m11));
    const double estimate = (MaximumLogicalReach / scale - 2.0) / spread;
    auto reach = static_cast<int32_t>(std::clamp(std::floor(estimate), 0.0, double{ViewReach}));
    // The reader's own test has the last word over the rounding of the estimate.
    while (reach > 0 && !IsUsablePoint(reach * spread, 0.0, entries))
        --reach;
    return reach;
}

bool IsShapedBasis(const LatticeShaping& shaping, const Basis& basis) {
    if (!(Snapped(shaping.groupIndex, CandidateOf(basis)) == basis) || basis.m01 != 0) return false;
    const int32_t entries[4] = {basis.m00, basis.m01, basis.m10, basis.m11};
    double inverse[4];
    InverseOfBasis(entries, inverse);
    if (!IsUsableBasis(entries, inverse)) return false;
    if (!IsUsablePoint(shaping.pointReach, 0.0, entries)) return false;
    if (ViewableReachOf(basis) < ViewReach) return false;
    if (SymmetryGroupTable[shaping.groupIndex].family != Wallpaper) return true;
    const int32_t entriesOfLattice[4] = {basis.m00, basis.m01, basis.m10, basis.m11};
    const LatticeVectors lattice = LatticeOf(shaping.groupIndex, entriesOfLattice);
    return lattice.t2y > 0 && RowsUntilRepeat(lattice) != 0;
}
