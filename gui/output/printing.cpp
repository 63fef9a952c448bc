#include "gui/output/printing.h"

#include <QAbstractPrintDialog>
#include <QDir>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRect>

#include "core/render/scene.h"
#include "gui/platform/painter_surface.h"
#include "gui/platform/platform_seams.h"

const char* const PrintDocumentName = "Vesk Picture";

namespace {

bool AskForPrinter(QWidget* owner, QPrinter& printer) {
    if (const auto ask = CurrentSeams().askPrinter) return ask(owner, printer);
    QPrintDialog dialog(&printer, owner);
    // One page, always the whole picture: no page range, selection or current page.
    // Printing to a PDF file stays on offer, so a machine without a printer can print.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    printer.setPrintRange(QPrinter::AllPages);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

void PrintWithDialog(QWidget* owner, Document& document, bool onWhite) {
    QWidget* topLevel = owner != nullptr ? owner->window() : nullptr;
    QPrinter& printer = ProcessPrinter();
    const QString name = QString::fromLatin1(PrintDocumentName);
    printer.setDocName(name);
    // Without a printer the dialog can only print to a file; some platforms offer just
    // a folder for it, so suggest a whole file under the picture's name.
    if (printer.outputFileName().isEmpty() && QPrinterInfo::availablePrinterNames().isEmpty())
        printer.setOutputFileName(QDir::home().filePath(name + QStringLiteral(".pdf")));
    if (!AskForPrinter(topLevel, printer)) return;
    // A job the printer refuses is abandoned; the print dialog has already checked that
    // a chosen PDF file can be written.
    PrintPage(printer, document, onWhite);
}

bool PrintPage(QPrinter& printer, Document& document, bool onWhite) {
    printer.setDocName(QString::fromLatin1(PrintDocumentName));
    UsePrintableArea(printer);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // The painter's origin is the corner of the printable area and the device's size is
    // that area, in printer dots.
    const DeviceRect page{0, 0, printer.width(), printer.height()};
    // Copies that reach past the printable area would otherwise land in the margins.
    // The clip is in the page's own dots: the process printer's engine outlives each
    // painter and would otherwise map it through the transform the last job left.
    painter.resetTransform();
    painter.setClipRect(QRect(0, 0, page.right, page.bottom));
    const Colour background = document.backgroundColour;
    if (onWhite) document.backgroundColour = White;
    {
        PainterSurface surface(painter, printer.logicalDpiX(), printer.logicalDpiY());
        RenderPass pass{};
        RenderScene(surface, page, document, pass);
    }
    document.backgroundColour = background;
    return painter.end();
}
