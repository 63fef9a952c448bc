// The one seams table: every operation that the core and the windows reach through a
// seam, so that tests can answer and observe them. An empty entry is the real thing: Qt's
// dialogs and message boxes, the sound library, the core's own defaults; the app fills
// in the core's repaint, beep and reports and the windows' commands at start-up. Tests
// change entries of the current table for a scope with ScopedSeams (core/seams.h).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "core/command_ids.h"
#include "core/document/geometry.h"
#include "core/seams.h"

class QMainWindow;
class QMenu;
class QPrinter;
class QWidget;
struct FileDialogRequest;   // gui/platform/file_dialog.h
struct PictureSizeRequest;  // gui/localisation/picture_size_dialog.h
struct PictureSizeChoice;
struct LatticeRequest;  // gui/localisation/lattice_dialog.h
struct LatticeChoice;
enum class SoundId;  // gui/platform/sound.h

struct PlatformSeams {
    // The core's part: it holds its own copy, installed with this table.
    CoreSeams core;
    // A message box without owner (ShowMessageBox); returns the box's answer.
    std::function<int(const QString& title, const QString& text, unsigned type)> showMessageBox;
    // The open and save dialogs (AskFileName).
    std::function<bool(const FileDialogRequest& request, QString& chosen)> askFileName;
    // The size dialog of an exported bitmap (AskPictureSize); false when cancelled.
    std::function<bool(const PictureSizeRequest& request, PictureSizeChoice& choice)>
        askPictureSize;
    // The lattice dialog (AskLattice); false when cancelled.
    std::function<bool(const LatticeRequest& request, LatticeChoice& choice)> askLattice;
    // The colour dialog (ChooseColour).
    std::function<bool(QWidget* owner, Colour initial, Colour& chosen)> chooseColour;
    // Playing a sound (PlaySoundAsync); true when it started.
    std::function<bool(SoundId sound)> playSound;
    // The page set-up dialog (PageSetup); it may change the printer as a user would.
    std::function<void(QWidget* owner, QPrinter& printer)> setUpPage;
    // The print dialog; it may change the printer and returns whether to print.
    std::function<bool(QWidget* owner, QPrinter& printer)> askPrinter;
    // Dialogs 1 and 2 of the language file; returns the id of the button pressed.
    std::function<int(int dialogId)> runLanguageDialog;
    // A command of a main window, from its menus, toolbars and shortcuts. Empty: none
    // runs.
    std::function<void(QMainWindow& window, CommandId id)> runCommand;
    // A menu of a main window about to open: its check marks, or the language list.
    std::function<void(QMainWindow& window, QMenu* menu)> prepareMenu;
    // A main window was made and shown. Empty: nothing more happens.
    std::function<void(QMainWindow& window)> mainWindowMade;
    // Drawing files dropped on a main window, to be opened. Empty: none opens.
    std::function<void(QMainWindow& window, const QStringList& paths)> openDroppedFiles;
};

// The table in force, its core part as the core holds it.
const PlatformSeams& CurrentSeams();

// InstallSeams: makes `seams` the table in force, its core part included, and returns
// the one it replaces.
PlatformSeams InstallSeams(PlatformSeams seams);
