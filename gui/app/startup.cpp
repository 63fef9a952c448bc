#include "gui/app/startup.h"

#include <QApplication>
#include <QString>
#include <QWidget>

#include "core/document/document.h"
#include "core/internal_check.h"
#include "core/memory_balance.h"
#include "gui/app/accelerators.h"
#include "gui/app/button_tables.h"
#include "gui/app/main_window.h"
#include "gui/app/window_resources.h"
#include "gui/localisation/language_module.h"
#include "gui/platform/message_box.h"
#include "gui/platform/sound.h"

namespace {

void ShowFixedReport(const char* caption, const char* text, unsigned type) {
    // The fixed texts keep the line ends of their origin; a Qt box wants plain '\n'.
    const auto plain = [](const char* fixed) {
        return QString::fromLatin1(fixed).remove(QLatin1Char('\r'));
    };
    ShowMessageBox(plain(caption), plain(text), type);
}

void ShowInternalError(const char* caption, const char* text) {
    ShowFixedReport(caption, text, MessageBoxTaskModal);
}

void ShowMemoryLeak(const char* caption, const char* text) {
    ShowFixedReport(caption, text, MessageBoxTaskModal | MessageBoxIconError);
}

void RepaintDrawing(void* drawingWindow) {
    if (drawingWindow != nullptr) static_cast<QWidget*>(drawingWindow)->update();
}

}  // namespace

void InstallFatalReports() {
    SetInternalErrorHandler(ShowInternalError);
    SetMemoryLeakHandler(ShowMemoryLeak);
}

void InitialiseToolkit() {
    SetDocumentSeams({RepaintDrawing, Beep});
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
