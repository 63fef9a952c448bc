#include "gui/app/lattice_commands.h"

#include <cmath>

#include "core/document/drawing_codec.h"
#include "core/symmetry/lattice_shape.h"
#include "core/text_ids.h"
#include "gui/app/main_window.h"
#include "gui/app/window_status.h"
#include "gui/localisation/language_module.h"
#include "gui/localisation/lattice_dialog.h"

namespace {

constexpr double UnitsPerMillimetre = 10.0;  // logical units are tenths of a millimetre
// The fields show tenths of a millimetre; what differs by less was typed as it is.
constexpr double RoundingOfTheField = 0.5;  // logical units

int LabelOf(LatticeField field) {
    switch (field) {
        case LatticeField::Period:
            return LatticePeriodLabel;
        case LatticeField::FirstLength:
            return LatticeFirstLengthLabel;
        case LatticeField::SecondAcross:
            return LatticeSecondAcrossLabel;
        case LatticeField::SecondUp:
            return LatticeSecondUpLabel;
        case LatticeField::Width:
            return LatticeWidthLabel;
        case LatticeField::Height:
            return LatticeHeightLabel;
        case LatticeField::AcrossDiagonal:
            return LatticeAcrossDiagonalLabel;
        case LatticeField::UpDiagonal:
            return LatticeUpDiagonalLabel;
        case LatticeField::Side:
            return LatticeSideLabel;
        case LatticeField::MotifRadius:
            return LatticeMotifRadiusLabel;
    }
    return LatticeSideLabel;
}

// The fields take any length the lattice could have; the shaping brings a typed one to
// the nearest the pattern allows.
void RangeOf(LatticeField field, double rimRadius, double& least, double& most) {
    const double longest = MaximumBasisEntry / UnitsPerMillimetre;
    least = field == LatticeField::SecondAcross ? -longest : 0.0;
    most = field == LatticeField::MotifRadius ? longest * rimRadius : longest;
}

LatticeRequest RequestFor(MainWindow& window, const LatticeShaping& shaping) {
    const LatticeFields now = FieldsOf(shaping, shaping.start);
    const LatticeFields standard = FieldsOf(shaping, ResetBasis(shaping));
    LatticeRequest request{};
    request.owner = &window;
    request.nameId = ObliqueLatticeName + static_cast<int>(LatticeTypeOf(shaping.groupIndex));
    request.count = now.count;
    for (int32_t i = 0; i < now.count; ++i) {
        LatticeLength& length = request.lengths[i];
        length.labelId = LabelOf(now.field[i]);
        length.millimetres = now.value[i] / UnitsPerMillimetre;
        length.standardMillimetres = standard.value[i] / UnitsPerMillimetre;
        RangeOf(now.field[i], shaping.rimRadius, length.least, length.most);
    }
    return request;
}

}  // namespace

void ChooseLattice(MainWindow& window, Document& document) {
    const LatticeShaping shaping = BeginShaping(document);
    const LatticeRequest request = RequestFor(window, shaping);
    LatticeChoice choice{};
    if (!AskLattice(request, choice)) return;
    LatticeFields asked = FieldsOf(shaping, shaping.start);
    for (int32_t i = 0; i < asked.count; ++i)
        asked.value[i] = choice.millimetres[i] * UnitsPerMillimetre;
    const Basis taken = BasisFromFields(shaping, asked);
    ChangeLattice(document, taken);
    // A length the pattern does not allow was brought to the nearest one: say so.
    const LatticeFields given = FieldsOf(shaping, taken);
    for (int32_t i = 0; i < asked.count; ++i) {
        if (std::fabs(given.value[i] - asked.value[i]) > RoundingOfTheField) {
            ShowStatusNote(window, LanguageString(LatticeNearestNote, LatticeNoteCapacity));
            return;
        }
    }
}

void ChangeLattice(Document& document, const Basis& basis) {
    ChangeBasis(document, basis);
}

void StartGroupLattice(Document& document) {
    // The lattices Undo could bring back belong to the group that is gone.
    ForgetLatticeSteps(document);
    const Basis start = ResetBasis(BeginShaping(document));
    if (start != BasisOf(document)) SetBasis(document, start);
}
