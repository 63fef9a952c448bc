// The names of the steps of a FramePlan, so that a failed expectation says which.
#pragma once

#include <ostream>

#include "gui/output/frame_plan.h"

// GoogleTest finds these PrintTo overloads by argument type and prints failed values through them.
// Each enum overload indexes its own name table with the step's value, and the FramePlan overload
// passes its four fields to them.
inline void PrintTo(FixedJobStep step, std::ostream* out) {
    constexpr const char* Names[] = {"None", "Take", "GiveUp"};
    *out << Names[static_cast<int>(step)];
}

// clang-format off
inline void PrintTo(BaseStep step, std::ostream* out) {
    // Order matters: the value is the index, so 2 prints RebuildHere, and an enumerator added or
    // moved needs the same change here.
    constexpr const char* Names[] = {
        "Keep", "Rebuild", "RebuildHere", "EndExactInWindow", "EndShownInWindow",
        "EndPaintedAsFrame", "EndOnBase", "EndOverRebuild", "EndBeside", "Reopen"};
    *out << Names[static_cast<int>(step)];
}

inline void PrintTo(FrameStep step, std::ostream* out) {
    constexpr const char* Names[] = {
        "Straight", "Tails", "ShowSettled", "ShowReopened", "ReopenedSettle", "KeepClickFrame",
        "TailsSettle", "Exact", "DearSettle"};
    *out << Names[static_cast<int>(step)];
}
// clang-format on

inline void PrintTo(TailsInto into, std::ostream* out) {
    constexpr const char* Names[] = {"None", "WindowPixels", "OwnFrame", "OnePainter"};
    *out << Names[static_cast<int>(into)];
}

// Four fields of value 0 print as {None, Keep, Straight, None}; only position tells the job's None
// from the tails'.
inline void PrintTo(const FramePlan& plan, std::ostream* out) {
    *out << "{";
    PrintTo(plan.fixedJob, out);
    *out << ", ";
    PrintTo(plan.base, out);
    *out << ", ";
    PrintTo(plan.frame, out);
    *out << ", ";
    PrintTo(plan.tails, out);
    *out << "}";
}
