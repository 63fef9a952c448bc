// Dialog titles shown whole. A window's title bar cuts a title that is wider than the
// window, and a small dialog (a spin box and two buttons) is narrower than many a
// translated title: such a dialog is made wide enough for its title.
#pragma once

#include <QString>

class QWidget;

// TitleBarWidth: how wide a window must be for its title bar to show `title` whole,
// beside the window's icon and its buttons, in device-independent pixels. An estimate:
// the title bar is the desktop's, drawn in its own font, so the title is measured in a
// bold title-bar font with room for the decorations.
int TitleBarWidth(const QString& title);

// KeepTitleWhole: makes `dialog` at least TitleBarWidth of its present title wide,
// through its layout when it has one (a layout of fixed size included). Call it once the
// title and the layout are set.
void KeepTitleWhole(QWidget& dialog);
