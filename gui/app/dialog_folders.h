// Where the open and save dialogs start: in the folder of the window's file, else in the
// folder last chosen in a dialog during this run, else in the user's Pictures or
// Documents folder. Never the program's folder or the one it was started from: neither
// is where a user keeps drawings.
#pragma once

#include <QString>

// DialogStartFolder: the folder a dialog for a window whose file is `fileName` (empty
// when it has none) starts in.
QString DialogStartFolder(const QString& fileName);

// RememberDialogFolder: the folder of `chosen`, a name the user picked in a dialog,
// becomes the last folder used.
void RememberDialogFolder(const QString& chosen);

// ForgetDialogFolder: no folder has been used yet, as at start-up.
void ForgetDialogFolder();
