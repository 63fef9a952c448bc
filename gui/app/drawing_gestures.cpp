/*
 * Decides from its arguments alone which gesture a press begins and whether a release ends it; the
 * caller keeps the state between the two.
 */
#include "gui/app/drawing_gestures.h"

Gesture GestureForPress(Gesture current, const PressFacts& press) {
    if (current != Gesture::Pen) return current;
    if (press.button == PressButton::Middle) return Gesture::Pan;
    if (press.button == PressButton::Left && press.spaceHeld) return Gesture::Pan;
    if (press.button == PressButton::Left && press.onHandle) return Gesture::DragHandle;
    return Gesture::Pen;
}

bool EndsGesture(Gesture current, PressButton button, bool panBegunWithMiddle) {
    switch (current) {
        case Gesture::Pen:
            return false;
        case Gesture::DragHandle:
            return button == PressButton::Left;
        case Gesture::Pan:
            // A pan begun with Space and the left button ignores a middle release, and the
            // reverse.
            return button == (panBegunWithMiddle ? PressButton::Middle : PressButton::Left);
    }
    return false;
}
