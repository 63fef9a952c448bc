// Every id the program reads from a language file (strings, dialogs and their buttons)
// and the buffers the texts are cut to. A capacity counts characters of the program's
// width, terminator included: a capacity of 16 keeps 15 characters.
#pragma once

// Strings. A message box is a pair: the text's id is the title's id + 1.
constexpr int VersionStringId = 0;         // begins with the version code
constexpr int ProgramTitleStringId = 256;  // the title of a window without a file
constexpr int ToolTipStringBase = 512;     // the tool button at position k: 512 + k
constexpr int NotationAStringBase = 768;   // group button i, orbifold names: 768 + i
constexpr int NotationBStringBase = 1024;  // group button i, crystallographic names
constexpr int HelpTitle1 = 1280;           // the three help boxes
constexpr int HelpTitle2 = 1282;
constexpr int HelpTitle3 = 1284;
constexpr int WrongPlatformTitle = 1536;  // `vesk` on an 8-bit system; never here
constexpr int PlatformNoteTitle = 1538;   // the start-up note of `vesk-ansi`
constexpr int DrawingOpenError = 1540;    // the file cannot be opened
constexpr int NotDrawingError = 1542;     // the file is not a drawing file
constexpr int DrawingCreateError = 1544;  // the file cannot be created or written
constexpr int DiskFullError = 1856;       // the file cannot be written: the disk is full
// The offer at start of the drawings an earlier run left unsaved: its title, its text
// for one drawing and for several (the count at %1), and its two buttons.
constexpr int RecoveryOfferTitle = 1858;
constexpr int RecoveryOfferOneText = 1859;
constexpr int RecoveryOfferManyText = 1860;
constexpr int RecoveryRestoreButton = 1861;
constexpr int RecoveryDiscardButton = 1862;
// The command line's usage text, line by line, and its usage errors. The usage line is
// 1792, the program, 1793 and 1799 in brackets; an error line holds its option at %1.
constexpr int UsageHeading = 1792;             // "Usage:"
constexpr int UsageOptionsPlaceholder = 1793;  // "[OPTION...]"
constexpr int UsageDescription = 1794;         // what the program does, one sentence
constexpr int UsageOptionsHeading = 1795;      // "Options:"
constexpr int HelpOptionText = 1796;           // what --help does
constexpr int VersionOptionText = 1797;        // what --version does
constexpr int UsageArgumentsHeading = 1798;    // "Arguments:"
constexpr int FileArgumentName = 1799;         // "FILE"
constexpr int FileArgumentText = 1800;         // what a file argument does
constexpr int UnknownOptionText = 1801;        // "Unknown option: %1"
constexpr int MissingValueText = 1802;         // "%1 needs a value"
constexpr int UnexpectedValueText = 1803;      // "%1 takes no value"

// Dialogs and the ids of their buttons, which are the dialogs' results.
constexpr int BackgroundDialogId = 1;  // asked before printing a coloured background
constexpr int PrintWithBackground = 256;
constexpr int PrintOnWhite = 257;
constexpr int PrintCancel = 258;
constexpr int AboutDialogId = 2;
constexpr int AboutOkButton = 1;

// Buffers.
constexpr int NewWindowTitleCapacity = 16;     // the title a new window starts with
constexpr int RelocalisedTitleCapacity = 64;   // the title after a language switch
constexpr int FileCommandTitleCapacity = 128;  // the title after an open or a save
constexpr int TooltipTextCapacity = 64;        // a toolbar button's tooltip
constexpr int MessageTitleCapacity = 64;       // the title of a message box
constexpr int HelpTextCapacity = 2048;         // the text of a help box
constexpr int ErrorTextCapacity = 256;         // the text of an error box
constexpr int PlatformNoteTextCapacity = 512;  // the text of the start-up note
constexpr int CommandLineTextCapacity = 256;   // a line of the usage or a usage error
