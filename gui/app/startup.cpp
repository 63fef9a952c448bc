#include "gui/app/startup.h"

#include <QApplication>
#include <QString>
#include <QWidget>

#include <utility>

#include "core/document/document.h"
#include "core/memory_balance.h"
#include "core/seams.h"
#include "gui/app/accelerators.h"
#include "gui/app/button_tables.h"
#include "gui/app/dispatcher.h"
#include "gui/app/main_window.h"
#include "gui/app/window_resources.h"
#include "gui/localisation/language_module.h"
#include "gui/platform/message_box.h"
#include "gui/platform/platform_seams.h"
#include "gui/platform/sound.h"

namespace {

// A fixed report shown as a message box of `type`.
FixedReport FixedReportBox(unsigned type) {
    return [type](const char* caption, const char* text) {
        // The fixed texts keep the line ends of their origin; a Qt box wants plain '\n'.
        const auto plain = [](const char* fixed) {
            return QString::fromLatin1(fixed).remove(QLatin1Char('\r'));
        };
        ShowMessageBox(plain(caption), plain(text), type);
    };
}

void RepaintDrawing(void* drawingWindow) {
    if (drawingWindow != nullptr) static_cast<QWidget*>(drawingWindow)->update();
}

// Main windows only ever hand themselves to these two.
void RunWindowCommand(QMainWindow& window, CommandId id) {
    auto& mainWindow = static_cast<MainWindow&>(window);
    DispatchCommand(id, mainWindow, mainWindow.document());
}

void PrepareWindowMenu(QMainWindow& window, QMenu* menu) {
    UpdateMenuChecks(menu, static_cast<MainWindow&>(window).document());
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
    InstallSeams(std::move(seams));
    QApplication::setQuitOnLastWindowClosed(false);
}

int RunMessageLoop() {
    SetMessageLoopRunning(true);
    const int result = windowCount > 0 ? QApplication::exec() : 0;
    SetMessageLoopRunning(false);
    return result;
}

int RunProgram() {
    InstallFatalReports();
    LoadLanguage(UserDefaultLanguageId());
    ShowPlatformNote();
    BuildButtonTables();
    InitialiseToolkit();
    RegisterWindowClasses();
    NewMainWindow();
    InstallAccelerators();
    RunMessageLoop();
    UnregisterWindowClasses();
    ReportMemoryBalance();
    ReleaseLanguage();
    return 0;
}
