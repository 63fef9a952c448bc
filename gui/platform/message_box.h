// Message boxes without an owner window, described by the system's type bits.
#pragma once

#include <QString>

// Type bits, numbered as the system numbers them. 0 is an OK button without icon.
constexpr unsigned MessageBoxIconError = 0x10;
constexpr unsigned MessageBoxTaskModal = 0x2000;
constexpr unsigned MessageBoxRight = 0x80000;
constexpr unsigned MessageBoxRtlReading = 0x100000;

// The answer of a box with only an OK button.
constexpr int MessageBoxOk = 1;

// Shows a modal QMessageBox with no owner and an OK button; returns MessageBoxOk.
// MessageBoxRtlReading gives the box its own right-to-left layout (a QMessageBox would
// otherwise follow the application's direction); MessageBoxRight right-aligns the text.
// Without a QApplication (a tool, or a failure before the GUI exists) the box is
// written to standard error instead.
int ShowMessageBox(const QString& title, const QString& text, unsigned type);
