// Unsaved work: whether closing a window would lose some of its drawing, the question
// that asks first, and the window title that shows it: every drawing's title ends in
// Qt's "[*]", which shows as "*" while the window is marked as modified.
#pragma once

#include <QString>

#include "core/document/document.h"

class QWidget;

// Whether closing could lose anything of `document`: a stroke drawn, or the strokes a
// clear keeps for Undo. A blank drawing never asks, whatever its settings or lattice.
bool HoldsWork(const Document& document);

enum class UnsavedAnswer { Save, Discard, Cancel };

// AskToSaveChanges: Save / Discard / Cancel, in the user's language, about the drawing
// of `document`, named by its file or as a new drawing. A box closed without an answer
// (Escape, its close box) is Cancel.
UnsavedAnswer AskToSaveChanges(const Document& document);

// SetDrawingTitle: `title` as the title of `window`, followed by the mark of unsaved
// changes; a "[*]" in `title` itself stays as it is written.
void SetDrawingTitle(QWidget& window, const QString& title);
