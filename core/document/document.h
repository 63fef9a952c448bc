// The drawing of one main window: its records and the operations that make, restyle,
// undo, clear and free strokes. Plain records, free functions, no Qt.
#pragma once

#include <cstdint>

#include "core/document/drawing_mode.h"
#include "core/document/edit_steps.h"
#include "core/document/geometry.h"
#include "core/document/group_index.h"
#include "core/document/stroke_style.h"
#include "core/document/system_text.h"
#include "core/text_ids.h"

// ---------------------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------------------

// One vertex of a stroke. A rendering pass keeps its working positions in a RenderPass
// of its own, never here.
struct StrokePoint {
    double x;  // drawing-space position
    double y;
    StrokePoint* next;
};

// One drawn curve.
struct Stroke {
    StrokeStyle style;
    StrokePoint* points;     // never empty
    StrokePoint* lastPoint;  // the last of `points`, kept so that nothing walks to it
    Stroke* next;
};

// The open/save dialog description each drawing carries: the window that owns the
// dialogs and the flags of its next use. Filter and default extension are constants.
struct FileDialogDescription {
    void* owner;  // the drawing's top-level window, as the windowing layer knows it
    int32_t flags;
};
constexpr int32_t FileDialogOverwritePrompt = 2;
extern const char* const FileDialogFilter;            // "Vesk files (*.vsk)"
extern const char* const FileDialogDefaultExtension;  // "vsk"
extern const FileDialogDescription FileDialogTemplate;

// What a drawing file saves besides the strokes, in file order.
struct DrawingSettings {
    int32_t familyShown;       // ButtonFamily: the group buttons shown
    int32_t groupIndex;        // GroupIndex, FirstWallpaperGroup..LastGroup
    StrokeStyle style;         // of the stroke under way and the next ones
    int32_t colourBySymmetry;  // 0 or 1
    int32_t showGuide;         // 1 draws the guide; any other value does not
    Colour backgroundColour;
    // Drawing space <-> logical units, row vector times matrix: m00, m01, m10, m11.
    int32_t basis[4];
    double inverseBasis[4];
};

// The last change of a document's finished strokes, when it is one of two that a kept
// picture of them can follow without drawing them all again: the end of a stroke
// (`stroke`, now the one before the last, joined them), or an Undo that reopened the
// stroke just ended (they are again what they were at `from`). `from` is the
// finishedRevision before the end, `placedFrom` its placedRevision: a picture of the
// stroke under way kept at that revision shows the ended stroke's points.
enum class FinishedStep : int32_t { Other, StrokeEnded, StrokeReopened };
struct FinishedChange {
    FinishedStep step;
    uint64_t from;
    const Stroke* stroke;
    uint64_t placedFrom;
};

// One drawing unit is 50 mm both ways: the lattice of a new drawing and of a new group.
constexpr int32_t StandardUnitLength = 500;
constexpr Basis StandardBasis = {StandardUnitLength, 0, 0, StandardUnitLength};

// The drawing of one main window.
struct Document : DrawingSettings {
    Stroke* strokes;     // oldest first; never empty
    Stroke* lastStroke;  // the last of `strokes`, the one under way
    // Every point of the strokes but the first: the placed points that Undo can take
    // back one by one.
    int64_t placedPoints;
    // The steps Undo can take besides the newest placed point (the strokes the last
    // Clear or group choice took off a drawing that was not blank), and those Redo can
    // take, newest first; null when there are none. Counted, strokes included, until
    // dropped.
    EditRecord* undoSteps;
    EditRecord* redoSteps;
    // How the left button draws in this window; not saved with the drawing.
    DrawingMode drawingMode;
    // Counts the changes of the drawing and of its settings, a load and a clear included,
    // so that whoever keeps something made from the drawing (a picture, a copy on disk)
    // can tell in one comparison whether it still matches. Never goes back.
    uint64_t revision;
    // Counts, like revision, the changes of what the finished strokes show: the settings
    // and every stroke before the last. A change of the stroke under way alone (a move,
    // a click, a restyle, an Undo of one of its points) leaves it as it is.
    uint64_t finishedRevision;
    // Counts, like revision, every change but a move of the tracking point.
    uint64_t placedRevision;
    // The last change of the finished strokes, when a kept picture can follow it cheaply.
    FinishedChange finishedChange;
    // The windowing layer's objects, opaque to the core.
    void* toolsToolbar;
    void* groupsToolbar;
    void* drawingWindow;
    SysString fileName;  // full path; empty until opened or saved
    FileDialogDescription fileDialog;
    SysChar tooltipText[TooltipTextCapacity];
};

// InvalidateDrawing: asks the window layer to repaint the whole drawing, without erasing
// (CoreSeams::invalidateDrawing).
void InvalidateDrawing(const Document& document);

// ---------------------------------------------------------------------------------------
// Operations
// ---------------------------------------------------------------------------------------

// CreateDocument: a counted Document with the initial settings, one stroke of one point
// at the origin, the initial matrices and an empty file name. Window handles are none.
Document* CreateDocument();

// NewStroke: a counted, unlinked stroke in the document's current style whose one point
// copies `source` (or lies at the origin when source is null).
Stroke* NewStroke(const Document& document, const StrokePoint* source);

