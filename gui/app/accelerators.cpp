/*
 * Turns key presses in main windows into commands and writes the matching shortcuts into menu
 * texts. One table feeds both paths, so a menu names keys that the filter also answers. An
 * application-wide event filter reduces each key press to key and modifiers, looks up the command
 * and hands it to the runCommand hook of the current seams. The application object must exist
 * before the filter is installed.
 */
#include "gui/app/accelerators.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <algorithm>

#include "gui/platform/platform_seams.h"

namespace {

constexpr QKeySequence::StandardKey NoStandardKey = QKeySequence::UnknownKey;

// Order matters: a key press goes to the first row that answers it, and a menu shows the first row
// of its command. Redo therefore shows Ctrl+Shift+Z, while Ctrl+Y works without being shown.
const Accelerator AcceleratorTable[] = {
    {CmdNew, Qt::CTRL | Qt::Key_N, QKeySequence::New},
    {CmdOpen, Qt::CTRL | Qt::Key_O, QKeySequence::Open},
    {CmdClose, Qt::CTRL | Qt::Key_W, QKeySequence::Close},
    {CmdSave, Qt::CTRL | Qt::Key_S, QKeySequence::Save},
    {CmdSaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S, QKeySequence::SaveAs},
    {CmdExport, Qt::CTRL | Qt::Key_E, NoStandardKey},
    {CmdPrint, Qt::CTRL | Qt::Key_P, QKeySequence::Print},
    {CmdExit, Qt::CTRL | Qt::Key_Q, QKeySequence::Quit},
    {CmdUndo, Qt::CTRL | Qt::Key_Z, QKeySequence::Undo},
    {CmdRedo, Qt::CTRL | Qt::SHIFT | Qt::Key_Z, QKeySequence::Redo},
    {CmdRedo, Qt::CTRL | Qt::Key_Y, NoStandardKey},
    {CmdCopy, Qt::CTRL | Qt::Key_C, QKeySequence::Copy},
    // Where + needs Shift (US keyboards), Ctrl with = or with Shift and + zooms in too.
    {CmdZoomIn, Qt::CTRL | Qt::Key_Plus, QKeySequence::ZoomIn},
    {CmdZoomIn, Qt::CTRL | Qt::SHIFT | Qt::Key_Plus, NoStandardKey},
    {CmdZoomIn, Qt::CTRL | Qt::Key_Equal, NoStandardKey},
    {CmdZoomOut, Qt::CTRL | Qt::Key_Minus, QKeySequence::ZoomOut},
    {CmdTrueScale, Qt::CTRL | Qt::Key_0, NoStandardKey},
};

// The modifiers that tell shortcuts apart; the keypad and group switch do not.
constexpr Qt::KeyboardModifiers ShortcutModifiers =
    Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;

bool Answers(const Accelerator& accelerator, QKeyCombination pressed) {
    if (accelerator.keys == pressed) return true;
    if (accelerator.standardKey == NoStandardKey) return false;
    const QList<QKeySequence> bindings = QKeySequence::keyBindings(accelerator.standardKey);
    // A binding of several chords in sequence is passed over, since a single key press cannot
    // complete it.
    return std::any_of(bindings.begin(), bindings.end(), [pressed](const QKeySequence& binding) {
        return binding.count() == 1 && binding[0] == pressed;
    });
}

const Accelerator* AcceleratorOf(CommandId id) {
    for (const Accelerator& accelerator : AcceleratorTable)
        if (accelerator.commandId == id) return &accelerator;
    return nullptr;
}

// Goes down into submenus. Text from the first tab on is replaced, so a second run does not append
// the keys twice.
void ShowShortcutsInMenu(QMenu* menu) {
    for (QAction* action : menu->actions()) {
        if (action->menu() != nullptr) {
            ShowShortcutsInMenu(action->menu());
            continue;
        }
        // Without this check, missing data would convert to 0 and be taken for a command id.
        if (!action->data().isValid()) continue;
        const QString keys = ShortcutText(static_cast<CommandId>(action->data().toInt()));
        if (keys.isEmpty()) continue;
        // A menu shows what follows the tab as the item's shortcut.
        action->setText(action->text().section(QLatin1Char('\t'), 0, 0) + QLatin1Char('\t') + keys);
    }
}

// Looks at key presses before any widget does, as a message loop offers each message to
// the accelerator table first. Keys in dialogs and open menus belong to them.
class AcceleratorFilter final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt offers a key press to the window object before the widget; taking widgets only avoids
        // running a command twice.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        auto* window = qobject_cast<QMainWindow*>(static_cast<QWidget*>(watched)->window());
        // A dialog or popup menu is its own top-level window, so the cast gives null and the key
        // passes through.
        if (window == nullptr) return false;
        const std::optional<CommandId> command =
            AcceleratorCommand(*static_cast<QKeyEvent*>(event));
        if (!command) return false;
        // The key is consumed even when no hook is set.
        if (const auto run = CurrentSeams().runCommand) run(*window, *command);
        return true;
    }
};

}  // namespace

std::span<const Accelerator> Accelerators() {
    return AcceleratorTable;
}

std::optional<CommandId> AcceleratorCommand(const QKeyEvent& key) {
    // Ctrl with the keypad's plus also carries the keypad modifier; masking leaves Ctrl and plus,
    // which matches the zoom-in row.
    const QKeyCombination pressed(key.modifiers() & ShortcutModifiers,
                                  static_cast<Qt::Key>(key.key()));
    for (const Accelerator& accelerator : AcceleratorTable)
        if (Answers(accelerator, pressed)) return accelerator.commandId;
    return std::nullopt;
}

QString ShortcutText(CommandId id) {
    const Accelerator* accelerator = AcceleratorOf(id);
    if (accelerator == nullptr) return {};
    return QKeySequence(accelerator->keys).toString(QKeySequence::NativeText);
}

void ShowShortcutsIn(QMenuBar* menuBar) {
    if (menuBar == nullptr) return;
    for (QAction* action : menuBar->actions())
        if (action->menu() != nullptr) ShowShortcutsInMenu(action->menu());
}

void InstallAccelerators() {
    static AcceleratorFilter* filter = nullptr;
    if (filter != nullptr) return;
    // The application object is the parent and deletes the filter.
    filter = new AcceleratorFilter(qApp);
    qApp->installEventFilter(filter);
}
