#include "gui/output/page_setup.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>

#include "gui/platform/platform_seams.h"

QPrinter& ProcessPrinter() {
    // Never destroyed: the printer's engine may need the platform's print support,
    // which is gone once the application object has been destroyed at exit.
    static QPrinter* const printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

void UsePrintableArea(QPrinter& printer) {
    printer.setFullPage(false);
    const QPageLayout layout = printer.pageLayout();
    printer.setPageMargins(layout.minimumMargins(), layout.units());
}

void PageSetup(QWidget* owner) {
    QPrinter& printer = ProcessPrinter();
    if (const auto setUp = CurrentSeams().setUpPage) {
        setUp(owner, printer);
    } else {
        // The dialog writes its choice into the printer on OK and leaves it alone on
        // Cancel, so the printer holds the right settings either way.
        QPageSetupDialog dialog(&printer, owner);
        dialog.exec();
    }
    UsePrintableArea(printer);
}
