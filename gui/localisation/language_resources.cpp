// Menu 1 and dialogs 1 and 2 of the loaded language, built as Qt widgets.
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "gui/localisation/language_file.h"
#include "gui/localisation/language_module.h"
#include "gui/platform/dialog_title.h"
#include "gui/platform/platform_seams.h"

namespace {
// Closed only by its own buttons: Escape and the close box both ask reject(), which
// does nothing, so the dialog stays until the user picks an answer.
class LanguageDialog final : public QDialog {
  public:
    using QDialog::QDialog;
    void reject() override {}
};

// Calls itself for a popup, filling the submenu that addMenu returns, so the menus nest as deep as
// the item tree and keep its order. Only command items get an id.
void AddMenuItems(QMenu* menu, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        switch (item.kind) {
            case MenuItem::Separator:
                menu->addSeparator();
                break;
            case MenuItem::Popup:
                AddMenuItems(menu->addMenu(item.text), item.items);
                break;
            case MenuItem::Command: {
                QAction* action = menu->addAction(item.text);
                action->setData(item.id);
                action->setCheckable(item.checkable);
                break;
            }
        }
    }
}

// A seam, when set, gives the answer and no dialog is built. Otherwise the result is the id of the
// button pressed, or 0 when the dialog could not be created.
int RunDialog(int dialogId, QWidget* owner) {
    if (const auto run = CurrentSeams().runLanguageDialog) return run(dialogId);
    // The dialog is deleted on return even though it may have an owner; otherwise each run would
    // leave one more hidden child on the owner.
    const std::unique_ptr<QDialog> dialog(CreateLanguageDialog(dialogId, owner));
    if (dialog == nullptr) return 0;
    return dialog->exec();
}
}  // namespace

QMenuBar* LoadMainMenu(QWidget* parent) {
    auto* bar = new QMenuBar(parent);
    // With no language loaded the caller still gets a bar, an empty one, not null. The items hold
    // their texts as they are now, so a bar built before a language switch must be built again to
    // show the new language.
    if (LanguageModule == nullptr) return bar;
    for (const MenuItem& popup : LanguageModule->menu)
        AddMenuItems(bar->addMenu(popup.text), popup.items);
    return bar;
}

QDialog* CreateLanguageDialog(int dialogId, QWidget* owner) {
    if (LanguageModule == nullptr) return nullptr;
    const auto found = LanguageModule->dialogs.find(dialogId);
    if (found == LanguageModule->dialogs.end()) return nullptr;
    // Refers into the loaded language file, which LoadLanguage and ReleaseLanguage delete. It is
    // used only while building: the widgets keep their own copies of the texts.
    const DialogTemplate& layout = found->second;

    auto* dialog = new LanguageDialog(owner);
    dialog->setWindowTitle(layout.title);
    dialog->setLayoutDirection(IsRightToLeft(CurrentPrimaryLanguage) != 0 ? Qt::RightToLeft
                                                                          : Qt::LeftToRight);
    auto* column = new QVBoxLayout(dialog);
    auto* text = new QLabel(layout.text, dialog);
    // Left to itself a QLabel guesses whether its text is rich text; this shows characters such as
    // < as they stand.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    column->addWidget(text);
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (const DialogButton& entry : layout.buttons) {
        auto* button = new QPushButton(entry.text, dialog);
        // A button with id 256 is named button256, so it can be found whatever its translated text
        // is.
        button->setObjectName(QStringLiteral("button%1").arg(entry.id));
        button->setDefault(entry.isDefault);
        // done() ends the dialog with the id as exec()'s result without passing through reject(),
        // which does nothing here. The id is captured by value because entry is gone once the loop
        // ends.
        QObject::connect(button, &QPushButton::clicked, dialog,
                         [dialog, id = entry.id] { dialog->done(id); });
        row->addWidget(button);
    }
    column->addLayout(row);
    column->setSizeConstraint(QLayout::SetFixedSize);
    KeepTitleWhole(*dialog);
    return dialog;
}

int RunAboutDialog(QWidget* owner) {
    return RunDialog(AboutDialogId, owner);
}

int RunBackgroundChoiceDialog(QWidget* owner) {
    return RunDialog(BackgroundDialogId, owner);
}
