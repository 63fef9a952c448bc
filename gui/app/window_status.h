// The status bar of a main window: what a click on the drawing does now (the pen hint),
// the chosen group by name at its far end, and brief notes after commands over the hint.
// Any part of the program shows a note with ShowStatusNote; a lasting field of its own
// (an indicator) goes in with AddStatusIndicator.
#pragma once

#include <QString>

#include "core/document/document.h"

class QMainWindow;
class QWidget;

// How long a note stays, unless another one replaces it first.
constexpr int StatusNoteMilliseconds = 6000;

// What a click on the drawing does now, read from the stroke under way.
enum class PenHint {
    StartStroke,     // the stroke under way is its tracking point alone: a click starts it
    ContinueStroke,  // a click adds a point, a right click ends the stroke
    // The same in freehand mode, where a drag draws too.
    FreehandStart,
    FreehandContinue,
};
PenHint PenHintOf(const Document& document);
// The language string that tells the user so.
int PenHintStringId(PenHint hint);

// InstallWindowStatus: gives `window` its status bar, showing the pen hint and the
// group of `document`.
void InstallWindowStatus(QMainWindow& window, const Document& document);

// RefreshWindowStatus: the pen hint and the group's name follow `document` and the
// notation; cheap when neither changed, so every change of the drawing may call it.
// `textsChanged` (a language switch) reads both texts again.
void RefreshWindowStatus(QMainWindow& window, const Document& document, bool textsChanged = false);

// ShowStatusNote: `note` in the status bar of `window` in place of the pen hint, for
// `milliseconds` (0: until the next note) or until another note replaces it.
void ShowStatusNote(QMainWindow& window, const QString& note,
                    int milliseconds = StatusNoteMilliseconds);
// The same in the window of `document`; nothing for a drawing without one (an export
// from the command line).
void ShowStatusNote(const Document& document, const QString& note,
                    int milliseconds = StatusNoteMilliseconds);

// What the status bar of `window` says now: the note while one shows, else the pen
// hint; and the group's name. Empty for a window without the status bar.
QString StatusLineOf(const QMainWindow& window);
QString StatusGroupNameOf(const QMainWindow& window);

// AddStatusIndicator: a lasting field at the end of the status bar of `window`, which
// takes it over; notes never cover it.
void AddStatusIndicator(QMainWindow& window, QWidget* indicator);
