// The dialog of Options > Lattice...: the lengths that shape the drawing's lattice, in
// millimetres, as many as its type has, and a button that puts the standard lattice's
// lengths into the fields. Its texts come from the language file.
#pragma once

class QWidget;

constexpr int LatticeDialogLengths = 3;

struct LatticeLength {
    int labelId;  // the label of its field
    double millimetres;
    double standardMillimetres;  // what the standard lattice has
    double least;                // the field's range
    double most;
};

struct LatticeRequest {
    QWidget* owner;
    int nameId;  // the name of the lattice's type, shown above the fields
    int count;
    LatticeLength lengths[LatticeDialogLengths];
};

struct LatticeChoice {
    double millimetres[LatticeDialogLengths];
};

// AskLattice: the dialog, or the answer of the seams table's askLattice. True and the
// lengths on OK; false when cancelled.
bool AskLattice(const LatticeRequest& request, LatticeChoice& choice);
