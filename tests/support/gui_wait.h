// Waiting in GUI tests without sleeping and without passing silently: WaitFor runs the
// event loop until a condition holds and fails loudly when it never does; ModalAnswer
// answers the modal dialog that a command opens and always closes it, so a test can
// neither hang on a dialog nor pass because none came.
#pragma once

#include <gtest/gtest.h>

#include <QTimer>
#include <chrono>
#include <functional>
#include <source_location>

class QWidget;

// Long enough for a loaded machine under the sanitizers, well inside a test's ctest
// TIMEOUT, so a wait that never ends is reported by the test itself.
constexpr std::chrono::milliseconds DefaultWaitTimeout{10000};

// Runs the event loop (deferred deletes included) until `condition` holds: success at
// once when it holds, failure when `timeout` passes first. Use as
// ASSERT_TRUE(WaitFor(...)) or EXPECT_TRUE(WaitFor(...)).
::testing::AssertionResult WaitFor(const std::function<bool()>& condition,
                                   std::chrono::milliseconds timeout = DefaultWaitTimeout);

// While it lives, answers the next modal dialog: `answer` runs on it as soon as a
// running event loop (the dialog's own) shows it as the active modal widget. The answer
// records what it sees with EXPECT_* (or returns early through ASSERT_*); whatever it
// does, a dialog it leaves open is a failure and is closed, so the command that opened
// it returns. The destructor fails the test when no dialog came to be answered. Its
// failures name the line that made the answer.
class ModalAnswer {
  public:
    explicit ModalAnswer(std::function<void(QWidget*)> answer,
                         std::source_location where = std::source_location::current());
    ~ModalAnswer();
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;

    bool Answered() const { return answered; }

  private:
    void Poll();

    std::function<void(QWidget*)> answer;
    std::source_location where;
    QTimer poll;
    bool answered = false;
};
