#include "gui/app/language_switch.h"

#include <QApplication>

#include "core/text_ids.h"
#include "gui/app/drawing_widget.h"
#include "gui/app/main_window.h"
#include "gui/app/unsaved_changes.h"
#include "gui/app/window_status.h"
#include "gui/app/zoom_indicator.h"
#include "gui/localisation/language_module.h"

void SwitchLanguage(int32_t primaryLanguage) {
    const LanguageFile* before = LanguageModule;
    LoadLanguage(LanguageIdOf(primaryLanguage & PrimaryLanguageMask));
    // A switch that could load nothing usable keeps the loaded file and has said so;
    // the windows then keep their titles too.
    if (LanguageModule == before) return;
    // A copy: replacing a menu bar turns the old one into a top-level widget for a moment.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        RelocaliseWindow(window);
}

void RelocaliseWindow(QWidget* widget) {
    auto* window = qobject_cast<MainWindow*>(widget);
    if (window == nullptr) return;
    // Also over a file title: that comes back at the next open or save.
    SetDrawingTitle(*window, LanguageString(ProgramTitleStringId, RelocalisedTitleCapacity));
    window->applyReadingOrder();
    // The old bar goes later, so a switch chosen from it returns safely.
    window->installMenuBar(LoadMainMenu(window));
    RefreshWindowStatus(*window, window->document(), true);
    RefreshZoomIndicator(*window, *window->drawingWidget());
}
