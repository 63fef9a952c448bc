/*
 * Asks for the lengths of a lattice in a modal form and hands them back only when the user presses
 * OK. AskLattice first looks for a replacement in the seams table and otherwise runs the real
 * dialog. That dialog builds one number field per requested length, and both the reset button and
 * the final read go through the same array of fields. Texts and layout direction are taken from
 * the loaded language at each call.
 */
#include "gui/localisation/lattice_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

#include "core/text_ids.h"
#include "gui/localisation/language_module.h"
#include "gui/platform/platform_seams.h"

namespace {

QString Text(int id) {
    return LanguageString(id, MessageTitleCapacity);
}

// Tenths of a millimetre are the drawing's own unit.
constexpr int Decimals = 1;

// request.count must not exceed LatticeDialogLengths, the size of the field array and of both
// length arrays. On cancel the choice is left untouched.
bool RunLatticeDialog(const LatticeRequest& request, LatticeChoice& choice) {
    QDialog dialog(request.owner);
    dialog.setWindowTitle(Text(LatticeDialogTitle));
    dialog.setLayoutDirection(IsRightToLeft(CurrentPrimaryLanguage) != 0 ? Qt::RightToLeft
                                                                         : Qt::LeftToRight);
    auto* layout = new QFormLayout(&dialog);
    layout->addRow(new QLabel(Text(request.nameId), &dialog));
    QDoubleSpinBox* fields[LatticeDialogLengths] = {};
    for (int i = 0; i < request.count; ++i) {
        const LatticeLength& length = request.lengths[i];
        fields[i] = new QDoubleSpinBox(&dialog);
        fields[i]->setDecimals(Decimals);
        // The range goes in before the value, since setValue clamps to the range in force: 120 set
        // first would be cut to the widget's default maximum of about 100.
        fields[i]->setRange(length.least, length.most);
        fields[i]->setValue(length.millimetres);
        layout->addRow(Text(length.labelId), fields[i]);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    // A button with the reset role triggers neither accepted nor rejected, so pressing it changes
    // the fields and leaves the dialog open.
    QPushButton* standard =
        buttons->addButton(Text(LatticeStandardButton), QDialogButtonBox::ResetRole);
    // Capturing by reference works because the dialog runs inside this function, while request and
    // fields are alive. A standard length outside least to most is clamped by its field.
    QObject::connect(standard, &QPushButton::clicked, &dialog, [&request, &fields] {
        for (int i = 0; i < request.count; ++i)
            fields[i]->setValue(request.lengths[i].standardMillimetres);
    });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Entries from count on keep whatever the caller had in them.
    for (int i = 0; i < request.count; ++i)
        choice.millimetres[i] = fields[i]->value();
    return true;
}

}  // namespace

bool AskLattice(const LatticeRequest& request, LatticeChoice& choice) {
    if (const auto ask = CurrentSeams().askLattice) return ask(request, choice);
    return RunLatticeDialog(request, choice);
}
