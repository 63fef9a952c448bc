#include "gui/app/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <vector>

#include "core/document/group_index.h"
#include "gui/app/accelerators.h"
#include "gui/app/button_tables.h"
#include "gui/app/drawing_widget.h"
#include "gui/app/dropped_files.h"
#include "gui/app/unsaved_changes.h"
#include "gui/app/window_resources.h"
#include "gui/app/window_status.h"
#include "gui/app/zoom_indicator.h"
#include "gui/localisation/language_module.h"
#include "gui/platform/platform_seams.h"
#include "gui/platform/qt_text.h"

int32_t windowCount = 0;

namespace {

// The sides of the buttons' pictures: the group pictures are larger, so that a group can
// be told by its flags; 32 keeps the wallpaper family's buttons within the usual window.
constexpr int ToolPictureSize = 28;
constexpr int GroupPictureSize = 32;
// The toolbar strips come drawn at these scales (name.png, name@2x.png, name@3x.png).
constexpr int PictureScales[] = {1, 2, 3};
constexpr int InitialWindowWidth = 800;  // pixels
constexpr int InitialWindowHeight = 600;
// Room for the window manager's title bar and borders, which a window learns of only
// once it is shown.
constexpr QSize FrameAllowance(16, 48);
constexpr int MinimumSide = 256;
const char* const CommandProperty = "veskCommand";

bool messageLoopRunning = false;

// The live main windows in the order they were made (Qt's list of top-level widgets
// has no order).
QList<MainWindow*>& LiveMainWindows() {
    static QList<MainWindow*> windows;
    return windows;
}

QToolBar* AsToolbar(void* toolbar) {
    return static_cast<QToolBar*>(toolbar);
}

// Separators are skipped because buildToolbar gives them a command id too. The isValid test
// matters for id 0, since an invalid QVariant also converts to 0. Hidden actions are found like
// visible ones.
QAction* FindAction(const QToolBar* toolbar, int id) {
    if (toolbar == nullptr) return nullptr;
    for (QAction* action : toolbar->actions()) {
        if (!action->isSeparator() && action->data().isValid() && action->data().toInt() == id) {
            return action;
        }
    }
    return nullptr;
}

// The usual size, or less where the screen's free area cannot hold it with its frame (a
// 1920 x 1080 screen at twice or three times the scale is 960 x 540 or 640 x 360).
QSize InitialSize() {
    const QSize usual(InitialWindowWidth, InitialWindowHeight);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return usual;
    const QSize free = screen->availableGeometry().size();
    const auto side = [](int wanted, int allowance, int available) {
        return wanted + allowance <= available ? wanted
                                               : std::max(MinimumSide, available - allowance);
    };
    return {side(usual.width(), FrameAllowance.width(), free.width()),
            side(usual.height(), FrameAllowance.height(), free.height())};
}

}  // namespace

void SetMessageLoopRunning(bool running) {
    messageLoopRunning = running;
}

int ToolTipStringId(CommandId id) {
    if (id >= CmdGroupBase) return GroupNameStringId(id - CmdGroupBase);
    return id - CmdToolBase + ToolTipStringBase;
}

MainWindow::MainWindow() {
    setAttribute(Qt::WA_DeleteOnClose);
    SetDrawingTitle(*this, LanguageString(ProgramTitleStringId, NewWindowTitleCapacity));
    setWindowIcon(MainWindowIcon());
    installMenuBar(LoadMainMenu(this));
    setMinimumSize(MinimumSide, MinimumSide);
    resize(InitialSize());
    setAcceptDrops(true);

    // The drawing exists before anything that may reach it through the window.
    drawingDocument = CreateDocument();
    drawingDocument->fileDialog = FileDialogTemplate;
    drawingDocument->fileDialog.owner = static_cast<QWidget*>(this);

    tools = buildToolbar(toolButtons, ToolButtonCount, {":/toolbar/tools.png", ToolPictureSize},
                         Qt::TopToolBarArea);
    tools->setObjectName(QStringLiteral("toolsToolbar"));
    drawingDocument->toolsToolbar = tools;
    groups = buildToolbar(groupButtons, GroupButtonCount,
                          {":/toolbar/groups.png", GroupPictureSize}, Qt::BottomToolBarArea);
    groups->setObjectName(QStringLiteral("groupsToolbar"));
    drawingDocument->groupsToolbar = groups;
    ShowFamily(*drawingDocument);

    drawing = new DrawingWidget(this, *drawingDocument);
    drawingDocument->drawingWindow = static_cast<QWidget*>(drawing);
    setCentralWidget(drawing);
    InstallWindowStatus(*this, *drawingDocument);
    InstallZoomIndicator(*this, *drawing);
    connect(this, &MainWindow::drawingMatchesFile, this, [this] {
        fileRevision = drawingDocument->placedRevision;
        drawingChanged();
    });

    LiveMainWindows().append(this);
    ++windowCount;
}

