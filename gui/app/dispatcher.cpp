#include "gui/app/dispatcher.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMetaObject>
#include <QPointer>

#include "core/document/group_index.h"
#include "gui/app/dialog_folders.h"
#include "gui/app/drawing_widget.h"
#include "gui/app/export_commands.h"
#include "gui/app/file_commands.h"
#include "gui/app/language_switch.h"
#include "gui/app/lattice_commands.h"
#include "gui/app/main_window.h"
#include "gui/app/view_commands.h"
#include "gui/app/window_status.h"
#include "gui/localisation/language_file.h"
#include "gui/localisation/language_menu.h"
#include "gui/localisation/language_module.h"
#include "gui/output/clipboard.h"
#include "gui/output/printing.h"
#include "gui/platform/colour_dialog.h"
#include "gui/platform/painter_surface.h"
#include "gui/platform/qt_text.h"
#include "gui/platform/sound.h"

bool keepDrawingOnGroupChange = false;

namespace {

QString Note(int id) {
    return LanguageString(id, StatusTextCapacity);
}

// A group choice that clears a drawing with strokes says so, and the drawing no longer
// takes its file's name: a plain Save would otherwise replace that file with what is
// drawn next, in another group. Save asks for a name, starting in the file's folder.
void ClearForNewGroup(MainWindow& window, Document& document) {
    const bool drawn = !IsFreshDrawing(document);
    ClearDrawing(document);
    if (!drawn) return;
    if (!document.fileName.empty()) {
        RememberDialogFolder(ToQString(document.fileName));
        document.fileName.clear();
        UpdateWindowTitle(document);
    }
    ShowStatusNote(window, Note(GroupClearedNote));
}

void ChooseTool(CommandId id, Document& document) {
    // A tool button's position is the style value it chooses.
    const int32_t position = id - CmdToolBase;
    if (IsColourIndex(position)) {
        SetColour(document, position);
    } else if (IsCurveKind(position)) {
        SetCurveKind(document, static_cast<CurveKind>(position));
    } else if (IsWidthIndex(position)) {
        SetWidth(document, position);
    } else if (IsDrawingMode(position)) {
        SetDrawingMode(document, static_cast<DrawingMode>(position));
    }
    InvalidateDrawing(document);
    PlaySoundAsync(SoundId::Click1);
}

void ChooseFromGroupsToolbar(CommandId id, MainWindow& window, Document& document) {
    if (id == CmdMoreChoices) {
        // The current group and the drawing stay, even when their button is now hidden.
        document.familyShown = (document.familyShown + 1) % ButtonFamilyCount;
        NoteChange(document);  // the family shown is saved with the drawing
        ShowFamily(document);
        PlaySoundAsync(SoundId::Click2);
        return;
    }
    const int32_t position = id - CmdGroupBase;
    if (position < FirstWallpaperGroup) return;  // the separator
    document.groupIndex = position;
    StartGroupLattice(document);
    if (keepDrawingOnGroupChange) {
        DropRedoSteps(document);  // as any group choice does
        NoteChange(document);     // the group is saved with the drawing
        InvalidateDrawing(document);
    } else {
        ClearForNewGroup(window, document);  // the current group included: afresh
    }
    if (!PlaySoundAsync(SoundId::Chime)) PlaySoundAsync(SoundId::Click1);
}

// After this command returns, the windows close one after the other, each asking first
// about unsaved changes; the first one that is kept open keeps the others open too.
void CloseEveryMainWindow() {
    QMetaObject::invokeMethod(
        qApp,
        [] {
            // Taken before any question: a box's own event loop may delete a window
            // closed earlier.
            QList<QPointer<MainWindow>> windows;
            for (MainWindow* window : MainWindows())
                windows.append(window);
            for (const QPointer<MainWindow>& window : windows) {
                if (window == nullptr || !window->isVisible()) continue;
                if (!window->close()) return;
            }
        },
        Qt::QueuedConnection);
}

// The notation names the groups in every window's status bar.
void RefreshEveryStatusBar() {
    for (MainWindow* window : MainWindows())
        RefreshWindowStatus(*window, window->document());
}

// An option is on exactly when it is 1, as the renderer reads it; any other value (a
// guide value of 2 can come from a file) counts as off, so the menu and the picture agree.
void Toggle(int32_t& option, Document& document) {
    option = option == 1 ? 0 : 1;
    NoteChange(document);
    InvalidateDrawing(document);
}

// Smooth lines hold for every window, and change no drawing: each window is painted
// afresh, its kept pictures being of the other look.
void ToggleSmoothLines() {
    SetSmoothLines(!SmoothLines());
    for (MainWindow* window : MainWindows())
        InvalidateDrawing(window->document());
}

}  // namespace

