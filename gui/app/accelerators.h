// The keyboard shortcuts: Ctrl+C, Ctrl+N, Ctrl+P, Ctrl+W and Ctrl+Z send the same command
// ids as the menu. No other key is handled.
#pragma once

#include "core/command_ids.h"

struct Accelerator {
    int key;  // Qt::Key
    CommandId commandId;
};

constexpr int AcceleratorCount = 5;
extern const Accelerator acceleratorTable[AcceleratorCount];

// InstallAccelerators: from now on a matching key press addressed to a main window (or
// any widget inside one) runs the command for that window. Installing twice is harmless.
void InstallAccelerators();
