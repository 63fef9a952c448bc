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
// A file to be written is no file but a device, a folder or a pipe (the path at %1).
constexpr int NotAFileError = 2112;
// A window's recovery copy cannot be written: the folder is unusable (its path at %1),
// the disk is full, or the write failed otherwise (the folder at %1).
constexpr int RecoveryFolderUnusableText = 2114;
constexpr int RecoveryDiskFullText = 2115;
constexpr int RecoveryWriteFailedText = 2116;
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
// Exports: four message boxes, the two size dialogs, the file types, and the command
// line's export options with their usage errors (each holds its option at %1).
constexpr int ExportWriteError = 1824;         // the picture file cannot be written
constexpr int ExportTooLargeError = 1826;      // the picture cannot be made in memory
constexpr int NoRepeatTileError = 1828;        // the tile would need too many rows
constexpr int UnknownPictureTypeError = 1830;  // neither .png, .svg nor .pdf
constexpr int PictureSizeTitle = 1832;         // the size dialog of the view
constexpr int PictureWidthLabel = 1833;        // "Width in pixels:"
constexpr int PictureHeightText = 1834;        // "Height: %1 pixels"
constexpr int TransparentBackgroundText = 1835;
constexpr int TileSizeTitle = 1836;   // the size dialog of the repeat tile
constexpr int TileWidthLabel = 1837;  // "Tile width in pixels:"
constexpr int PngTypeName = 1838;     // the save dialog's file types
constexpr int SvgTypeName = 1839;
constexpr int PdfTypeName = 1840;
constexpr int ExportOptionText = 1841;      // what --export does
constexpr int ExportValueName = 1842;       // "OUT"
constexpr int TileOptionText = 1843;        // what --tile does
constexpr int SizeOptionText = 1844;        // what --size does
constexpr int SizeValueName = 1845;         // "WxH"
constexpr int WidthOptionText = 1846;       // what --width does
constexpr int WidthValueName = 1847;        // "PIXELS"
constexpr int BadSizeText = 1848;           // "%1 needs a size such as 800x600"
constexpr int BadWidthText = 1849;          // "%1 needs a number of pixels ..."
constexpr int ExportFileCountText = 1850;   // "%1 needs exactly one drawing file"
constexpr int ExportOnlyText = 1851;        // "%1 works only with --export"
constexpr int UnknownTileTypeError = 1852;  // a repeat tile neither .png nor .svg
// The window's status bar: what a click does now (the pen hint), one line for each state
// of the pen.
constexpr int PenHintStartText = 2048;     // no stroke under way: a click starts one
constexpr int PenHintContinueText = 2049;  // a stroke under way: a click adds a point
// The same in freehand mode, where a drag draws as well.
constexpr int FreehandHintStartText = 2144;
constexpr int FreehandHintContinueText = 2145;
// Notes after commands: a clear, a group choice that cleared the drawing, an Undo that
// brought a cleared drawing back; a save, an export (the file's name at %1), a copy.
constexpr int ClearedNote = 2050;
constexpr int GroupClearedNote = 2051;
constexpr int BroughtBackNote = 2052;
constexpr int SavedNote = 2053;
constexpr int ExportedNote = 2054;
constexpr int CopiedNote = 2055;
// The question on closing a window with unsaved changes: its title, its text for a
// drawing with a file (the file's name at %1) and for one without, and its three buttons.
constexpr int UnsavedChangesTitle = 2056;
constexpr int UnsavedFileText = 2057;
constexpr int UnsavedNewDrawingText = 2058;
constexpr int UnsavedSaveButton = 2059;
constexpr int UnsavedDiscardButton = 2060;
constexpr int UnsavedCancelButton = 2061;
// The save dialogs of File > Export... and File > Export Repeat Tile...
constexpr int ExportDialogTitle = 2062;
constexpr int ExportTileDialogTitle = 2063;

// The lattice dialog: its title, the label of each length (in mm), its button that puts
// the standard lattice back, the name of each type of lattice, the note when a length
// asked for is not one the pattern allows, the zoom shown (its percentage at %1), and
// the hint over a handle.
constexpr int LatticeDialogTitle = 2208;
constexpr int LatticePeriodLabel = 2209;
constexpr int LatticeFirstLengthLabel = 2210;
constexpr int LatticeSecondAcrossLabel = 2211;
constexpr int LatticeSecondUpLabel = 2212;
constexpr int LatticeWidthLabel = 2213;
constexpr int LatticeHeightLabel = 2214;
constexpr int LatticeAcrossDiagonalLabel = 2215;
constexpr int LatticeUpDiagonalLabel = 2216;
constexpr int LatticeSideLabel = 2217;
constexpr int LatticeMotifRadiusLabel = 2218;
constexpr int LatticeStandardButton = 2219;
constexpr int ObliqueLatticeName = 2220;  // then rectangular, centred rectangular, square,
                                          // hexagonal, frieze and rosette, in that order
constexpr int LatticeNearestNote = 2227;
constexpr int ZoomIndicatorText = 2228;
constexpr int LatticeHandleHint = 2229;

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
constexpr int LatticeNoteCapacity = 256;       // the lattice's note and hint in the status bar
constexpr int StatusTextCapacity = 128;        // a line of the status bar
constexpr int QuestionTextCapacity = 256;      // the text of a question box
