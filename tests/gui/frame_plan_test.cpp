// What a paint of the drawing widget does, from what changed: one row per transition,
// request in, plan out.
#include <gtest/gtest.h>

#include "gui/output/frame_plan.h"
#include "support/frame_plan_names.h"

namespace {

using B = BaseState;
using Fin = FinishedFact;
using Fix = FixedFact;
using W = WindowFact;
using J = FixedJobStep;
using S = BaseStep;
using F = FrameStep;
using T = TailsInto;

// One case of the table: the facts handed to the planner and the full answer expected back. The
// rows fill it with designated initialisers, which C++ wants in declaration order, so moving a
// member of FrameRequest or FramePlan means reordering the rows that name it. A new transition
// needs only a new row, as the test below walks the whole table.
struct Row {
    // Tells the rows apart in a failure message, since they all go through the same expectation;
    // keep it different for each row.
    const char* name;
    // Members a row leaves out keep the defaults of FrameRequest, so a row spells out just what
    // matters to its transition. Changing a default therefore changes the meaning of many rows at
    // once. For example fastPainting is named in a single row, the one that turns it off, and the
    // others rely on its default.
    FrameRequest request;
    // Members left out here are expected at their defaults too; they are not ignored. The parts
    // can vary apart from each other: with the base Rebuilding and sameTarget false, the plan is
    // Rebuild with an Exact frame, and setting dear as well keeps Rebuild but turns the frame into
    // DearSettle.
    FramePlan plan;
};

// clang-format off
const Row Rows[] = {
    // The base.
    {"a new window",
     {.base = B::Empty},
     {.base = S::Rebuild, .frame = F::Exact}},
    {"a resize",
     {.base = B::Exact, .sameTarget = false, .fixed = Fix::Current},
     {.base = S::Rebuild, .frame = F::Exact}},
    {"a resize while a base is painted",
     {.base = B::Rebuilding, .sameTarget = false},
     {.base = S::Rebuild, .frame = F::Exact}},
    {"a setting changed",
     {.base = B::Exact, .sameTarget = true, .finished = Fin::Other, .settled = true},
     {.base = S::Rebuild, .frame = F::Exact}},
    {"a stroke ended where the window shows it exactly",
     {.base = B::Exact, .sameTarget = true, .finished = Fin::EndedOntoBase, .fixed = Fix::AsEnded,
      .window = W::ShowsEnded, .windowExact = true},
     {.base = S::EndExactInWindow, .frame = F::Exact}},
    {"a stroke ended where the window shows its tails",
     {.base = B::Exact, .sameTarget = true, .finished = Fin::EndedOntoBase, .fixed = Fix::AsEnded,
      .window = W::ShowsEnded},
     {.base = S::EndShownInWindow, .frame = F::Exact}},
    {"a stroke ended where the window shows another frame",
     {.base = B::Exact, .sameTarget = true, .finished = Fin::EndedOntoBase, .fixed = Fix::AsEnded,
      .window = W::Other, .windowExact = true},
     {.base = S::EndPaintedAsFrame, .frame = F::Exact}},
    {"a stroke ended without a fixed picture of it",
     {.base = B::Exact, .sameTarget = true, .finished = Fin::EndedOntoBase, .fixed = Fix::Stale,
      .window = W::ShowsEnded, .windowExact = true},
     {.base = S::EndOnBase, .frame = F::Exact}},
    {"a stroke ended while a base is painted",
     {.base = B::Rebuilding, .sameTarget = true, .finished = Fin::EndedOntoBase,
      .fixed = Fix::AsEnded, .window = W::ShowsEnded},
     {.base = S::EndOverRebuild, .frame = F::Exact}},
    {"a stroke ended while the one before is drawn beside the window",
     {.base = B::AddingEnded, .sameTarget = true, .finished = Fin::EndedOntoBase},
     {.base = S::EndOverRebuild, .frame = F::Exact}},
    {"a stroke ended and the pen moved before the paint",
     {.penMoved = true, .base = B::Exact, .sameTarget = true, .finished = Fin::EndedOntoBase,
      .fixed = Fix::AsEnded, .windowPixels = true, .frameShared = true, .tailsFrameReady = true},
     {.base = S::EndPaintedAsFrame, .frame = F::Tails, .tails = T::WindowPixels}},
    {"an Undo reopens the stroke, the pen where it ended, over an exact base",
     {.base = B::Exact, .sameTarget = true, .finished = Fin::ReopenedToEarlier,
      .penWhereEnded = true, .fixedKeptForUndo = true},
     {.base = S::Reopen, .frame = F::ShowReopened}},
    {"an Undo reopens the stroke still being drawn beside the window",
     {.base = B::AddingEnded, .sameTarget = true, .finished = Fin::ReopenedToEarlier,
      .penWhereEnded = true, .fixedKeptForUndo = true},
     {.base = S::Reopen, .frame = F::ReopenedSettle}},
    {"an Undo reopens the stroke, the pen moved on",
     {.base = B::Exact, .sameTarget = true, .finished = Fin::ReopenedToEarlier,
      .fixedKeptForUndo = true},
     {.base = S::Reopen, .frame = F::TailsSettle, .tails = T::OnePainter}},
    {"an Undo reopens a stroke ended without a fixed picture",
     {.base = B::Exact, .sameTarget = true, .finished = Fin::ReopenedToEarlier},
     {.base = S::Reopen, .frame = F::Exact}},
    {"an Undo reopens a stroke with another ended since",
     {.base = B::AddingEnded, .sameTarget = true, .finished = Fin::ReopenedToEarlier,
      .endedSinceCopy = true, .penWhereEnded = true},
     {.base = S::Rebuild, .frame = F::Exact}},
    {"an Undo reopens a stroke drawn beside the window as it was too dear",
     {.base = B::EndingBeside, .sameTarget = true, .finished = Fin::ReopenedToEarlier,
      .penWhereEnded = true, .fixedKeptForUndo = true},
     {.base = S::Reopen, .frame = F::TailsSettle, .tails = T::OnePainter}},
    {"a dear stroke ended",
     {.base = B::Exact, .sameTarget = true, .finished = Fin::EndedOntoBase, .endedDear = true,
      .fixed = Fix::Stale},
     {.base = S::EndBeside, .frame = F::Exact}},
    {"a dear stroke ended where the window shows another frame of it",
     {.base = B::Exact, .sameTarget = true, .finished = Fin::EndedOntoBase, .endedDear = true,
      .fixed = Fix::AsEnded},
     {.base = S::EndBeside, .frame = F::Exact}},
    {"a dear stroke ended while a base is painted",
     {.base = B::AddingEnded, .sameTarget = true, .finished = Fin::EndedOntoBase,
      .endedDear = true},
     {.base = S::Rebuild, .frame = F::Exact}},
    {"an Undo reopens a stroke while a whole base is painted",
     {.base = B::Rebuilding, .sameTarget = true, .finished = Fin::ReopenedToEarlier,
      .penWhereEnded = true},
     {.base = S::Rebuild, .frame = F::Exact}},

    // The frame.
    {"fast painting off",
     {.fastPainting = false, .penMoved = true, .base = B::Exact, .sameTarget = true,
      .finished = Fin::Other},
     {.frame = F::Straight}},
    {"the pen moved, one thread",
     {.penMoved = true, .base = B::Exact, .sameTarget = true, .fixed = Fix::Current,
      .windowPixels = true, .tailsFrameReady = true},
     {.frame = F::Tails, .tails = T::OnePainter}},
    {"the pen moved into the window's pixels",
     {.penMoved = true, .base = B::Exact, .sameTarget = true, .fixed = Fix::Stale,
      .windowPixels = true, .frameShared = true, .tailsFrameReady = true},
     {.frame = F::Tails, .tails = T::WindowPixels}},
    {"the pen moved without a frame of its own",
     {.penMoved = true, .base = B::Exact, .sameTarget = true, .fixed = Fix::Current,
      .windowPixels = true, .frameShared = true},
     {.frame = F::Tails, .tails = T::OwnFrame}},
    {"the pen moved without a frame of its own while a base is painted",
     {.penMoved = true, .base = B::Rebuilding, .sameTarget = true, .windowPixels = true,
      .frameShared = true},
     {.frame = F::Tails, .tails = T::WindowPixels}},
    {"the pen moved over pixels of another kind",
     {.penMoved = true, .base = B::Exact, .sameTarget = true, .fixed = Fix::Current,
      .frameShared = true, .tailsFrameReady = true},
     {.frame = F::Tails, .tails = T::OwnFrame}},
    {"the exact picture came in",
     {.base = B::Exact, .sameTarget = true, .fixed = Fix::Current, .settled = true},
     {.frame = F::ShowSettled}},
    {"the pen rests over its fixed picture",
     {.base = B::Exact, .sameTarget = true, .fixed = Fix::Current, .frameShared = true},
     {.frame = F::TailsSettle, .tails = T::OwnFrame}},
    {"a click",
     {.base = B::Exact, .sameTarget = true, .fixed = Fix::OneClickBehind,
      .window = W::ShowsBeforeClick},
     {.frame = F::TailsSettle, .tails = T::OnePainter}},
    {"a click by symmetry where the window shows the pen",
     {.base = B::Exact, .sameTarget = true, .fixed = Fix::OneClickBehind, .bySymmetry = true,
      .window = W::ShowsBeforeClick, .windowPixels = true, .frameShared = true,
      .tailsFrameReady = true},
     {.frame = F::KeepClickFrame, .tails = T::WindowPixels}},
    {"a click by symmetry elsewhere",
     {.base = B::Exact, .sameTarget = true, .fixed = Fix::OneClickBehind, .bySymmetry = true},
     {.frame = F::TailsSettle, .tails = T::OnePainter}},
    {"a paint with no fixed picture of use",
     {.base = B::Exact, .sameTarget = true, .fixed = Fix::Stale},
     {.frame = F::Exact}},
    {"a paint over a base still being painted",
     {.base = B::Rebuilding, .sameTarget = true, .fixed = Fix::Current},
     {.frame = F::Exact}},
    {"a click by symmetry where the pen is over a stroke still being drawn beside the window",
     {.base = B::AddingEnded, .sameTarget = true, .fixed = Fix::OneClickBehind,
      .bySymmetry = true, .window = W::ShowsBeforeClick},
     {.frame = F::Exact}},

    // A dear stroke under way.
    {"the pen moved on a dear stroke",
     {.penMoved = true, .base = B::Exact, .sameTarget = true, .dear = true, .fixed = Fix::Current,
      .windowPixels = true, .frameShared = true},
     {.frame = F::DearSettle}},
    {"a dear stroke at rest",
     {.base = B::Exact, .sameTarget = true, .dear = true, .fixed = Fix::Current},
     {.frame = F::DearSettle}},
    {"a dear stroke over a base still being painted",
     {.base = B::Rebuilding, .sameTarget = false, .dear = true},
     {.base = S::Rebuild, .frame = F::DearSettle}},
    {"the exact picture of a dear stroke came in",
     {.penMoved = true, .base = B::Exact, .sameTarget = true, .dear = true, .settled = true},
     {.frame = F::ShowSettled}},

    // The fixed layer's job.
    {"a click after the click whose fixed picture is painted beside the window",
     {.base = B::Exact, .sameTarget = true, .fixed = Fix::OneClickBehind, .fixedFromJob = true,
      .bySymmetry = true, .window = W::ShowsBeforeClick},
     {.fixedJob = J::Take, .frame = F::KeepClickFrame, .tails = T::OnePainter}},
    {"a move after that click",
     {.penMoved = true, .base = B::Exact, .sameTarget = true, .fixed = Fix::Current,
      .fixedFromJob = true, .bySymmetry = true},
     {.fixedJob = J::Take, .frame = F::Tails, .tails = T::OnePainter}},
    {"the stroke ended after that click",
     {.base = B::Exact, .sameTarget = true, .finished = Fin::EndedOntoBase, .fixed = Fix::AsEnded,
      .fixedFromJob = true, .window = W::ShowsEnded},
     {.fixedJob = J::Take, .base = S::EndShownInWindow, .frame = F::Exact}},
    {"an Undo of that click",
     {.base = B::Exact, .sameTarget = true, .fixed = Fix::Stale, .fixedFromJob = true},
     {.fixedJob = J::GiveUp, .frame = F::Exact}},
    {"a resize after that click",
     {.base = B::Exact, .sameTarget = false, .fixed = Fix::Current, .fixedFromJob = true},
     {.fixedJob = J::GiveUp, .base = S::Rebuild, .frame = F::Exact}},
};
// clang-format on

}  // namespace

