#include "gui/platform/colour_dialog.h"

#include <QColor>
#include <QColorDialog>

#include "gui/platform/platform_seams.h"
#include "gui/platform/qt_colour.h"

namespace {

constexpr int CustomColourCount = 16;

// Kept here rather than trusting Qt's own copy, which Qt seeds from and writes back to
// its settings file: these belong to this process alone.
Colour customColours[CustomColourCount] = {White, White, White, White, White, White, White, White,
                                           White, White, White, White, White, White, White, White};

bool RunColourDialog(QWidget* owner, Colour initial, Colour& chosen) {
    for (int i = 0; i < CustomColourCount; ++i) {
        QColorDialog::setCustomColor(i, ToQColor(customColours[i]));
    }
    QColorDialog dialog(ToQColor(initial), owner);
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    // The user may add custom colours and then cancel; they are kept all the same.
    for (int i = 0; i < CustomColourCount; ++i) {
        customColours[i] = FromQColor(QColorDialog::customColor(i));
    }
    if (confirmed) chosen = FromQColor(dialog.selectedColor());
    return confirmed;
}

}  // namespace

bool ChooseColour(QWidget* owner, Colour initial, Colour& chosen) {
    if (const auto choose = CurrentSeams().chooseColour) return choose(owner, initial, chosen);
    return RunColourDialog(owner, initial, chosen);
}
