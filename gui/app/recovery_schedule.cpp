#include "gui/app/recovery_schedule.h"

namespace {
CopyPlan AfterChange(CopyState state) {
    switch (state) {
        case CopyState::Current:
            return {CopyState::Waiting, CopyAction::StartWaiting};
        case CopyState::Waiting:
        case CopyState::Encoding:
            // The slices so far show a drawing that is gone: wait for the next rest.
            return {CopyState::Waiting, CopyAction::RestartQuiet};
        case CopyState::EncodingOverdue:
            // Waiting again could go on for ever while the drawing keeps changing.
            return {CopyState::Current, CopyAction::EncodeNow};
    }
    return {state, CopyAction::None};
}
}  // namespace

CopyPlan PlanCopy(CopyState state, CopyEvent event, bool buttonsHeld) {
    switch (event) {
        case CopyEvent::Changed:
            return AfterChange(state);
        case CopyEvent::QuietElapsed:
            if (state != CopyState::Waiting) return {state, CopyAction::None};
            if (buttonsHeld) return {state, CopyAction::RestartQuiet};
            return {CopyState::Encoding, CopyAction::EncodeInSlices};
        case CopyEvent::MaximumElapsed:
            if (state == CopyState::Waiting)
                return {CopyState::EncodingOverdue, CopyAction::EncodeInSlices};
            if (state == CopyState::Encoding) return {CopyState::EncodingOverdue, CopyAction::None};
            return {state, CopyAction::None};
    }
    return {state, CopyAction::None};
}
