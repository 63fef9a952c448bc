/*
 * Turns the facts of one paint into a plan, by comparisons alone: nothing here paints, waits or
 * keeps state. The base step is chosen first, then what becomes of the fixed layer's job, then the
 * frame step from the layers as the base step leaves them, and last where tails go. The order
 * matters, since a base step can invalidate pictures the request still reports. The fallbacks at
 * the end swap a step that lacks memory or time for another one.
 */
#include "gui/output/frame_plan.h"

namespace {

// The stroke just ended, onto a base that has no job.
BaseStep EndOntoExactBase(const FrameRequest& request) {
    // Drawing a dear stroke here, or its tails, is what its frames could not afford.
    const BaseStep drawnHere = request.endedDear ? BaseStep::EndBeside : BaseStep::EndOnBase;
    if (request.fixed != FixedFact::AsEnded) return drawnHere;
    // The fixed picture fits but the window's pixels do not hold the stroke, so the frame has to
    // be painted again; a dear stroke cannot afford that and goes beside the window.
    if (request.window != WindowFact::ShowsEnded) {
        return request.endedDear ? BaseStep::EndBeside : BaseStep::EndPaintedAsFrame;
    }
    return request.windowExact ? BaseStep::EndExactInWindow : BaseStep::EndShownInWindow;
}

BaseStep PlanBase(const FrameRequest& request) {
    // Tested before `finished`, because a base that is missing or made for another target cannot
    // be added to, whatever happened to the strokes.
    if (request.base == BaseState::Empty || !request.sameTarget) return BaseStep::Rebuild;
    // Empty has already returned, so any state but Exact means a job is running.
    const bool hasJob = request.base != BaseState::Exact;
    switch (request.finished) {
        case FinishedFact::Same:
            return BaseStep::Keep;
        case FinishedFact::EndedOntoBase:
            if (!hasJob) return EndOntoExactBase(request);
            // A dear stroke goes into a new copy rather than over every band here.
            return request.endedDear ? BaseStep::Rebuild : BaseStep::EndOverRebuild;
        case FinishedFact::ReopenedToEarlier: {
            // The job must draw nothing but the stroke reopened, which the earlier lacks.
            const bool addsOnlyIt = (request.base == BaseState::AddingEnded ||
                                     request.base == BaseState::EndingBeside) &&
                                    !request.endedSinceCopy;
            // A Rebuilding base never reopens while its job runs, and neither does one with
            // strokes ended since the copy: its job would draw more than the reopened stroke.
            return !hasJob || addsOnlyIt ? BaseStep::Reopen : BaseStep::Rebuild;
        }
        case FinishedFact::Other:
            break;
    }
    return BaseStep::Rebuild;
}

// What the frame finds once the base step is done.
struct AfterBase {
    bool baseJob;
    FixedFact fixed;
    bool settled;
    bool reopened;  // the picture the Undo gave up is the stroke under way now
};

// Lists every step without a default, so that a compiler can warn when a new one is added. Only
// Keep depends on the state before; the other steps settle the answer themselves.
bool LeavesAJob(const FrameRequest& request, BaseStep step) {
    switch (step) {
        case BaseStep::Keep:
            return request.base != BaseState::Exact && request.base != BaseState::Empty;
        case BaseStep::Rebuild:
        case BaseStep::EndShownInWindow:
        case BaseStep::EndPaintedAsFrame:
        case BaseStep::EndOverRebuild:
        case BaseStep::EndBeside:
            return true;
        case BaseStep::RebuildHere:
        case BaseStep::EndExactInWindow:
        case BaseStep::EndOnBase:
        case BaseStep::Reopen:
            return false;
    }
    return false;
}

// Starts from nothing usable and restores only what the step preserves. After a Rebuild, for
// example, `settled` is false even if the request said true, so the frame cannot show a picture of
// the old base.
AfterBase After(const FrameRequest& request, BaseStep step) {
    AfterBase after{LeavesAJob(request, step), FixedFact::None, false, false};
    if (step == BaseStep::Keep) {
        after.fixed = request.fixed;
        after.settled = request.settled;
    } else if (step == BaseStep::Reopen) {
        after.fixed = request.fixedKeptForUndo ? FixedFact::Current : FixedFact::None;
        // Ending beside the window, the picture never held the stroke.
        after.reopened = request.penWhereEnded && request.base != BaseState::EndingBeside;
    }
    return after;
}

FrameStep PlanFrame(const FrameRequest& request, const AfterBase& after) {
    if (request.penMoved && !request.dear) return FrameStep::Tails;
    if (after.settled) return FrameStep::ShowSettled;
    if (after.reopened) {
        // Only AddingEnded reaches the second choice: Rebuilding does not reopen, and EndingBeside
        // has cleared `reopened`.
        return request.base == BaseState::Exact ? FrameStep::ShowReopened
                                                : FrameStep::ReopenedSettle;
    }
    if (request.dear) return FrameStep::DearSettle;
    if (after.baseJob) return FrameStep::Exact;
    // OneClickBehind survives only a Keep, and a base job has returned above, so the window's
    // frame is left alone only over an exact, unchanged base.
    if (after.fixed == FixedFact::OneClickBehind && request.bySymmetry &&
        request.window == WindowFact::ShowsBeforeClick) {
        return FrameStep::KeepClickFrame;
    }
    if (after.fixed == FixedFact::Current || after.fixed == FixedFact::OneClickBehind)
        return FrameStep::TailsSettle;
    return FrameStep::Exact;
}

TailsInto PlanTails(const FrameRequest& request, BaseStep step, const AfterBase& after) {
    if (!request.frameShared) return TailsInto::OnePainter;
    // An end of a stroke takes the frame of its own as its base.
    const bool frameReady = request.tailsFrameReady && step != BaseStep::EndExactInWindow &&
                            step != BaseStep::EndShownInWindow &&
                            step != BaseStep::EndPaintedAsFrame;
    // With window pixels to be had but no frame ready, a Rebuilding base gives WindowPixels and an
    // Exact one OwnFrame. After EndExactInWindow there is no job either, so tails get a new frame
    // of their own.
    return (frameReady || after.baseJob) && request.windowPixels ? TailsInto::WindowPixels
                                                                 : TailsInto::OwnFrame;
}

bool UsesTheFixedLayer(BaseStep step) {
    return step == BaseStep::Keep || step == BaseStep::EndExactInWindow ||
           step == BaseStep::EndShownInWindow || step == BaseStep::EndPaintedAsFrame;
}

FixedJobStep PlanFixedJob(const FrameRequest& request, BaseStep step) {
    if (!request.fixedFromJob) return FixedJobStep::None;
    const bool usable = request.fixed == FixedFact::Current ||
                        request.fixed == FixedFact::OneClickBehind ||
                        request.fixed == FixedFact::AsEnded;
    // Both conditions must hold: a Current picture is given up on a Rebuild, and a Stale one even
    // on a Keep.
    return usable && UsesTheFixedLayer(step) ? FixedJobStep::Take : FixedJobStep::GiveUp;
}

}  // namespace

