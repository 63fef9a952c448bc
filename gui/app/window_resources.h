// What the two kinds of window carry from the program's own resources: the main
// window's icon and the drawing widget's pencil cursor. Loaded once for the process.
#pragma once

#include <QCursor>
#include <QIcon>

// RegisterWindowClasses: loads the icon and the cursor; true when both were found.
bool RegisterWindowClasses();
// UnregisterWindowClasses: releases them; windows made afterwards load them again.
void UnregisterWindowClasses();

// The sizes the window icon is drawn in, each its own picture, so the system takes a
// crisp one at every scale instead of stretching a small one.
constexpr int WindowIconSizes[] = {16, 20, 22, 24, 32, 48, 64, 128, 256};

QIcon MainWindowIcon();
QCursor DrawingCursor();
