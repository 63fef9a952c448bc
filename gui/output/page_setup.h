// The one printer of the process: the paper, orientation and printer chosen in any
// window serve every later print from every window until the process ends.
#pragma once

class QPrinter;
class QWidget;

// ProcessPrinter: the printer that every page set-up and every print works on. Made at
// first use (a QApplication must exist) and kept for the life of the process.
QPrinter& ProcessPrinter();

// PageSetup: the page set-up dialog on the process printer, owned by `owner` (a main
// window). Whatever the answer, the printer keeps what the dialog leaves in it; margins
// are not kept, since a print always fills the printable area.
void PageSetup(QWidget* owner);

// UsePrintableArea: sets the printer's margins to the least the device allows, so that
// its paint area is the whole printable area of the paper.
void UsePrintableArea(QPrinter& printer);
