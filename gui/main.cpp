// Entry of both programs, `vesk` (UTF-16 at the system boundary) and `vesk-ansi`.
#include <QApplication>

#include "gui/app/command_line.h"
#include "gui/app/startup.h"

int main(int argc, char** argv) {
    // Qt reads none of its own options (-platform, -style, -reverse...): every argument
    // is the program's, so a drawing may have any name and the language alone decides
    // the reading order. Qt's environment variables still work.
    const QStringList arguments = CommandLineArguments(argc, argv);
    UseOffscreenWithoutDisplay(ReadCommandLine(arguments));
    int qtArgumentCount = 1;
    QApplication application(qtArgumentCount, argv);
    Q_INIT_RESOURCE(resources);
    return RunProgram(arguments);
}
