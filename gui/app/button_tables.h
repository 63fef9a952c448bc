// The two toolbar button tables, built once before any window exists. Every new window
// builds its toolbars from these same records, so each starts with the buttons of a new
// drawing's style and group (InitialStyle, InitialGroup) checked.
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
    int32_t family;  // groups toolbar: the ButtonFamily that shows it; else 0
};

constexpr int ToolButtonCount = CmdToolLast - CmdToolBase + 1;
constexpr int GroupButtonCount = CmdGroupLast - CmdGroupBase + 1;

extern ToolbarButton toolButtons[ToolButtonCount];
extern ToolbarButton groupButtons[GroupButtonCount];

// BuildButtonTables: fills both tables; safe to call again (the result is the same).
void BuildButtonTables();
