// The system's colour dialog with the process's own custom colours: they start white,
// carry over from one use to the next in any window, and end with the process.
#pragma once

#include "core/document/geometry.h"

class QWidget;

// ChooseColour: shows the dialog owned by `owner`, starting at `initial`. Returns true
// and sets `chosen` when the user confirms; false (and leaves `chosen`) on cancel.
bool ChooseColour(QWidget* owner, Colour initial, Colour& chosen);
