// The names of the symmetry groups as the windows show them, in their tooltips and their
// status bars: in the notation chosen for every window.
#pragma once

#include <cstdint>

// String-id base of the group names in every window: NotationAStringBase or
// NotationBStringBase.
extern int32_t notationBase;

// The language string that names the group of button position `groupIndex` (0, the
// more-choices button, included) in the notation chosen now.
int GroupNameStringId(int32_t groupIndex);
