// Entry of both programs, `vesk` (UTF-16 at the system boundary) and `vesk-ansi`.
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>

#include "gui/app/command_line.h"
#include "gui/app/startup.h"

int main(int argc, char** argv) {
    // Qt reads none of its own options (-platform, -style, -reverse...): every argument
    // is the program's, so a drawing may have any name and the language alone decides
    // the reading order. Qt's environment variables still work.
    const QStringList arguments = CommandLineArguments(argc, argv);
    int qtArgumentCount = 1;
    switch (ToolkitFor(ReadCommandLine(arguments).mode)) {
        case Toolkit::Terminal: {
            // Text alone: no platform plugin is loaded, so no display is needed.
            QCoreApplication application(qtArgumentCount, argv);
            return RunProgram(arguments);
        }
        case Toolkit::Pictures: {
            // Pictures drawn in memory: the offscreen platform, whatever display there is
            // (a set but unreachable one would end the program otherwise).
            char platformOption[] = "-platform";
            char offscreen[] = "offscreen";
            char* qtArguments[] = {argv[0], platformOption, offscreen, nullptr};
            int pictureArgumentCount = 3;
            QGuiApplication application(pictureArgumentCount, qtArguments);
            return RunProgram(arguments);
        }
        case Toolkit::Desktop:
            break;
    }
    QApplication application(qtArgumentCount, argv);
    Q_INIT_RESOURCE(resources);
    return RunProgram(arguments);
}
