// Every command the main window understands. Menus (from the language file), the
// keyboard shortcuts and both toolbars all send these same ids, so the dispatcher never
// needs to know where a command came from.
#pragma once

#include <cstdint>

#include "core/in_range.h"

using CommandId = uint16_t;

constexpr CommandId CmdNew = 0;
constexpr CommandId CmdOpen = 1;
constexpr CommandId CmdClose = 2;
constexpr CommandId CmdSave = 3;
constexpr CommandId CmdSaveAs = 4;
constexpr CommandId CmdPageSetup = 5;
constexpr CommandId CmdPrint = 6;
constexpr CommandId CmdExit = 7;
constexpr CommandId CmdExport = 8;
constexpr CommandId CmdExportTile = 9;
constexpr CommandId CmdUndo = 16;
constexpr CommandId CmdCopy = 17;
constexpr CommandId CmdClear = 18;
constexpr CommandId CmdRedo = 19;
constexpr CommandId CmdColourBySymmetry = 32;
constexpr CommandId CmdShowGuide = 33;
constexpr CommandId CmdBackground = 34;
constexpr CommandId CmdNotationA = 35;
constexpr CommandId CmdNotationB = 36;
constexpr CommandId CmdKeepDrawing = 37;  // a group choice redraws the strokes in it
// Options > Smooth Lines: antialiased lines on pixels, for the whole process.
constexpr CommandId CmdSmoothLines = 38;
constexpr CommandId CmdLattice = 39;
constexpr CommandId CmdZoomIn = 40;
constexpr CommandId CmdZoomOut = 41;
constexpr CommandId CmdTrueScale = 42;
constexpr CommandId CmdHelp1 = 48;
constexpr CommandId CmdHelp2 = 49;
constexpr CommandId CmdHelp3 = 50;
constexpr CommandId CmdAbout = 51;

// Language items: CmdLanguageBase + primary language id (0..1023). The language popup of a
// language file starts with one of them.
constexpr CommandId CmdLanguageBase = 4096;
constexpr CommandId CmdLanguageLast = 5119;

// Tools toolbar: CmdToolBase + button position. A position is the value the button
// chooses (colour index, curve kind, width index or drawing mode); three separators part
// the four kinds.
constexpr CommandId CmdToolBase = 8192;
constexpr CommandId CmdToolLast = 8208;
constexpr int ColourCurveSeparator = 6;
constexpr int CurveWidthSeparator = 9;
constexpr int WidthModeSeparator = 14;

// Groups toolbar: CmdGroupBase + button position, which is the group index (GroupIndex);
// position 0 is more-choices, 1 a separator.
constexpr CommandId CmdGroupBase = 8448;
constexpr CommandId CmdMoreChoices = 8448;
constexpr CommandId CmdGroupLast = 8485;

constexpr bool IsLanguageCommand(int id) {
    return InRange<int>(id, CmdLanguageBase, CmdLanguageLast);
}
constexpr bool IsToolCommand(int id) {
    return InRange<int>(id, CmdToolBase, CmdToolLast);
}
constexpr bool IsGroupCommand(int id) {
    return InRange<int>(id, CmdGroupBase, CmdGroupLast);
}
