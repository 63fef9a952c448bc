// The switch of the running program to another language: every main window takes the
// title, reading order and menu bar of the new language at once.
#pragma once

#include <cstdint>

class QWidget;

// SwitchLanguage: loads the language (a primary language id) and relocalises every
// main window. When the loaded language cannot be replaced, the windows stay as they are.
void SwitchLanguage(int32_t primaryLanguage);

// RelocaliseWindow: gives a main window the title, reading order and menu bar of the
// loaded language; any other window (a dialog, a message box) is left alone.
void RelocaliseWindow(QWidget* window);
