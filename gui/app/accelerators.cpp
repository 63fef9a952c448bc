#include "gui/app/accelerators.h"

#include <QApplication>
#include <QKeyEvent>
#include <QObject>

#include "gui/app/main_window.h"

namespace {
constexpr int Ctrl = Qt::ControlModifier;
constexpr int CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
}  // namespace

const Accelerator acceleratorTable[AcceleratorCount] = {
    {Qt::Key_C, Ctrl, CmdCopy},  {Qt::Key_N, Ctrl, CmdNew},  {Qt::Key_P, Ctrl, CmdPrint},
    {Qt::Key_W, Ctrl, CmdClose}, {Qt::Key_Z, Ctrl, CmdUndo}, {Qt::Key_Z, CtrlShift, CmdRedo},
    {Qt::Key_Y, Ctrl, CmdRedo},
};

namespace {

// Looks at key presses before any widget does, as a message loop offers each message to
// the accelerator table first. Keys in dialogs and open menus belong to them.
class AcceleratorFilter final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers held =
            key->modifiers() &
            (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
        if (!held.testFlag(Qt::ControlModifier)) return false;
        auto* window = qobject_cast<MainWindow*>(static_cast<QWidget*>(watched)->window());
        if (window == nullptr) return false;
        for (const Accelerator& accelerator : acceleratorTable) {
            if (accelerator.key == key->key() &&
                held == Qt::KeyboardModifiers(accelerator.modifiers)) {
                window->runCommand(accelerator.commandId);
                return true;
            }
        }
        return false;
    }
};

}  // namespace

void InstallAccelerators() {
    static AcceleratorFilter* filter = nullptr;
    if (filter != nullptr) return;
    filter = new AcceleratorFilter(qApp);
    qApp->installEventFilter(filter);
}
