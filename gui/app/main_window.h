// The main window: one drawing with its tools toolbar on top, groups toolbar and status
// bar at the bottom and the drawing widget between them. The window owns its Document
// from construction to destruction; the widgets hand every event to the free functions
// of the shell (HandlePenEvent, PaintDrawingWindow), and every command, menu and drop of
// files to the seams table, where start-up installs DispatchCommand, UpdateMenuChecks
// and OpenDroppedFiles. Closing a window whose drawing holds unsaved changes asks first.
#pragma once

#include <QList>
#include <QMainWindow>
#include <cstdint>
#include <optional>

#include "core/command_ids.h"
#include "core/document/document.h"
#include "gui/app/group_names.h"

class QAction;
class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QToolBar;
class DrawingWidget;
struct ToolbarButton;

// Main windows that completed construction and are not yet destroyed.
extern int32_t windowCount;

class MainWindow final : public QMainWindow {
    Q_OBJECT

  public:
    MainWindow();
    ~MainWindow() override;

    Document& document() const { return *drawingDocument; }
    QToolBar* toolsToolbar() const { return tools; }
    QToolBar* groupsToolbar() const { return groups; }
    DrawingWidget* drawingWidget() const { return drawing; }
    // The toolbar action of a command id (a tool or group button), or null.
    QAction* toolbarAction(CommandId id) const;

    // Runs command `id` for this window, as its menus, toolbars and shortcuts do: through
    // the seams table (PlatformSeams::runCommand), which start-up points at the dispatcher.
    void runCommand(CommandId id);

    // Replaces the menu bar and connects its commands and check marks to this window.
    void installMenuBar(QMenuBar* menuBar);

    // Gives the window and its toolbars the loaded language's reading order; the drawing
    // stays left to right.
    void applyReadingOrder();

    // Whether closing the window would lose work: the drawing holds some (HoldsWork) and
    // has no file, or differs from it since it was last read or written.
    bool hasUnsavedChanges() const;
    // The drawing differs from its file whatever its history says (a restored copy).
    void noteDiffersFromFile();
    // The drawing, its settings or the notation may have changed: the title's mark of
    // unsaved changes and the status bar follow. Cheap; every change may call it.
    void drawingChanged();

    // No toolbar-hiding popup: the toolbars are part of the window, not options.
    QMenu* createPopupMenu() override { return nullptr; }

  signals:
    // The drawing was just loaded from or saved to its file, and so equals it.
    void drawingMatchesFile();
    // The user chose to discard the unsaved changes as the window closes.
    void drawingDiscarded();

  protected:
    // With unsaved changes, asks Save / Discard / Cancel first: Save closes once the
    // drawing is written (a cancelled or failed save keeps the window), Cancel keeps it.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter and Esc end the stroke under way, wherever the window's focus is; Esc first
    // puts a handle in the hand back. Space held lets a left drag move the view.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Drawing files dropped on the window open as by Open; anything else is refused.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // A toolbar's pictures: the strip's resource name at 1x, and each picture's side.
    struct PictureStrip {
        const char* name;
        int side;
    };
    QToolBar* buildToolbar(const ToolbarButton* buttons, int count, const PictureStrip& strip,
                           Qt::ToolBarArea area);

    bool mayClose();

    Document* drawingDocument = nullptr;
    // The drawing's placedRevision when it last matched its file; none while it never
    // did, or differs from it for another reason.
    std::optional<uint64_t> fileRevision;
    QToolBar* tools = nullptr;
    QToolBar* groups = nullptr;
    DrawingWidget* drawing = nullptr;
};

// CreateMainWindow: a new, shown main window with a fresh drawing, titled from the
// language file and given the current reading order; not yet painted.
MainWindow* CreateMainWindow();

// NewMainWindow: CreateMainWindow, then paint it at once.
MainWindow* NewMainWindow();

// Every main window alive (closed ones until they are destroyed), in creation order.
QList<MainWindow*> MainWindows();

// The main window that owns `document`.
MainWindow* MainWindowOf(const Document& document);

// ShowFamily: shows the group buttons of the document's `familyShown` and hides the
// others; more-choices and the separator always stay. Hidden buttons keep their checks.
void ShowFamily(Document& document);

// CheckToolbarButton: checks the button with command `id` on `toolbar` (a document's
// toolsToolbar or groupsToolbar); its check group releases the others.
void CheckToolbarButton(void* toolbar, int id);

// ToolTipStringId: the language string a toolbar button of command `id` shows.
int ToolTipStringId(CommandId id);

// The message loop ends when the last main window goes, but only while it runs: windows
// made and closed outside it (tests, start-up failures) never ask it to end.
void SetMessageLoopRunning(bool running);
