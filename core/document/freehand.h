// Freehand drawing: the pointer's path while the left button is held becomes a few
// placed points of an ordinary stroke.
//
// The path is thinned as it comes: a sample becomes a point only where the path leaves
// the straight chord from the last point by more than a tolerance, so a long, gently
// bending path costs tens of points, not one per sample. A smooth curve does not pass
// through its inner points but cuts each corner by a share of the turn there; at a sharp
// turn between long chords that would be far from the hand's path, so a point close
// before the turn and one close after it hold the curve there.
#pragma once

#include <cstdint>

#include "core/document/drawing_mode.h"
#include "core/document/geometry.h"

// The path since its last point; samples beyond this many make a point in any case.
constexpr int32_t FreehandSampleCapacity = 64;
// FollowFreehandPath places at most this many points for one sample.
constexpr int32_t FreehandMostPlaced = 3;

struct FreehandPath {
    PointPair kept;  // the last point placed
    // After a sharp turn at `kept`: the next point lies at most this far from it.
    double cornerReach;
    PointPair samples[FreehandSampleCapacity];  // the path since `kept`, oldest first
    int32_t sampleCount;
};

// StartFreehandPath: a path whose first point is `start` (the press, already placed).
void StartFreehandPath(FreehandPath& path, PointPair start);

// FollowFreehandPath: the pointer has reached `sample`. Writes the points to place
// before the tracking point moves there, oldest first, to `placed` and returns how many
// (0..FreehandMostPlaced). `tolerance` is how far the placed points' polyline may stray
// from the path, in the samples' units; the samples are whole units, and so are the
// points placed between them.
int32_t FollowFreehandPath(FreehandPath& path, PointPair sample, double tolerance,
                           PointPair placed[FreehandMostPlaced]);

// ---------------------------------------------------------------------------------------
// The left button's drag
// ---------------------------------------------------------------------------------------

// Where a press of the left button stands.
enum class DragState : int32_t {
    Idle,     // no press, or one that draws no path (click mode, or given up)
    Pressed,  // freehand: pressed, not yet moved the start-drag distance; still a click
    Drawing,  // freehand: the path follows the pointer
};
constexpr int32_t DragStateCount = 3;

enum class DragEvent : int32_t {
    Press,        // the left button went down
    Move,         // the pointer moved
    Release,      // the left button came up
    Interrupted,  // something else changed the stroke under way (a key, a command)
};

// What the widget does with an event.
enum class DragAction : int32_t {
    Nothing,         // the event changes nothing
    MovePen,         // the tracking point follows the pointer; nothing is placed
    PlacePoint,      // a point is placed at the pointer, as a click does
    PlacePathStart,  // a point is placed at the pointer, and a path starts there
    HoldSample,      // the pen moves, and the sample is held for a path that may start
    // In the two below, the held samples join the path first.
    FollowPath,    // the sample joins the path, then the pen moves there
    EndAtRelease,  // the sample joins the path, and the stroke ends there as a right
                   // click there ends it
};

struct DragPlan {
    DragState next;
    DragAction action;
};

// PlanDrag: the plan for `event` in `state`. `mode` is the window's drawing mode at a
// press; `beyondDragDistance` whether the pointer is now at least the platform's
// start-drag distance from the press (a shorter drag is a click).
DragPlan PlanDrag(DragState state, DragEvent event, DrawingMode mode, bool beyondDragDistance);
