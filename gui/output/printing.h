// Printing a drawing on one page at true scale: 0.1 mm per logical unit, the drawing's
// origin at the centre of the printable area, the pattern filling all of it.
#pragma once

#include <functional>

#include "core/document/document.h"
#include "gui/output/page_setup.h"

class QPrinter;
class QWidget;

// The answers of the background question (dialog 1 of the language file).
constexpr int PrintWithBackground = 256;
constexpr int PrintOnWhite = 257;
constexpr int PrintCancel = 258;

// The name the print queue shows, and the file name a print to PDF suggests.
extern const char* const PrintDocumentName;

// PrintDrawing: when the background is not white, asks whether to print it; then the
// print dialog on the process printer; then one page. Cancelling either prints nothing.
void PrintDrawing(QWidget* owner, Document& document);

// PrintPage: the drawing as one job of one page on `printer`, filling its printable
// area; on white when `onWhite`, the document's own background untouched afterwards.
// Returns false when the job could not be started or finished.
bool PrintPage(QPrinter& printer, Document& document, bool onWhite);

// Seam for tests: answers in place of the print dialog. It may change the printer (for
// example to PDF output) and returns whether to print; an empty asker restores the
// real dialog.
using PrintDialogAsker = std::function<bool(QWidget* owner, QPrinter& printer)>;
void SetPrintDialogAsker(PrintDialogAsker asker);
