// The keyboard shortcuts: Ctrl+C, Ctrl+N, Ctrl+P, Ctrl+W and Ctrl+Z, and Redo's
// Ctrl+Shift+Z and Ctrl+Y, send the same command ids as the menu. No other key is handled
// as a command.
#pragma once

#include "core/command_ids.h"

struct Accelerator {
    int key;        // Qt::Key
    int modifiers;  // Qt::KeyboardModifiers held with it, exactly
    CommandId commandId;
};

constexpr int AcceleratorCount = 7;
extern const Accelerator acceleratorTable[AcceleratorCount];

// InstallAccelerators: from now on a matching key press addressed to a main window (or
// any widget inside one) runs the command for that window. Installing twice is harmless.
void InstallAccelerators();
