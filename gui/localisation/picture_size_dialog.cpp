/*
 * Asks for the width of a picture, shows the height that goes with it, and may offer a transparent
 * background. AskPictureSize prefers a replacement from the seams table and otherwise runs the
 * modal dialog. The height is display only: it is worked out again from the request's heightOf
 * whenever the width changes, and the caller receives just the width and the transparency.
 */
#include "gui/localisation/picture_size_dialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

#include "core/text_ids.h"
#include "gui/localisation/language_module.h"
#include "gui/platform/dialog_title.h"
#include "gui/platform/platform_seams.h"

namespace {

QString Text(int id) {
    return LanguageString(id, MessageTitleCapacity);
}

bool RunPictureSizeDialog(const PictureSizeRequest& request, PictureSizeChoice& choice) {
    QDialog dialog(request.owner);
    dialog.setWindowTitle(Text(request.titleId));
    dialog.setLayoutDirection(IsRightToLeft(CurrentPrimaryLanguage) != 0 ? Qt::RightToLeft
                                                                         : Qt::LeftToRight);
    auto* layout = new QFormLayout(&dialog);
    auto* width = new QSpinBox(&dialog);
    // The range must come before the value: a spin box starts with 0 to 99, so an initial width of
    // 800 set first would be cut to 99.
    width->setRange(request.minimum, request.maximum);
    width->setValue(request.initial);
    layout->addRow(Text(request.labelId), width);
    auto* height = new QLabel(&dialog);
    // Runs only while the dialog does, so the reference to request stays valid. Without a heightOf
    // the label shows 0.
    const auto showHeight = [&request, height](int value) {
        height->setText(
            Text(PictureHeightText).arg(request.heightOf ? request.heightOf(value) : 0));
    };
    // The starting value was set before the signal was connected, so the first height has to be
    // shown by hand; otherwise the label would stay blank until the user changed the width.
    showHeight(width->value());
    QObject::connect(width, &QSpinBox::valueChanged, height, showHeight);
    layout->addRow(height);
    // Stays null when the request does not offer transparency, and the choice then comes back as
    // false.
    QCheckBox* transparent = nullptr;
    if (request.offerTransparent) {
        transparent = new QCheckBox(Text(TransparentBackgroundText), &dialog);
        layout->addRow(transparent);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addRow(buttons);
    KeepTitleWhole(dialog);
    // On cancel the choice keeps what the caller had in it.
    if (dialog.exec() != QDialog::Accepted) return false;
    choice.width = width->value();
    choice.transparent = transparent != nullptr && transparent->isChecked();
    return true;
}

}  // namespace

bool AskPictureSize(const PictureSizeRequest& request, PictureSizeChoice& choice) {
    if (const auto ask = CurrentSeams().askPictureSize) return ask(request, choice);
    return RunPictureSizeDialog(request, choice);
}
