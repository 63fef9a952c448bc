#include "core/document/freehand.h"

#include <algorithm>
#include <cmath>

#include "core/document/stroke_style.h"

namespace {

// A smooth curve may pass this many tolerances from a turn of the path. Only a turn
// between chords more than twice the reach it allows gets points beside it: a gently
// bending path, whose chords are short for their turns, keeps the points it has.
constexpr double CornerTolerances = 1.0;

double Distance(PointPair a, PointPair b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

double DistanceToSegment(PointPair p, PointPair a, PointPair b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    double t = 0.0;
    if (lengthSquared > 0.0) {
        t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0);
    }
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

PointPair Rounded(PointPair p) {
    return {std::round(p.x), std::round(p.y)};
}

// The point `reach` from `from` along the segment from `a` to `b`, where `a` lies within
// reach of `from` and `b` beyond it.
PointPair AtReach(PointPair from, PointPair a, PointPair b, double reach) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double ax = a.x - from.x;
    const double ay = a.y - from.y;
    // |a + t (b - a) - from| = reach, the root in [0, 1].
    const double qa = dx * dx + dy * dy;
    const double qb = 2.0 * (ax * dx + ay * dy);
    const double qc = ax * ax + ay * ay - reach * reach;
    const double root = std::sqrt(std::max(0.0, qb * qb - 4.0 * qa * qc));
    const double t = qa > 0.0 ? std::clamp((-qb + root) / (2.0 * qa), 0.0, 1.0) : 1.0;
    return {a.x + t * dx, a.y + t * dy};
}

// How near a turn from direction `in` to direction `out` the points beside it must lie
// for the smooth curve to pass within `allowed` of it: the curve passes BezierFarWeight
// of the way to the middle of the neighbours, which lies reach * sin(turn / 2) away.
double ReachAtTurn(PointPair in, PointPair out, double allowed) {
    const double inLength = std::hypot(in.x, in.y);
    const double outLength = std::hypot(out.x, out.y);
    if (inLength == 0.0 || outLength == 0.0) return 0.0;
    const double cosine =
        std::clamp((in.x * out.x + in.y * out.y) / (inLength * outLength), -1.0, 1.0);
    const double halfTurnSine = std::sqrt((1.0 - cosine) / 2.0);
    if (halfTurnSine == 0.0) return 0.0;
    return allowed / (BezierFarWeight * halfTurnSine);
}

struct Placing {
    PointPair* placed;
    int32_t count;
};

// A point where the way has come; one on top of the last point adds nothing.
void Keep(FreehandPath& path, PointPair point, Placing& out) {
    if (point.x != path.kept.x || point.y != path.kept.y) out.placed[out.count++] = point;
    path.kept = point;
    path.sampleCount = 0;
    path.cornerReach = 0.0;
}

void Hold(FreehandPath& path, PointPair sample) {
    path.samples[path.sampleCount++] = sample;
}

// Whether the chord from the last point to `sample` strays from the held path.
bool Strays(const FreehandPath& path, PointPair sample, double tolerance) {
    for (int32_t i = 0; i < path.sampleCount; ++i) {
        if (DistanceToSegment(path.samples[i], path.kept, sample) > tolerance) return true;
    }
    return false;
}

// The point `reach` short of `turn` on the chord from the last point, when that chord is
// more than twice as long.
void KeepBefore(FreehandPath& path, PointPair turn, double reach, Placing& out) {
    const double length = Distance(path.kept, turn);
    if (length <= 2.0 * reach) return;
    const double along = 1.0 - reach / length;
    Keep(path,
         Rounded({path.kept.x + along * (turn.x - path.kept.x),
                  path.kept.y + along * (turn.y - path.kept.y)}),
         out);
}

// Keeps the last held sample, where the path turned away from the chord, as a point;
// when the turn there is sharp and the chord that leads to it long, first a point on
// that chord close before it, and the next point will come close after it.
void KeepTurn(FreehandPath& path, PointPair sample, double tolerance, Placing& out) {
    const PointPair turn = path.samples[path.sampleCount - 1];
    const PointPair in = {turn.x - path.kept.x, turn.y - path.kept.y};
    const PointPair outward = {sample.x - turn.x, sample.y - turn.y};
    const double reach = ReachAtTurn(in, outward, CornerTolerances * tolerance);
    if (reach > 0.0) KeepBefore(path, turn, reach, out);
    Keep(path, turn, out);
    path.cornerReach = reach;
}

}  // namespace

void StartFreehandPath(FreehandPath& path, PointPair start) {
    path = FreehandPath{};
    path.kept = start;
}

int32_t FollowFreehandPath(FreehandPath& path, PointPair sample, double tolerance,
                           PointPair placed[FreehandMostPlaced]) {
    Placing out = {placed, 0};
    const PointPair last = path.sampleCount > 0 ? path.samples[path.sampleCount - 1] : path.kept;
    if (sample.x == last.x && sample.y == last.y) return 0;
    if (path.sampleCount > 0 &&
        (Strays(path, sample, tolerance) || path.sampleCount == FreehandSampleCapacity)) {
        KeepTurn(path, sample, tolerance, out);
    }
    if (path.cornerReach > 0.0 && Distance(path.kept, sample) > path.cornerReach) {
        // Just past a sharp turn: the point close after it, where the way leaves its
        // reach (every sample held since lies within it).
        const PointPair from =
            path.sampleCount > 0 ? path.samples[path.sampleCount - 1] : path.kept;
        Keep(path, Rounded(AtReach(path.kept, from, sample, path.cornerReach)), out);
    }
    Hold(path, sample);
    return out.count;
}

DragPlan PlanDrag(DragState state, DragEvent event, DrawingMode mode, bool beyondDragDistance) {
    switch (event) {
        case DragEvent::Press:
            // A press always places a point; in freehand mode a path may follow it.
            if (mode == DrawingMode::Freehand)
                return {DragState::Pressed, DragAction::PlacePathStart};
            return {DragState::Idle, DragAction::PlacePoint};
        case DragEvent::Interrupted:
            return {DragState::Idle, DragAction::Nothing};
        case DragEvent::Move:
            if (state == DragState::Drawing) return {DragState::Drawing, DragAction::FollowPath};
            if (state == DragState::Pressed) {
                if (beyondDragDistance) return {DragState::Drawing, DragAction::FollowPath};
                return {DragState::Pressed, DragAction::HoldSample};
            }
            return {DragState::Idle, DragAction::MovePen};
        case DragEvent::Release:
            // A press released short of the drag distance was a click: its point stays,
            // and the stroke goes on.
            if (state == DragState::Drawing ||
                (state == DragState::Pressed && beyondDragDistance)) {
                return {DragState::Idle, DragAction::EndAtRelease};
            }
            return {DragState::Idle, DragAction::Nothing};
    }
    return {DragState::Idle, DragAction::Nothing};
}
