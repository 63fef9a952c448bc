// The drawing's lattice as the user shapes it: Options > Lattice... and the change a
// dragged handle asks for. The strokes stay where they are in drawing space, so the
// whole pattern follows the lattice.
#pragma once

#include "core/document/document.h"

class MainWindow;

// ChooseLattice: the lattice dialog with the lengths of the drawing's lattice; on OK the
// lattice they ask for (the nearest the pattern allows) becomes the drawing's.
void ChooseLattice(MainWindow& window, Document& document);

// ChangeLattice: `basis` becomes the drawing's when it differs from the one it has, as a
// step Undo can take back and Redo bring back; the change marks the drawing changed and
// repaints it.
void ChangeLattice(Document& document, const Basis& basis);

// StartGroupLattice: the lattice a newly chosen group starts from: the standard one, or
// the nearest to it that keeps every point of the drawing one a file can hold. Undo does
// not take it back, nor any lattice of the group before.
void StartGroupLattice(Document& document);
