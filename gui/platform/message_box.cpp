/*
 * Turns a title, a text and type bits into one blocking question and an integer answer. A handler
 * from the current seams takes the call first, standard error serves when there is no
 * QApplication, and otherwise a box built on the stack runs its own event loop. The answer is read
 * from the clicked button once that loop ends.
 */
#include "gui/platform/message_box.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

#include "gui/platform/dialog_title.h"
#include "gui/platform/platform_seams.h"

namespace {
// A QMessageBox whose buttons include none to cancel ignores Escape and its close
// button; this one closes on both, answered by none of its buttons.
class ClosableBox final : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Cancel)) {
            reject();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    // QDialog's handler ends in reject() too, so Escape and the close button leave exec() the same
    // way.
    void closeEvent(QCloseEvent* event) override { QDialog::closeEvent(event); }
};
}  // namespace

int ShowMessageBox(const QString& title, const QString& text, unsigned type, const QString& yesText,
                   const QString& noText, const QString& cancelText) {
    if (const auto show = CurrentSeams().showMessageBox) return show(title, text, type);
    // Widgets need a QApplication; a plain QCoreApplication fails this cast as well. The answer is
    // then MessageBoxOk, even for a yes/no type.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
        return MessageBoxOk;
    }
    // For example, 0x100014 masks to 0x4: yes and no, with the icon and reading bits tested
    // separately.
    const unsigned buttons = type & MessageBoxButtonsMask;
    const bool ownButtons = buttons == MessageBoxYesNo || buttons == MessageBoxYesNoCancel;
    ClosableBox box((type & MessageBoxIconError) != 0 ? QMessageBox::Critical : QMessageBox::NoIcon,
                    title, text, ownButtons ? QMessageBox::NoButton : QMessageBox::Ok);
    QPushButton* yes = ownButtons ? box.addButton(yesText, QMessageBox::AcceptRole) : nullptr;
    QPushButton* no = ownButtons ? box.addButton(noText, QMessageBox::DestructiveRole) : nullptr;
    QPushButton* cancel = buttons == MessageBoxYesNoCancel
                              ? box.addButton(cancelText, QMessageBox::RejectRole)
                              : nullptr;
    if (cancel != nullptr) {
        box.setDefaultButton(yes);
        box.setEscapeButton(cancel);
    }
    // Language files hold plain text; a "<" must not switch the box to rich text.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.setLayoutDirection((type & MessageBoxRtlReading) != 0 ? Qt::RightToLeft : Qt::LeftToRight);
    if ((type & MessageBoxRight) != 0) {
        // AlignAbsolute keeps the text on the right in a right-to-left box, where Qt would mirror
        // a plain AlignRight.
        if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    }
    KeepTitleWhole(box);
    box.exec();
    // Must come before the comparisons: here `yes` is null, and would equal the null
    // clickedButton() of a dismissed box.
    if (!ownButtons) return MessageBoxOk;
    if (box.clickedButton() == yes) return MessageBoxYes;
    if (box.clickedButton() == no) return MessageBoxNo;
    return cancel != nullptr ? MessageBoxCancel : 0;
}
