// The keyboard shortcuts. Each row of the table sends its command as the menu does, and
// the menus show the first row of each command beside its item. A row is a key
// combination that works everywhere and, where the desktop has one for the command, its
// standard key (QKeySequence::StandardKey), whose bindings work too: Copy also answers
// Ctrl+Insert. A new shortcut is one row. Keys in dialogs and open menus belong to them;
// no other key is handled.
#pragma once

#include <QKeyCombination>
#include <QKeySequence>
#include <optional>
#include <span>

#include "core/command_ids.h"

class QKeyEvent;
class QMenuBar;

struct Accelerator {
    CommandId commandId;
    QKeyCombination keys;                   // shown in the menus
    QKeySequence::StandardKey standardKey;  // QKeySequence::UnknownKey when there is none
};

// Every shortcut, in the order the menus read them.
std::span<const Accelerator> Accelerators();

// The command a key press asks for, if any.
std::optional<CommandId> AcceleratorCommand(const QKeyEvent& key);

// The keys shown beside the menu item of `id`, as the desktop writes them ("Ctrl+S",
// "Strg+S"); empty for a command without a shortcut.
QString ShortcutText(CommandId id);

// ShowShortcutsIn: every item of `menuBar` whose command has a shortcut shows it; a
// shortcut that the language file wrote after a tab in the item's text gives way to it.
void ShowShortcutsIn(QMenuBar* menuBar);

// InstallAccelerators: from now on a matching key press addressed to a main window (or
// any widget inside one) runs the command for that window through the seams table's
// runCommand. Installing twice is harmless.
void InstallAccelerators();
