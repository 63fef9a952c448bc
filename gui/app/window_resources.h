// What the two kinds of window carry from the program's own resources: the main
// window's icon and the drawing widget's pencil cursor. Loaded once for the process.
#pragma once

#include <QCursor>
#include <QIcon>

// RegisterWindowClasses: loads the icon and the cursor; true when both were found.
bool RegisterWindowClasses();
// UnregisterWindowClasses: releases them; windows made afterwards load them again.
void UnregisterWindowClasses();

QIcon MainWindowIcon();
QCursor DrawingCursor();
