/*
 * Fills the two global arrays of button records from the button positions alone. A position serves
 * as the picture index and as the offset of the command from its base, so the dispatcher can
 * subtract the base to get the chosen value back. Separators take up positions in the same
 * numbering.
 */
#include "gui/app/button_tables.h"

#include "core/document/drawing_mode.h"
#include "core/document/group_index.h"
#include "core/document/stroke_style.h"

ToolbarButton toolButtons[ToolButtonCount];
ToolbarButton groupButtons[GroupButtonCount];

namespace {
constexpr int ToolSeparators[] = {ColourCurveSeparator, CurveWidthSeparator, WidthModeSeparator};

// The buttons of a new drawing's style and a new window's drawing mode, which start
// checked.
bool IsInitialChoice(int position) {
    // Colours, curve kinds, widths and drawing modes share one run of positions, so a single
    // number can be held against all four.
    return position == InitialStyle.colourIndex ||
           position == static_cast<int>(InitialStyle.curveKind) ||
           position == InitialStyle.widthIndex || position == static_cast<int>(InitialDrawingMode);
}
}  // namespace

void BuildButtonTables() {
    for (int i = 0; i < ToolButtonCount; ++i) {
        ToolbarButton& button = toolButtons[i];
        button = {};
        button.picture = i;
        button.commandId = static_cast<CommandId>(CmdToolBase + i);
        button.state = ButtonEnabled;
        button.style = CheckGroupButton;
        // A separator keeps its picture and command, but loses the enabled bit set above.
        for (int separator : ToolSeparators) {
            if (i == separator) {
                button.state = 0;
                button.style = SeparatorButton;
            }
        }
        // Adds to the enabled bit: 0x04 becomes 0x05.
        if (IsInitialChoice(i)) button.state |= ButtonChecked;
    }
    for (int i = 0; i < GroupButtonCount; ++i) {
        ToolbarButton& button = groupButtons[i];
        button = {};
        button.picture = i;
        button.commandId = static_cast<CommandId>(CmdGroupBase + i);
        button.family = ButtonFamilyOf(i);
        if (i == MoreChoicesPosition) {
            button.state = ButtonEnabled;
            button.style = PushButton;
        } else if (i == GroupSeparatorPosition) {
            // Its state stays 0 from the reset above.
            button.style = SeparatorButton;
        } else {
            button.state = ButtonEnabled;
            button.style = CheckGroupButton;
            if (i == InitialGroup) button.state |= ButtonChecked;
        }
    }
}
