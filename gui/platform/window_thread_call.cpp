#include "gui/platform/window_thread_call.h"

#include <utility>

WindowThreadCall::WindowThreadCall(std::function<void()> toCall) : call(std::move(toCall)) {}

void WindowThreadCall::Ask() {
    if (pending.exchange(true, std::memory_order_acq_rel)) return;
    QMetaObject::invokeMethod(
        &receiver,
        [this] {
            // Cleared first: an ask made while the call runs is another call.
            pending.store(false, std::memory_order_release);
            call();
        },
        Qt::QueuedConnection);
}
