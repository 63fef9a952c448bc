#include "render/printing.h"

// Printing lands with its own change; until then the commands do nothing.
void PageSetup(QWidget*) {}
void PrintDrawing(QWidget*, Document&) {}
