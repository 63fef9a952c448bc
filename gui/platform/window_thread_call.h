// A call on the window's thread that any thread may ask for: a worker beside the window
// tells it that there is something to take, as a queued event, without it having to look.
#pragma once

#include <QObject>
#include <atomic>
#include <functional>

class WindowThreadCall {
  public:
    // `call` runs on the thread that makes this, from its event loop.
    explicit WindowThreadCall(std::function<void()> call);
    // Asks pending then are dropped. No thread may still be asking.
    ~WindowThreadCall() = default;
    WindowThreadCall(const WindowThreadCall&) = delete;
    WindowThreadCall& operator=(const WindowThreadCall&) = delete;

    // Any thread: the call runs once more, soon. Asks made before it runs are one call.
    void Ask();

  private:
    QObject receiver;  // lives on the window's thread; its queued events die with it
    std::function<void()> call;
    std::atomic<bool> pending{false};
};