MainWindow::~MainWindow() {
    // The children outlive the drawing by a moment; none of them paints or handles input
    // during destruction, so nothing reaches the freed Document.
    DestroyDocument(drawingDocument);
    drawingDocument = nullptr;
    LiveMainWindows().removeOne(this);
    --windowCount;
    // The count is lowered first, so the last window sees 0 here. InitialiseToolkit turns off Qt's
    // own quit on last close, which leaves this call to end the loop.
    if (windowCount == 0 && messageLoopRunning) QCoreApplication::exit(0);
}

QToolBar* MainWindow::buildToolbar(const ToolbarButton* buttons, int count,
                                   const PictureStrip& strip, Qt::ToolBarArea area) {
    auto* toolbar = new QToolBar(this);
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setAllowedAreas(area);
    toolbar->setIconSize(QSize(strip.side, strip.side));
    toolbar->setFocusPolicy(Qt::NoFocus);
    addToolBar(area, toolbar);

    // The strip at 1, 2 and 3 times its pixels: each button's icon holds all three, so a
    // screen at a higher scale shows the picture drawn for it, never one magnified.
    std::vector<QPixmap> strips;
    for (const int scale : PictureScales) {
        QString name = QString::fromLatin1(strip.name);
        if (scale > 1)
            name.insert(name.lastIndexOf(QLatin1Char('.')), QStringLiteral("@%1x").arg(scale));
        strips.emplace_back(name);
    }
    QActionGroup* checkGroup = nullptr;
    for (int i = 0; i < count; ++i) {
        const ToolbarButton& button = buttons[i];
        if (button.style == SeparatorButton) {
            QAction* separator = toolbar->addSeparator();
            separator->setData(static_cast<int>(button.commandId));
            checkGroup = nullptr;  // a separator ends a check group
            continue;
        }
        auto* action = new QAction(toolbar);
        action->setData(static_cast<int>(button.commandId));
        QIcon icon;
        for (std::size_t s = 0; s < strips.size(); ++s) {
            const int side = strip.side * PictureScales[s];
            QPixmap picture = strips[s].copy(button.picture * side, 0, side, side);
            if (picture.isNull()) continue;
            picture.setDevicePixelRatio(PictureScales[s]);
            icon.addPixmap(picture);
        }
        action->setIcon(icon);
        action->setEnabled((button.state & ButtonEnabled) != 0);
        if (button.style == CheckGroupButton) {
            if (checkGroup == nullptr) checkGroup = new QActionGroup(toolbar);
            action->setCheckable(true);
            action->setChecked((button.state & ButtonChecked) != 0);
            checkGroup->addAction(action);
        }
        toolbar->addAction(action);
        QWidget* widget = toolbar->widgetForAction(action);
        widget->setFocusPolicy(Qt::NoFocus);  // keys reach the program only as shortcuts
        widget->setProperty(CommandProperty, static_cast<int>(button.commandId));
        widget->installEventFilter(this);
    }
    connect(toolbar, &QToolBar::actionTriggered, this, [this](QAction* action) {
        runCommand(static_cast<CommandId>(action->data().toInt()));
    });
    return toolbar;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QMainWindow::eventFilter(watched, event);
    // The text is read at the moment of hovering, so a notation or language change shows
    // at once in every window.
    const QVariant id = watched->property(CommandProperty);
    if (!id.isValid()) return QMainWindow::eventFilter(watched, event);
    const QString text =
        LanguageString(ToolTipStringId(static_cast<CommandId>(id.toInt())), TooltipTextCapacity);
    CopyToSysBuffer(text, drawingDocument->tooltipText, TooltipTextCapacity);
    auto* help = static_cast<QHelpEvent*>(event);
    // Without text, a tooltip still showing from another button must go. Returning true in both
    // cases keeps Qt from adding its own default tooltip.
    if (text.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(help->globalPos(), text, qobject_cast<QWidget*>(watched));
    }
    return true;
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    // Esc puts a handle in the hand back before it ends a stroke.
    if (held == Qt::NoModifier && event->key() == Qt::Key_Escape && drawing->cancelGesture()) {
        event->accept();
        return;
    }
    if (held == Qt::NoModifier && event->key() == Qt::Key_Space) {
        if (!event->isAutoRepeat()) drawing->setSpaceHeld(true);
        event->accept();
        return;
    }
    if (held == Qt::NoModifier && HandleStrokeKey(*drawingDocument, event->key())) {
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        drawing->setSpaceHeld(false);
        event->accept();
        return;
    }
    QMainWindow::keyReleaseEvent(event);
}