void DispatchCommand(CommandId id, MainWindow& window, Document& document) {
    if (IsLanguageCommand(id)) {
        SwitchLanguage(id - CmdLanguageBase);
        return;
    }
    if (IsGroupCommand(id)) {
        ChooseFromGroupsToolbar(id, window, document);
        return;
    }
    if (IsToolCommand(id)) {
        ChooseTool(id, document);
        return;
    }
    switch (id) {
        case CmdNew:
            NewMainWindow();
            break;
        case CmdOpen:
            OpenDrawing(document);
            break;
        case CmdClose:
            window.close();
            break;
        case CmdSave:
            SaveDrawing(document);
            break;
        case CmdSaveAs:
            SaveDrawingAs(document);
            break;
        case CmdExport:
            ExportPicture(window, document);
            break;
        case CmdExportTile:
            ExportRepeatTile(window, document);
            break;
        case CmdPageSetup:
            PageSetup(&window);
            break;
        case CmdPrint:
            PrintDrawing(&window, document);
            break;
        case CmdExit:
            CloseEveryMainWindow();
            break;
        case CmdUndo: {
            const bool blank = IsFreshDrawing(document);
            Undo(document);
            // Strokes on a blank drawing: it took back a clear.
            if (blank && !IsFreshDrawing(document)) ShowStatusNote(window, Note(BroughtBackNote));
            break;
        }
        case CmdRedo:
            Redo(document);
            break;
        case CmdCopy:
            CopyPicture(window.drawingWidget(), document, &window.drawingWidget()->picture());
            ShowStatusNote(window, Note(CopiedNote));
            break;
        case CmdClear: {
            const bool drawn = !IsFreshDrawing(document);
            ClearDrawing(document);
            if (drawn) ShowStatusNote(window, Note(ClearedNote));
            break;
        }
        case CmdColourBySymmetry:
            Toggle(document.colourBySymmetry, document);
            break;
        case CmdShowGuide:
            Toggle(document.showGuide, document);
            break;
        case CmdBackground:
            ChooseBackground(window, document);
            break;
        case CmdSmoothLines:
            ToggleSmoothLines();
            break;
        case CmdLattice:
            ChooseLattice(window, document);
            break;
        case CmdZoomIn:
            ZoomWindow(window, 1);
            break;
        case CmdZoomOut:
            ZoomWindow(window, -1);
            break;
        case CmdTrueScale:
            ShowTrueScale(window);
            break;
        // Later tooltips and menu checks of every window follow; nothing is repainted.
        case CmdNotationA:
            notationBase = NotationAStringBase;
            RefreshEveryStatusBar();
            break;
        case CmdNotationB:
            notationBase = NotationBStringBase;
            RefreshEveryStatusBar();
            break;
        case CmdKeepDrawing:
            keepDrawingOnGroupChange = !keepDrawingOnGroupChange;
            break;
        case CmdHelp1:
            ShowHelpBox(HelpTitle1);
            break;
        case CmdHelp2:
            ShowHelpBox(HelpTitle2);
            break;
        case CmdHelp3:
            ShowHelpBox(HelpTitle3);
            break;
        case CmdAbout:
            RunAboutDialog(&window);
            break;
        default:
            break;
    }
    window.drawingChanged();
}

void ChooseBackground(MainWindow& window, Document& document) {
    Colour chosen = document.backgroundColour;
    if (!ChooseColour(&window, document.backgroundColour, chosen)) return;
    if (chosen != document.backgroundColour) NoteChange(document);
    document.backgroundColour = chosen;
    InvalidateDrawing(document);
}

void PrintDrawing(QWidget* owner, Document& document) {
    bool onWhite = false;
    if (document.backgroundColour != White) {
        const int answer = RunBackgroundChoiceDialog(owner != nullptr ? owner->window() : nullptr);
        if (answer == PrintCancel) return;
        // Any answer but these three means the question could not be asked: print
        // the picture as it is.
        onWhite = answer == PrintOnWhite;
    }
    PrintWithDialog(owner, document, onWhite);
}

void UpdateMenuChecks(QMenu* menu, const Document& document) {
    if (menu == nullptr) return;
    if (IsLanguageMenu(menu)) {
        FillLanguageMenu(menu);
        return;
    }
    for (QAction* action : menu->actions()) {
        if (!action->data().isValid()) continue;
        if (action->data().toInt() == CmdRedo) {
            action->setEnabled(CanRedo(document));
            continue;
        }
        bool checked = false;
        switch (action->data().toInt()) {
            case CmdColourBySymmetry:
                checked = document.colourBySymmetry == 1;
                break;
            case CmdShowGuide:
                checked = document.showGuide == 1;
                break;
            case CmdSmoothLines:
                checked = SmoothLines();
                break;
            case CmdNotationA:
                checked = notationBase == NotationAStringBase;
                break;
            case CmdNotationB:
                checked = notationBase == NotationBStringBase;
                break;
            case CmdKeepDrawing:
                checked = keepDrawingOnGroupChange;
                break;
            default:
                continue;
        }
        action->setCheckable(true);
        action->setChecked(checked);
    }
}
