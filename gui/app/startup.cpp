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

constexpr unsigned TaskModalBox = 0x2000;
constexpr unsigned TaskModalErrorBox = 0x2010;

QString FixedText(const char* text) {
    // The fixed texts keep the line ends of their origin; a Qt box wants plain '\n'.
    return QString::fromLatin1(text).remove(QLatin1Char('\r'));
}

void ShowInternalError(const char* caption, const char* text) {
    ShowMessageBox(FixedText(caption), FixedText(text), TaskModalBox);
}

void ShowMemoryLeak(const char* caption, const char* text) {
    ShowMessageBox(FixedText(caption), FixedText(text), TaskModalErrorBox);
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
