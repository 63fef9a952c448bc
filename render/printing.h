// Page set-up and printing of a drawing on one page at true scale.
#pragma once

#include "document/document.h"

class QWidget;

// PageSetup: the page set-up dialog; its choice serves every later print of the process.
void PageSetup(QWidget* owner);
// PrintDrawing: asks for the printer and prints the drawing on one page.
void PrintDrawing(QWidget* owner, Document& document);
