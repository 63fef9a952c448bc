// What the pointer does in a drawing widget besides drawing: a handle of the lattice
// dragged, or the view moved. One gesture at a time: a press chooses it, the release of
// the button that began it (or Esc, for a handle) ends it, and pen input takes only the
// presses of the pen gesture.
#pragma once

#include <cstdint>

enum class Gesture : int32_t {
    Pen,         // no gesture under way: presses and moves are the pen's
    DragHandle,  // a handle of the lattice follows the pointer
    Pan,         // the view follows the pointer
};

enum class PressButton : int32_t { Left, Middle, Right, Other };

// What a press meets.
struct PressFacts {
    PressButton button;
    bool spaceHeld;  // Space held down: the left button moves the view
    bool onHandle;   // the pointer is on a handle of the lattice (shown with the guide)
};

// GestureForPress: the gesture a press begins when `current` is under way: a middle
// press, or a left one with Space held, moves the view; a left press on a handle drags
// it; any other press is the pen's. A press during a gesture changes nothing.
Gesture GestureForPress(Gesture current, const PressFacts& press);

// EndsGesture: whether the release of `button` ends `current`: the button that began it.
bool EndsGesture(Gesture current, PressButton button, bool panBegunWithMiddle);