FramePlan Plan(const FrameRequest& request) {
    FramePlan plan;
    if (!request.fastPainting) {
        plan.frame = FrameStep::Straight;
        return plan;
    }
    plan.base = PlanBase(request);
    plan.fixedJob = PlanFixedJob(request, plan.base);
    const AfterBase after = After(request, plan.base);
    plan.frame = PlanFrame(request, after);
    // KeepClickFrame too: without memory for its copy it paints the tails.
    if (plan.frame == FrameStep::Tails || plan.frame == FrameStep::TailsSettle ||
        plan.frame == FrameStep::KeepClickFrame) {
        plan.tails = PlanTails(request, plan.base, after);
    }
    return plan;
}

// Goes down one step per call, so a caller may ask again if the new step fails too:
// EndShownInWindow, EndPaintedAsFrame, EndOnBase, which then returns itself. EndOverRebuild
// likewise reaches RebuildHere by way of Rebuild.
BaseStep WithoutMemory(BaseStep step) {
    switch (step) {
        case BaseStep::Rebuild:
            return BaseStep::RebuildHere;
        case BaseStep::EndExactInWindow:
        case BaseStep::EndShownInWindow:
            return BaseStep::EndPaintedAsFrame;
        case BaseStep::EndPaintedAsFrame:
            return BaseStep::EndOnBase;
        case BaseStep::EndOverRebuild:
            return BaseStep::Rebuild;
        case BaseStep::EndBeside:
            return BaseStep::EndOnBase;
        default:
            return step;
    }
}

// Only steps that draw the stroke in the frame itself are replaced; those showing a picture
// already made stay as they are.
FrameStep WithoutTime(FrameStep step) {
    switch (step) {
        case FrameStep::Tails:
        case FrameStep::TailsSettle:
        case FrameStep::Exact:
            return FrameStep::DearSettle;
        default:
            return step;
    }
}

FrameStep WithoutMemory(FrameStep step) {
    switch (step) {
        case FrameStep::KeepClickFrame:
            return FrameStep::TailsSettle;
        case FrameStep::TailsSettle:
        case FrameStep::ReopenedSettle:
            return FrameStep::Exact;
        default:
            return step;
    }
}

bool ShowsTails(FrameStep step) {
    return step == FrameStep::Tails || step == FrameStep::ReopenedSettle ||
           step == FrameStep::KeepClickFrame || step == FrameStep::TailsSettle;
}

// DearSettle is excluded although it shows no tails, as its picture may be of the stroke at
// earlier points, or the base without it.
bool ShowsExact(FrameStep step) {
    return !ShowsTails(step) && step != FrameStep::DearSettle;
}
