// Printing a drawing on one page at true scale: 0.1 mm per logical unit, the drawing's
// origin at the centre of the printable area, the pattern filling all of it.
#pragma once

#include "core/document/document.h"
#include "gui/output/page_setup.h"

class QPrinter;
class QWidget;

// The name the print queue shows, and the file name a print to PDF suggests.
extern const char* const PrintDocumentName;

// PrintWithDialog: the print dialog on the process printer, then one page, on white when
// `onWhite`. Cancelling prints nothing.
void PrintWithDialog(QWidget* owner, Document& document, bool onWhite);

// PrintPage: the drawing as one job of one page on `printer`, filling its printable
// area; on white when `onWhite`, the document's own background untouched afterwards.
// Returns false when the job could not be started or finished.
bool PrintPage(QPrinter& printer, Document& document, bool onWhite);