// Each row is planned from its request alone, with no window, no painting and nothing carried over
// from the row before, so the order of the rows does not matter to the check. Rows that differ in
// one fact pin down what that fact decides: when the pen moved with shared frames and window
// pixels but no tails frame ready, a fixed picture that is Current over an Exact base gives
// OwnFrame, while a base still Rebuilding gives WindowPixels.
TEST(FramePlanTest, EachRequestGivesItsPlan) {
    for (const Row& row : Rows) {
        // The trace lasts until the end of this turn of the loop, so a failure carries the name of
        // its own row and not those of earlier ones.
        SCOPED_TRACE(row.name);
        // An expectation and not an assertion, so one wrong row does not hide the rows after it.
        // The plan is compared as a whole: a row that names only .frame also fails when the base
        // step, the job step or the tails differ from their defaults.
        EXPECT_EQ(Plan(row.request), row.plan);
    }
}

// Where `step` lands after the fallbacks of WithoutMemory, which must stop within a few.
template <typename Step>
Step AfterFallbacks(Step step) {
    // Bounds the loop, so that two steps falling back to each other give a failure and not a test
    // that hangs. A chain of exactly four fallbacks still passes; a fifth would not.
    constexpr int FallbacksAtMost = 4;
    // A step that falls back to itself is the end of its chain. For a chain X to Y to Z, where Z
    // gives Z, the body runs twice and the third test of the condition stops it with fallbacks at
    // 2.
    for (int fallbacks = 0; fallbacks < FallbacksAtMost && WithoutMemory(step) != step; ++fallbacks)
        step = WithoutMemory(step);
    // The loop can stop for two reasons, and this tells them apart: it holds when the chain has
    // settled and fails when the bound ran out first. It has to be an EXPECT, as GoogleTest's
    // fatal assertions cannot be used in a function that returns a value.
    EXPECT_EQ(WithoutMemory(step), step);
    // Handed back even when the chain has not settled, so the caller's own check still runs on the
    // step reached.
    return step;
}

