/*
 * Both helpers need a turning event loop: WaitFor turns it itself in slices of PollMilliseconds,
 * while ModalAnswer hangs a repeating timer on whichever loop runs, so it fires inside a dialog's
 * nested exec() too.
 */
#include "support/gui_wait.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QWidget>

namespace {

// How often waits look again: short against any timeout, long enough not to spin.
constexpr int PollMilliseconds = 5;

}  // namespace

::testing::AssertionResult WaitFor(const std::function<bool()>& condition,
                                   std::chrono::milliseconds timeout) {
    const QDeadlineTimer deadline(timeout);
    // The condition is tested before the deadline, so a zero timeout still gets one look, and a
    // condition that comes true during the last slice succeeds.
    while (!condition()) {
        if (deadline.hasExpired()) {
            return ::testing::AssertionFailure()
                   << "the condition still did not hold after " << timeout.count() << " ms";
        }
        // Processes events, deferred deletes included, for at most this long.
        QTest::qWait(PollMilliseconds);
    }
    return ::testing::AssertionSuccess();
}

ModalAnswer::ModalAnswer(std::function<void(QWidget*)> answerToGive, std::source_location madeAt)
    : answer(std::move(answerToGive)), where(madeAt) {
    poll.setInterval(PollMilliseconds);
    QObject::connect(&poll, &QTimer::timeout, [this] { Poll(); });
    poll.start();
}

ModalAnswer::~ModalAnswer() {
    poll.stop();
    if (!answered)
        ADD_FAILURE_AT(where.file_name(), where.line()) << "no modal dialog came to be answered";
}

void ModalAnswer::Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    // Stopped before the answer runs: an answer that turns the event loop, say through WaitFor,
    // would otherwise re-enter Poll with the same dialog.
    poll.stop();
    answered = true;
    // Reads null if the answer deletes the dialog, where `modal` would dangle.
    const QPointer<QWidget> dialog(modal);
    answer(modal);
    if (dialog.isNull() || !dialog->isVisible()) return;
    ADD_FAILURE_AT(where.file_name(), where.line())
        << "the answer left the dialog open; it is closed now";
    if (auto* asDialog = qobject_cast<QDialog*>(dialog.data()); asDialog != nullptr) {
        asDialog->done(QDialog::Rejected);  // ends its exec(), whatever reject() does
    } else {
        dialog->close();
    }
}
