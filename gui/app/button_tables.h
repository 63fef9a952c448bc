// The two toolbar button tables, built once before any window exists. Every new window
// builds its toolbars from these same records, so each starts with colour 0, smooth
// curve, width 10 and group 9 checked.
#pragma once

#include <cstdint>

#include "core/command_ids.h"

// State bits of a button.
constexpr uint8_t ButtonEnabled = 0x04;
constexpr uint8_t ButtonChecked = 0x01;

// Kind of a button. A separator ends a check group.
enum ButtonStyle : uint8_t {
    PushButton = 0,
    SeparatorButton = 1,
    CheckGroupButton = 6,
};

struct ToolbarButton {
    int32_t picture;  // index into the toolbar's picture strip
    CommandId commandId;
    uint8_t state;
    uint8_t style;
    int32_t family;  // groups toolbar: 0 wallpaper, 1 frieze, 2 rosette; else 0
};

constexpr int ToolButtonCount = 14;
constexpr int GroupButtonCount = 38;

extern ToolbarButton toolButtons[ToolButtonCount];
extern ToolbarButton groupButtons[GroupButtonCount];

// BuildButtonTables: fills both tables; safe to call again (the result is the same).
void BuildButtonTables();