// Without memory every step comes, in a few fallbacks, to one that needs none.
TEST(FramePlanTest, EveryStepWithoutMemoryEndsInOneThatNeedsNone) {
    // Walks the enumerators by number, which relies on them running from 0 without gaps and on
    // Reopen being the last. A step added after Reopen has to become the new bound here to be
    // covered.
    for (int value = 0; value <= static_cast<int>(BaseStep::Reopen); ++value) {
        // The type of the cast picks both the instance of AfterFallbacks and the WithoutMemory
        // called inside it.
        const BaseStep last = AfterFallbacks(static_cast<BaseStep>(value));
        // Settling is not enough: if Rebuild fell back to itself, AfterFallbacks would accept it
        // after no rounds at all, and only this check would notice. The number printed is the step
        // the chain started from, not the one it ended on.
        EXPECT_FALSE(last == BaseStep::Rebuild || last == BaseStep::EndOverRebuild) << value;
    }
    // The same walk for the frame's steps, with the same reliance on the numbering: DearSettle has
    // to be the last enumerator. The two kinds are walked separately, so combinations of a base
    // step and a frame step are not tried here.
    for (int value = 0; value <= static_cast<int>(FrameStep::DearSettle); ++value) {
        const FrameStep last = AfterFallbacks(static_cast<FrameStep>(value));
        // The steps a chain must not end on, listed by hand, so a new frame step that needs memory
        // has to be added. DearSettle is not in the list, so this test accepts a chain that ends
        // there.
        EXPECT_FALSE(last == FrameStep::TailsSettle || last == FrameStep::KeepClickFrame ||
                     last == FrameStep::ReopenedSettle)
            << value;
    }
}