// NewStrokePoint: a counted, unlinked point copying source's x and y (or the origin).
StrokePoint* NewStrokePoint(const Document& document, const StrokePoint* source);

// AppendPoint: links `point` after the last point of `stroke`.
void AppendPoint(Stroke& stroke, StrokePoint* point);

// AdoptStrokes: makes `strokes` (a complete list, never empty) the document's list,
// keeps its last stroke and counts its placed points; the list it replaces is the
// caller's to free or keep. Counts as a change.
void AdoptStrokes(Document& document, Stroke* strokes);

// EndStrokeWith: links `next` (a new stroke of one point, which becomes the tracking
// point) after the stroke under way, which it ends, and counts that change as the end
// of a stroke.
void EndStrokeWith(Document& document, Stroke* next);

// NoteChange: counts a change of the drawing or its settings in `revision`. The
// operations here count their own; code that sets a field of the document directly
// (an option, the background, the family of buttons shown) calls it.
void NoteChange(Document& document);
// NoteLastStrokeChange: a change of the stroke under way alone, but for the tracking
// point; NoteTrackingMove: a move of the tracking point alone. Both count in revision.
void NoteLastStrokeChange(Document& document);
void NoteTrackingMove(Document& document);

// FreeStroke: releases the points of `stroke`, then the stroke.
void FreeStroke(Stroke* stroke);

// FreeStrokes: releases every stroke of the list and leaves `strokes` empty; for a
// document's list the caller then makes a new first stroke or frees the document.
void FreeStrokes(Stroke*& strokes);

// BasisOf: the settings' basis as one value.
Basis BasisOf(const DrawingSettings& settings);

// InverseOfBasis: the inverse of a basis whose m01 is 0, as drawing files store it and the
// reader checks it: {m11, 0, -m10, m00} / (m00 * m11).
void InverseOfBasis(const int32_t basis[4], double inverse[4]);

// SetBasis: a new basis (m01 0) and its inverse; the whole pattern follows it, since the
// strokes stay where they are in drawing space. Counts as a change and repaints.
void SetBasis(Document& document, const Basis& basis);

// Setters: the document's style and the style of its last stroke (the one under way).
void SetColour(Document& document, int32_t colourIndex);
void SetCurveKind(Document& document, CurveKind curveKind);
void SetWidth(Document& document, int32_t widthIndex);

// Undo: takes back the newest step: a placed point (the newest point goes, the tracking
// point stays where it is), or, on a drawing a clear has just emptied, the clear: its
// strokes come back as they were, each in its own style, in the current group. With
// nothing to take back it beeps. What it takes back, Redo can bring back.
void Undo(Document& document);

// Redo: brings back what the last Undo took, in order, as far back as Undo went: a
// placed point or the end of a stroke at the position it had (the tracking point stays
// where it is), or a clear made again. With nothing to bring back it beeps.
void Redo(Document& document);

// ChangeBasis: SetBasis as a step Undo can take back (and Redo bring back again), after
// the points placed since; what could be redone is given up. Nothing when `basis` is
// the drawing's already.
void ChangeBasis(Document& document, const Basis& basis);

// RecordBasisChange: the basis was changed from `before` to what it is now by SetBasis (a
// handle dragged, the lattice set as it moved): one step Undo takes back, as ChangeBasis
// makes. Nothing when the basis is `before` again.
void RecordBasisChange(Document& document, const Basis& before);

// ForgetLatticeSteps: drops the lattice changes both lists keep, once the group they
// were made for is gone: a new group starts from its own lattice.
void ForgetLatticeSteps(Document& document);

// CanRedo: whether Redo has something to bring back.
bool CanRedo(const Document& document);

// ClearDrawing: one stroke of one point in the current style; settings and file name
// stay. The strokes it takes off are kept for Undo in place of any kept before; clearing
// a fresh drawing takes nothing off and so keeps what an earlier clear kept. What could
// be redone is given up.
void ClearDrawing(Document& document);

// DropStepsForNewPoint: a point placed anew (a click, the end of a stroke) gives up what
// could be redone, and the strokes a clear kept: Undo now takes back the new points, and
// then stops on the blank drawing.
void DropStepsForNewPoint(Document& document);

// DropRedoSteps: gives up what could be redone, for a change Redo cannot be taken across
// (a group choice that keeps the drawing).
void DropRedoSteps(Document& document);

// DropEditSteps: frees every record of both lists, once nothing of them can come back
// (a drawing is loaded).
void DropEditSteps(Document& document);

// SetDrawingMode: how the left button draws from now on.
void SetDrawingMode(Document& document, DrawingMode mode);

// DestroyDocument: frees every stroke, then the document.
void DestroyDocument(Document* document);

// Helpers used by several parts. The last stroke and the last point of a stroke are
// kept, not searched for.
Stroke* LastStroke(const Document& document);
StrokePoint* LastPoint(const Stroke& stroke);
int32_t CountPoints(const Stroke& stroke);
int32_t CountStrokes(const Document& document);
// True when the drawing is one stroke of one point (nothing drawn yet).
bool IsFreshDrawing(const Document& document);