void MainWindow::changeEvent(QEvent* event) {
    // A Space let go while another window had the keys never comes here.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
        drawing->setSpaceHeld(false);
    }
    QMainWindow::changeEvent(event);
}

// Accepting here is what makes Qt deliver the later drop; an ignored drag never reaches dropEvent.
void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (DroppedDrawingFiles(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QStringList paths = DroppedDrawingFiles(event->mimeData());
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Opened after the drop has ended: an error box must not hold the program the files
    // came from.
    QMetaObject::invokeMethod(
        this,
        [this, paths] {
            if (const auto open = CurrentSeams().openDroppedFiles) open(*this, paths);
        },
        Qt::QueuedConnection);
}

bool MainWindow::hasUnsavedChanges() const {
    if (!HoldsWork(*drawingDocument)) return false;
    return drawingDocument->fileName.empty() || fileRevision != drawingDocument->placedRevision;
}

void MainWindow::noteDiffersFromFile() {
    fileRevision.reset();
    drawingChanged();
}

void MainWindow::drawingChanged() {
    setWindowModified(hasUnsavedChanges());
    RefreshWindowStatus(*this, *drawingDocument);
}

bool MainWindow::mayClose() {
    if (!hasUnsavedChanges()) return true;
    switch (AskToSaveChanges(*drawingDocument)) {
        case UnsavedAnswer::Save:
            runCommand(CmdSave);
            return !hasUnsavedChanges();
        case UnsavedAnswer::Discard:
            emit drawingDiscarded();
            return true;
        case UnsavedAnswer::Cancel:
            break;
    }
    return false;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (mayClose()) {
        event->accept();
    } else {
        event->ignore();
    }
}

QAction* MainWindow::toolbarAction(CommandId id) const {
    if (QAction* action = FindAction(tools, id)) return action;
    return FindAction(groups, id);
}

void MainWindow::installMenuBar(QMenuBar* menuBar) {
    if (menuBar == nullptr) return;
    ShowShortcutsIn(menuBar);
    setMenuBar(menuBar);  // the old bar, if any, goes with it
    connect(menuBar, &QMenuBar::triggered, this, [this](QAction* action) {
        if (!action->data().isValid()) return;
        runCommand(static_cast<CommandId>(action->data().toInt()));
    });
    QList<QMenu*> pending = menuBar->findChildren<QMenu*>();
    for (QAction* action : menuBar->actions()) {
        if (action->menu() != nullptr && !pending.contains(action->menu())) {
            pending.append(action->menu());
        }
    }
    for (QMenu* menu : pending) {
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            if (const auto prepare = CurrentSeams().prepareMenu) prepare(*this, menu);
        });
    }
}

void MainWindow::runCommand(CommandId id) {
    // The table is read at each call, so entries installed after the window was made still count.
    // With no entry the command does nothing.
    if (const auto run = CurrentSeams().runCommand) run(*this, id);
}

void MainWindow::applyReadingOrder() {
    ApplyReadingOrder(this, drawing, {tools, groups});
}

MainWindow* CreateMainWindow() {
    auto* window = new MainWindow();
    window->show();
    window->applyReadingOrder();
    // Called last, when the drawing widget and its Document exist: the recovery copy made through
    // this entry installs an event filter on that widget and reads the revision.
    if (const auto made = CurrentSeams().mainWindowMade) made(*window);
    return window;
}

MainWindow* NewMainWindow() {
    MainWindow* window = CreateMainWindow();
    window->update();
    return window;
}

QList<MainWindow*> MainWindows() {
    // Returned by value, so a caller can loop over the result while windows are made or destroyed.
    return LiveMainWindows();
}

MainWindow* MainWindowOf(const Document& document) {
    return qobject_cast<MainWindow*>(static_cast<QWidget*>(document.fileDialog.owner));
}

void ShowFamily(Document& document) {
    auto* toolbar = AsToolbar(document.groupsToolbar);
    // Buttons before FirstWallpaperGroup belong to no choice made here and keep their visibility.
    // Separators yield a null action and are passed over.
    for (int i = FirstWallpaperGroup; i < GroupButtonCount; ++i) {
        QAction* action = FindAction(toolbar, groupButtons[i].commandId);
        if (action != nullptr) action->setVisible(groupButtons[i].family == document.familyShown);
    }
}

void CheckToolbarButton(void* toolbar, int id) {
    // setChecked does not emit triggered, so marking a button this way never runs its command. An
    // id that is not on the toolbar changes nothing.
    if (QAction* action = FindAction(AsToolbar(toolbar), id)) action->setChecked(true);
}
