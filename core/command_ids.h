// Every command the main window understands. Menus (from the language file), the
// keyboard shortcuts and both toolbars all send these same ids, so the dispatcher never
// needs to know where a command came from.
#pragma once

#include <cstdint>

using CommandId = uint16_t;

constexpr CommandId CmdNew = 0;
constexpr CommandId CmdOpen = 1;
constexpr CommandId CmdClose = 2;
constexpr CommandId CmdSave = 3;
constexpr CommandId CmdSaveAs = 4;
constexpr CommandId CmdPageSetup = 5;
constexpr CommandId CmdPrint = 6;
constexpr CommandId CmdExit = 7;
constexpr CommandId CmdUndo = 16;
constexpr CommandId CmdCopy = 17;
constexpr CommandId CmdClear = 18;
constexpr CommandId CmdColourBySymmetry = 32;
constexpr CommandId CmdShowGuide = 33;
constexpr CommandId CmdBackground = 34;
constexpr CommandId CmdNotationA = 35;
constexpr CommandId CmdNotationB = 36;
constexpr CommandId CmdHelp1 = 48;
constexpr CommandId CmdHelp2 = 49;
constexpr CommandId CmdHelp3 = 50;
constexpr CommandId CmdAbout = 51;

// Language items: CmdLanguageBase + primary language id (0..1023).
constexpr CommandId CmdLanguageBase = 4096;
constexpr CommandId CmdLanguageLast = 5119;

// Tools toolbar: CmdToolBase + button position (0..13; 6 and 9 are separators).
constexpr CommandId CmdToolBase = 8192;
constexpr CommandId CmdToolLast = 8205;

// Groups toolbar: CmdGroupBase + button position; position 0 is more-choices, 1 a
// separator, 2..37 the symmetry groups.
constexpr CommandId CmdGroupBase = 8448;
constexpr CommandId CmdMoreChoices = 8448;
constexpr CommandId CmdGroupLast = 8485;

// String ids of the language file that the shell reads.
constexpr int TitleStringId = 256;
constexpr int TitleCapacity = 16;       // a new window shows at most 15 characters
constexpr int ToolTipStringBase = 512;  // tool button k asks for 512 + k
constexpr int NotationAStringBase = 768;
constexpr int NotationBStringBase = 1024;
constexpr int HelpTitle1 = 1280;
constexpr int HelpTitle2 = 1282;
constexpr int HelpTitle3 = 1284;
