// Entry of both programs, `vesk` (UTF-16 at the system boundary) and `vesk-ansi`.
#include <QApplication>

#include "gui/app/startup.h"

int main(int, char** argv) {
    // No command-line options are read, Qt's own included.
    int argumentCount = 1;
    QApplication application(argumentCount, argv);
    Q_INIT_RESOURCE(resources);
    return RunProgram();
}
