#include "gui/app/button_tables.h"

#include "core/symmetry/symmetry_group.h"

ToolbarButton toolButtons[ToolButtonCount];
ToolbarButton groupButtons[GroupButtonCount];

namespace {
// Positions of the new document's style and group, which start checked.
constexpr int InitialColour = 0;
constexpr int InitialCurveKind = 8;
constexpr int InitialWidth = 10;
constexpr int InitialGroup = 9;
constexpr int ToolSeparators[] = {6, 9};

int32_t FamilyOfPosition(int position) {
    if (position >= FirstRosetteGroup) return 2;
    if (position >= FirstFriezeGroup) return 1;
    return 0;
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
        for (int separator : ToolSeparators) {
            if (i == separator) {
                button.state = 0;
                button.style = SeparatorButton;
            }
        }
        if (i == InitialColour || i == InitialCurveKind || i == InitialWidth) {
            button.state |= ButtonChecked;
        }
    }
    for (int i = 0; i < GroupButtonCount; ++i) {
        ToolbarButton& button = groupButtons[i];
        button = {};
        button.picture = i;
        button.commandId = static_cast<CommandId>(CmdGroupBase + i);
        button.family = FamilyOfPosition(i);
        if (i == 0) {
            button.state = ButtonEnabled;
            button.style = PushButton;
        } else if (i == 1) {
            button.style = SeparatorButton;
        } else {
            button.state = ButtonEnabled;
            button.style = CheckGroupButton;
            if (i == InitialGroup) button.state |= ButtonChecked;
        }
    }
}
