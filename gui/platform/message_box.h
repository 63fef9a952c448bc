// Message boxes without an owner window, described by the system's type bits.
#pragma once

#include <QString>

// Type bits, numbered as the system numbers them. 0 is an OK button without icon.
constexpr unsigned MessageBoxIconError = 0x10;
constexpr unsigned MessageBoxTaskModal = 0x2000;
constexpr unsigned MessageBoxRight = 0x80000;
constexpr unsigned MessageBoxRtlReading = 0x100000;

// Buttons whose texts the caller gives; the type bits hold one of these or none.
constexpr unsigned MessageBoxYesNoCancel = 0x3;  // three: yes, no and cancel
constexpr unsigned MessageBoxYesNo = 0x4;        // two: yes and no
constexpr unsigned MessageBoxButtonsMask = 0xF;

// The answers: the OK button; the yes, no and cancel buttons.
constexpr int MessageBoxOk = 1;
constexpr int MessageBoxCancel = 2;
constexpr int MessageBoxYes = 6;
constexpr int MessageBoxNo = 7;

// Shows a modal QMessageBox with no owner and an OK button; returns MessageBoxOk.
// MessageBoxRtlReading gives the box its own right-to-left layout (a QMessageBox would
// otherwise follow the application's direction); MessageBoxRight right-aligns the text.
// Without a QApplication (a tool, or a failure before the GUI exists) the box is
// written to standard error instead.
// With MessageBoxYesNo the box has the two buttons `yesText` and `noText` instead and
// returns MessageBoxYes or MessageBoxNo, or 0 when it is closed without either (Escape,
// or the box's close button). With MessageBoxYesNoCancel it has `cancelText` as a third
// button, which Escape and the close button press too: it returns MessageBoxYes,
// MessageBoxNo or MessageBoxCancel.
int ShowMessageBox(const QString& title, const QString& text, unsigned type,
                   const QString& yesText = {}, const QString& noText = {},
                   const QString& cancelText = {});
