// What a paint of the drawing widget does, decided from what changed: the kept pictures'
// states, the facts a paint gathers about them and about the drawing (a FrameRequest), and
// the one pure function from those facts to a FramePlan, which ScenePicture carries out.
//
// The kept layers and their states (kept_layers.h holds their fields):
//
// clang-format off
// | layer  | state        | its picture                               | its job beside the window |
// |--------|--------------|-------------------------------------------|---------------------------|
// | base   | Empty        | none                                      | none                      |
// | base   | Exact        | the base of the drawing for its target    | none                      |
// | base   | Rebuilding   | the last base relaid, the bands taken     | WholeBase                 |
// | base   | AddingEnded  | the frame that followed the pen to the    | StrokesOver: the ended    |
// |        |              | end of the stroke last ended              | stroke over the earlier   |
// | base   | EndingBeside | the earlier, without the stroke last      | StrokesOver: the ended    |
// |        |              | ended (too dear for the window's threads) | stroke over the earlier   |
// | fixed  | None         | none                                      | none                      |
// | fixed  | Kept         | the base with the fixed part of the       | none                      |
// |        |              | stroke under way, for its points          |                           |
// | fixed  | KeptAndNext  | as Kept                                   | FixedPartOver: the one    |
// |        |              |                                           | for the click since       |
// | settle | None         | none                                      | none                      |
// | settle | Painting     | none yet, or (a stroke found dear) an     | StrokesOver: the stroke   |
// |        |              | earlier one of it, shown meanwhile        | under way over the base   |
// | settle | Settled      | the base with the stroke under way, exact | none                      |
// |        |              | for one revision of the drawing (for a    |                           |
// |        |              | stroke found dear, kept while it lasts)   |                           |
// clang-format on
//
// While the base has a job, the strokes ended since its copy was taken go over its picture
// and over what the job hands in (a Rebuilding one each band as it is done, the others their
// whole picture once done); the settle layer is None and the fixed one has no job.
//
// One row per transition, in the order Plan tries them (a request goes to the first row it
// matches; blank is any):
//
// | base            | target | finished          | fixed    | window         | -> base step      |
// |-----------------|--------|-------------------|----------|----------------|-------------------|
// | Empty           |        |                   |          |                | Rebuild           |
// |                 | other  |                   |          |                | Rebuild           |
// |                 | same   | Same              |          |                | Keep              |
// | Exact           | same   | EndedOntoBase     | AsEnded  | ShowsEnded,    | EndExactInWindow  |
// |                 |        |                   |          | exact          |                   |
// | Exact           | same   | EndedOntoBase     | AsEnded  | ShowsEnded     | EndShownInWindow  |
// | Exact           | same   | EndedOntoBase,    | AsEnded  |                | EndPaintedAsFrame |
// |                 |        | not dear          |          |                |                   |
// | Exact           | same   | EndedOntoBase,    |          |                | EndBeside         |
// |                 |        | dear              |          |                |                   |
// | Exact           | same   | EndedOntoBase     |          |                | EndOnBase         |
// | with a job      | same   | EndedOntoBase,    |          |                | Rebuild           |
// |                 |        | dear              |          |                |                   |
// | with a job      | same   | EndedOntoBase     |          |                | EndOverRebuild    |
// | Exact, or       | same   | ReopenedToEarlier |          |                | Reopen            |
// | AddingEnded or  |        |                   |          |                |                   |
// | EndingBeside    |        |                   |          |                |                   |
// | with nothing    |        |                   |          |                |                   |
// | ended since     |        |                   |          |                |                   |
// |                 |        | (anything else)   |          |                | Rebuild           |
//
// Then, on the layers as the base step leaves them (a step other than Keep forgets the
// settled picture and, but for Reopen, the fixed one; Reopen takes back the fixed picture
// kept for an Undo):
//
// | request                                              | -> frame step       |
// |------------------------------------------------------|---------------------|
// | fast painting off                                    | Straight            |
// | the pen moved, the stroke under way not dear         | Tails               |
// | the settled picture is this revision's               | ShowSettled         |
// | reopened, the pen where it ended, the base was Exact | ShowReopened        |
// | reopened, the pen where it ended, base AddingEnded   | ReopenedSettle      |
// | the stroke under way is dear                         | DearSettle          |
// | by symmetry, no base job, fixed OneClickBehind,      | KeepClickFrame      |
// | window ShowsBeforeClick                              |                     |
// | no base job, fixed Current or OneClickBehind         | TailsSettle         |
// | otherwise                                            | Exact               |
//
// A stroke under way is dear, with the points it has, once a frame of it has run past the
// window's budget (window_budget.h): that frame, and every frame of it until a point is
// placed or taken back, is DearSettle; one that ends it is EndBeside (or a Rebuild). Until
// the stroke ends, the settle layer keeps the latest exact picture of it, whatever its
// points were, and one job at a time paints the next: a frame that runs past the budget
// again shows the stroke as it was a point or a move ago, rather than not at all.
//
// The fixed layer's job is taken (waited for) when the fixed picture the plan finds is
// the job's and the base step keeps the layer, and given up otherwise. Tails go straight
// into the window's pixels where more than one thread shares the frame, the painter allows
// it, and either a frame of its own is already kept or the base has a job (whose picture
// then brings that memory back); into a frame of their own, rows shown as painted, where
// threads share the frame otherwise; onto the painter where one thread paints it alone.
#pragma once

#include <cstdint>

