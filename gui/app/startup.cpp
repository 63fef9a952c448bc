#include "gui/app/startup.h"

#include <QApplication>
#include <QFileInfo>
#include <QString>
#include <QWidget>

#include <csignal>
#include <utility>

#include "core/document/document.h"
#include "core/memory_balance.h"
#include "core/seams.h"
#include "gui/app/accelerators.h"
#include "gui/app/button_tables.h"
#include "gui/app/command_line.h"
#include "gui/app/command_line_export.h"
#include "gui/app/dispatcher.h"
#include "gui/app/file_commands.h"
#include "gui/app/main_window.h"
#include "gui/app/recovery_copies.h"
#include "gui/app/window_resources.h"
#include "gui/localisation/language_module.h"
#include "gui/platform/message_box.h"
#include "gui/platform/platform_seams.h"
#include "gui/platform/sound.h"

namespace {

// A fixed report shown as a message box of `type`.
FixedReport FixedReportBox(unsigned type) {
    // The type is captured by value because the report is called long after this function has
    // returned.
    return [type](const char* caption, const char* text) {
        // The fixed texts keep the line ends of their origin; a Qt box wants plain '\n'.
        const auto plain = [](const char* fixed) {
            return QString::fromLatin1(fixed).remove(QLatin1Char('\r'));
        };
        ShowMessageBox(plain(caption), plain(text), type);
    };
}

// Every change of a drawing asks for its repaint: the window's title and status bar
// follow it there.
void RepaintDrawing(void* drawingWindow) {
    if (drawingWindow == nullptr) return;
    auto* widget = static_cast<QWidget*>(drawingWindow);
    widget->update();
    if (auto* window = qobject_cast<MainWindow*>(widget->window())) window->drawingChanged();
}

// Main windows only ever hand themselves to these three.
void RunWindowCommand(QMainWindow& window, CommandId id) {
    auto& mainWindow = static_cast<MainWindow&>(window);
    DispatchCommand(id, mainWindow, mainWindow.document());
}

void PrepareWindowMenu(QMainWindow& window, QMenu* menu) {
    UpdateMenuChecks(menu, static_cast<MainWindow&>(window).document());
}

void OpenFilesDroppedOn(QMainWindow& window, const QStringList& paths) {
    OpenDroppedFiles(static_cast<MainWindow&>(window).document(), paths);
}

// The name the program was started by, as the terminal texts show it.
QString ProgramName(const QStringList& arguments) {
    // An empty argument list gives an empty name here, and the application name takes its place.
    const QString name = QFileInfo(arguments.value(0)).fileName();
    return name.isEmpty() ? QCoreApplication::applicationName() : name;
}

// --help and usage errors, in the loaded language; returns the exit code.
int AnswerOnTerminal(const QString& program, const CommandLineRequest& request) {
    const bool error = request.mode == CommandLineMode::UsageError;
    const QString problem = error ? UsageErrorLine(program, request) : QString();
    PrintToTerminal(problem + CommandLineUsage(program), error);
    // This path returns from RunProgram before its closing ReleaseLanguage, so the language is
    // released here.
    ReleaseLanguage();
    return error ? UsageErrorExitCode : 0;
}

}  // namespace

void InstallFatalReports() {
    PlatformSeams seams = CurrentSeams();
    seams.core.reportInternalError = FixedReportBox(MessageBoxTaskModal);
    seams.core.reportMemoryLeak = FixedReportBox(MessageBoxTaskModal | MessageBoxIconError);
    InstallSeams(std::move(seams));
}

void InitialiseToolkit() {
    PlatformSeams seams = CurrentSeams();
    seams.core.invalidateDrawing = RepaintDrawing;
    seams.core.beep = SystemBeep;
    seams.runCommand = RunWindowCommand;
    seams.prepareMenu = PrepareWindowMenu;
    seams.openDroppedFiles = OpenFilesDroppedOn;
    InstallSeams(std::move(seams));
    QApplication::setQuitOnLastWindowClosed(false);
}

int RunMessageLoop() {
    SetMessageLoopRunning(true);
    // With no window left, nothing would remain to end the loop through its destructor, so it is
    // not entered.
    const int result = windowCount > 0 ? QApplication::exec() : 0;
    SetMessageLoopRunning(false);
    return result;
}

void OpenStartWindows(const QStringList& files) {
    for (const QString& file : files)
        OpenFileInNewWindow(file);
    // Counts windows, not files: if none of the files left a window open, a blank one is made.
    if (windowCount == 0) NewMainWindow();
}

void IgnoreFileSizeSignal() {
    // With the signal ignored, a write beyond the file size limit fails with an error the caller
    // can handle instead of killing the program.
    std::signal(SIGXFSZ, SIG_IGN);
}

int RunProgram(const QStringList& arguments) {
    IgnoreFileSizeSignal();
    InstallFatalReports();
    const CommandLineRequest request = ReadCommandLine(arguments);
    const QString program = ProgramName(arguments);
    // The version needs no language: it is the same in every one.
    if (request.mode == CommandLineMode::Version) {
        PrintToTerminal(VersionLine(program), false);
        return 0;
    }
    if (request.mode == CommandLineMode::Export) return RunExport(program, request);
    LoadLanguage(UserDefaultLanguageId());
    if (request.mode != CommandLineMode::OpenWindows) return AnswerOnTerminal(program, request);
    ShowPlatformNote();
    BuildButtonTables();
    InitialiseToolkit();
    // Must precede OpenStartWindows, as only windows made afterwards keep a recovery copy.
    EnableRecoveryCopies();
    RegisterWindowClasses();
    OpenStartWindows(request.files);
    // Comes after the start windows so that a single blank, untitled one can take the first
    // restored copy.
    OfferRecoveryCopies();
    InstallAccelerators();
    RunMessageLoop();
    UnregisterWindowClasses();
    ReportMemoryBalance();
    ReleaseLanguage();
    return 0;
}
