// When the recovery copy of a window is brought up to date: the states of one copy and
// a pure function from what happened to what to do next, so that no sequence of events
// can keep a change from reaching the disk for longer than the maximum delay.
#pragma once

#include <chrono>
#include <cstddef>

// How long the drawing must rest before its copy is written, how long a change may wait
// at most however often the drawing keeps changing, and how many points are encoded at
// one go between two passes of the event loop (about a millisecond on an idle machine).
struct RecoveryTiming {
    std::chrono::milliseconds quiet;
    std::chrono::milliseconds maximum;
    std::size_t slicePoints;
};
inline constexpr RecoveryTiming ShippedRecoveryTiming{std::chrono::milliseconds(2000),
                                                      std::chrono::milliseconds(10000), 20000};

enum class CopyState {
    Current,         // the copy on disk (or its absence) shows the drawing as it is
    Waiting,         // a change not yet copied: the quiet time and the maximum delay run
    Encoding,        // the drawing is encoded a slice at a time; the maximum delay runs
    EncodingOverdue  // the same, past the maximum delay: a change now is not waited out
};

enum class CopyEvent {
    Changed,         // a change a saved file records (not a move of the pointer)
    QuietElapsed,    // the drawing has rested for the quiet time
    MaximumElapsed,  // the first change not yet copied is the maximum delay old
};

enum class CopyAction {
    None,
    StartWaiting,    // start the quiet time and the maximum delay
    RestartQuiet,    // start the quiet time again; the maximum delay runs on
    EncodeInSlices,  // drop any slices so far and encode a slice at a time
    EncodeNow,       // drop any slices so far and encode the whole drawing at once
};

struct CopyPlan {
    CopyState next;
    CopyAction action;
};

// `buttonsHeld`: a mouse button is down, a click or a drag under way, which the quiet
// time waits out; past the maximum delay nothing is waited out.
CopyPlan PlanCopy(CopyState state, CopyEvent event, bool buttonsHeld);