enum class BaseState { Empty, Exact, Rebuilding, AddingEnded, EndingBeside };
enum class FixedState { None, Kept, KeptAndNext };
enum class SettleState { None, Painting, Settled };

// How the finished strokes of the drawing stand against the base's.
enum class FinishedFact {
    Same,               // the base's very strokes and settings
    EndedOntoBase,      // a stroke ended since, after the base's strokes
    ReopenedToEarlier,  // an Undo reopened the stroke last ended: they are the earlier picture's
    Other,              // anything else: a setting, a load, a clear, a deeper Undo
};

// The newest fixed picture (the fixed layer's job's when it has one) against the drawing.
enum class FixedFact {
    None,            // no fixed picture
    Current,         // of the stroke under way as it is now
    OneClickBehind,  // of the stroke under way before the one point placed since (a click)
    AsEnded,         // of the stroke just ended, as it was under way just before it ended
    Stale,           // of anything else
};

// What the window's own pixels hold of the last paint's frame.
enum class WindowFact {
    Other,             // not the last paint's, or not of a stroke of interest
    ShowsEnded,        // the stroke just ended, with the points it ended with
    ShowsBeforeClick,  // the stroke under way, ending where it ends, before the click since
};

struct FrameRequest {
    bool fastPainting = true;
    bool penMoved = false;  // the paint follows a move of the pen
    BaseState base = BaseState::Empty;
    bool sameTarget = false;  // the document, the widget's size and resolution are the base's
    FinishedFact finished = FinishedFact::Same;
    bool endedSinceCopy = false;    // strokes ended since the base's job took its copy
    bool penWhereEnded = false;     // the reopened stroke ends where it ended onto the base
    bool fixedKeptForUndo = false;  // the fixed picture from the end was kept with the earlier
    bool endedDear = false;         // the stroke just ended was dear, with the points it ended with
    bool dear = false;              // the stroke under way is dear, with the points it has
    FixedFact fixed = FixedFact::None;
    bool fixedFromJob = false;  // `fixed` is the one the fixed layer's job paints
    bool bySymmetry = false;    // copies coloured by symmetry: a click cannot grow `fixed`
    bool settled = false;       // the settled picture is of this very revision
    WindowFact window = WindowFact::Other;
    bool windowExact = false;      // and that frame was the exact picture
    bool windowPixels = false;     // the painter paints plain pixels a frame may go into
    bool frameShared = false;      // more than one thread paints a frame of this size
    bool tailsFrameReady = false;  // a frame of its own, shaped as a picture of the target now
};

enum class FixedJobStep {
    None,    // the fixed layer has no job
    Take,    // wait for it: its picture is the one the plan uses
    GiveUp,  // cancel it: its picture is of no use
};

enum class BaseStep {
    Keep,               // nothing to do
    Rebuild,            // a whole base beside the window; the last one relaid meanwhile
    RebuildHere,        // a whole base on the window's threads: no memory for a copy
    EndExactInWindow,   // the stroke just ended: the window's exact frame becomes the base
    EndShownInWindow,   // the window's frame becomes the base; the exact stroke beside it
    EndPaintedAsFrame,  // the frame that followed the pen, painted, becomes the base; idem
    EndOnBase,          // the stroke just ended drawn onto the base on this thread
    EndOverRebuild,     // the same, and over every band the base's job hands in
    EndBeside,          // the stroke just ended drawn over the base beside the window
    Reopen,             // the earlier picture comes back, with the fixed one kept with it
};

enum class FrameStep {
    Straight,        // fast painting off: the whole pass, nothing kept
    Tails,           // the tails over the fixed picture
    ShowSettled,     // the settled picture
    ShowReopened,    // the picture the Undo gave up, exact
    ReopenedSettle,  // the picture the Undo gave up; the exact one painted beside the window
    KeepClickFrame,  // the window keeps its frame; the click's fixed picture beside it
    TailsSettle,     // the tails; the exact picture painted beside the window
    Exact,           // the base, and the stroke under way drawn whole on this thread
    DearSettle,      // the latest exact picture of the stroke, or else the base; the
                     // exact picture painted beside the window
};

enum class TailsInto {
    None,          // the frame draws no tails
    WindowPixels,  // straight into the window's pixels, rows shared among threads
    OwnFrame,      // into a frame of their own, rows shared, shown as each is painted
    OnePainter,    // over the fixed picture, by the window's painter alone
};

struct FramePlan {
    FixedJobStep fixedJob = FixedJobStep::None;
    BaseStep base = BaseStep::Keep;
    FrameStep frame = FrameStep::Exact;
    // For the frames that draw tails, and KeepClickFrame, which does without memory.
    TailsInto tails = TailsInto::None;
    bool operator==(const FramePlan&) const = default;
};

// Plan: what a paint does for `request`.
FramePlan Plan(const FrameRequest& request);

// Where a step needs memory for a copy of the drawing or a picture and none can be had:
// what it does instead (the same step when it needs none, or can do without).
BaseStep WithoutMemory(BaseStep step);
FrameStep WithoutMemory(FrameStep step);

// Where a frame step runs past the window's budget: what it does instead.
FrameStep WithoutTime(FrameStep step);

// ShowsTails: whether a frame of `step` shows the tails over the fixed parts, which may
// differ from the exact picture near their junctions, rather than the exact picture.
bool ShowsTails(FrameStep step);

// ShowsExact: whether a frame of `step` shows the exact picture of the drawing (over an
// exact base).
bool ShowsExact(FrameStep step);
