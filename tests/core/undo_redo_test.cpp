// Redo brings back what Undo took, in order, and nothing once the drawing has gone on;
// the counted blocks are exactly those the drawing and its two lists of steps hold,
// after every operation.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "core/document/drawing_codec.h"
#include "core/memory_balance.h"
#include "core/seams.h"
#include "support/drawing_builder.h"

namespace {

int beeps = 0;

// What the drawing shows and keeps, without the tracking point, which follows the
// pointer whatever Undo and Redo do: each stroke's style and placed points.
struct PlacedStroke {
    StrokeStyle style;
    std::vector<std::pair<double, double>> points;
    bool operator==(const PlacedStroke& other) const {
        return style.colourIndex == other.style.colourIndex &&
               style.curveKind == other.style.curveKind &&
               style.widthIndex == other.style.widthIndex && points == other.points;
    }
};
using Placed = std::vector<PlacedStroke>;

Placed PlacedOf(const Document& document) {
    Placed placed;
    for (const Stroke* s = document.strokes; s != nullptr; s = s->next) {
        PlacedStroke stroke{s->style, {}};
        for (const StrokePoint* p = s->points; p != nullptr; p = p->next) {
            if (p != document.lastStroke->lastPoint) stroke.points.emplace_back(p->x, p->y);
        }
        placed.push_back(std::move(stroke));
    }
    return placed;
}

int64_t BlocksOf(const Stroke* strokes) {
    int64_t blocks = 0;
    for (const Stroke* s = strokes; s != nullptr; s = s->next)
        blocks += 1 + CountPoints(*s);
    return blocks;
}

int64_t BlocksOf(const EditRecord* records) {
    int64_t blocks = 0;
    for (const EditRecord* r = records; r != nullptr; r = r->next)
        blocks += 1 + BlocksOf(r->strokes);
    return blocks;
}

// Every block the document holds: itself, its strokes and points, and its records with
// the strokes they keep.
int64_t HeldBlocks(const Document& document) {
    return 1 + BlocksOf(document.strokes) + BlocksOf(document.undoSteps) +
           BlocksOf(document.redoSteps);
}

int64_t CountAllPoints(const Document& document) {
    int64_t points = 0;
    for (const Stroke* s = document.strokes; s != nullptr; s = s->next)
        points += CountPoints(*s);
    return points;
}

class UndoRedoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        beeps = 0;
        CoreSeams counting;
        counting.beep = [] { ++beeps; };
        seams.emplace(std::move(counting));
    }
    void TearDown() override {
        EXPECT_EQ(MemoryBalance - balanceBefore, HeldBlocks(*document));
        document.reset();
        seams.reset();
        EXPECT_EQ(MemoryBalance, balanceBefore);
    }
    int32_t balanceBefore = MemoryBalance;
    DocumentPtr document = MakeDocument();
    std::optional<ScopedSeams<CoreSeams>> seams;
};

// Each step Undo takes back, Redo brings back: a placed point, the end of a stroke, a
// clear or a group choice, in order, down to a beep when there is nothing more.
TEST_F(UndoRedoTest, RedoBringsBackEachKindOfStepInOrder) {
    struct Case {
        const char* name;
        std::function<void(Document&)> draw;
        int undos;
    };
    const Case cases[] = {
        {"placed points",
         [](Document& d) {
             ApplyPenEvent({1, 1}, d, PenVertex);
             ApplyPenEvent({2, 1}, d, PenVertex);
             ApplyPenEvent({3, 2}, d, PenVertex);
         },
         3},
        {"ends of strokes, the second at once",
         [](Document& d) {
             DrawStroke(d, {{1, 1}, {2, 2}});
             ApplyPenEvent({2, 2}, d, PenEndStroke);
             DrawStroke(d, {{0, 1}, {1, 0}, {2, 3}});
         },
         6},
        {"a clear",
         [](Document& d) {
             DrawStroke(d, {{1, 1}, {2, 2}});
             ApplyPenEvent({3, 3}, d, PenVertex);
             ClearDrawing(d);
         },
         4},
        {"a group choice",
         [](Document& d) {
             DrawStroke(d, {{1, 1}, {2, 2}});
             d.groupIndex = RosetteC5;  // as the dispatcher does before it clears
             ClearDrawing(d);
         },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentPtr fresh = MakeDocument();
        Document& d = *fresh;
        const int32_t held = MemoryBalance;
        c.draw(d);
        std::vector<Placed> states = {PlacedOf(d)};
        for (int i = 0; i < c.undos; ++i) {
            Undo(d);
            states.push_back(PlacedOf(d));
            EXPECT_EQ(MemoryBalance - held, HeldBlocks(d) - 3) << "undo " << i;
        }
        beeps = 0;
        Undo(d);
        EXPECT_EQ(beeps, 1) << "all taken back";
        EXPECT_TRUE(IsFreshDrawing(d));
        const int32_t group = d.groupIndex;
        for (int i = c.undos - 1; i >= 0; --i) {
            ASSERT_TRUE(CanRedo(d));
            Redo(d);
            EXPECT_EQ(PlacedOf(d), states[static_cast<size_t>(i)]) << "redo to state " << i;
            EXPECT_EQ(MemoryBalance - held, HeldBlocks(d) - 3) << "redo to state " << i;
            EXPECT_EQ(d.placedPoints, CountAllPoints(d) - 1);
        }
        EXPECT_EQ(d.groupIndex, group) << "Redo leaves the group chosen";
        EXPECT_FALSE(CanRedo(d));
        Redo(d);
        EXPECT_EQ(beeps, 2) << "nothing more to redo";
    }
}

// A stroke end comes back in the style the stroke after it had, whatever has been
// chosen since, and the tracking point stays where the pointer is.
TEST_F(UndoRedoTest, AStrokeEndComesBackInItsOwnStyleWithThePenWhereItIs) {
    Document& d = *document;
    SetColour(d, 2);
    DrawStroke(d, {{1, 0}, {2, 0}});
    SetColour(d, 4);  // the stroke after it
    ApplyPenEvent({7, 8}, d, PenMove);
    Undo(d);
    SetColour(d, 5);  // restyles the reopened stroke
    ApplyPenEvent({6, 6}, d, PenMove);
    Redo(d);
    ASSERT_EQ(CountStrokes(d), 2);
    EXPECT_EQ(d.strokes->style.colourIndex, 5);
    EXPECT_EQ(LastPoint(*d.strokes)->x, 2.0);
    EXPECT_EQ(LastStroke(d)->style.colourIndex, 4);
    EXPECT_EQ(LastPoint(*LastStroke(d))->x, 6.0);
    EXPECT_EQ(LastPoint(*LastStroke(d))->y, 6.0);
    EXPECT_EQ(d.style.colourIndex, 5) << "Redo leaves the chosen style alone";
    EXPECT_EQ(d.finishedChange.step, FinishedStep::StrokeEnded);
    EXPECT_EQ(d.finishedChange.stroke, d.strokes);
}

// A new point, stroke, clear, group choice or loaded drawing drops what could be
// redone; moving the pen, a style or another Undo does not.
TEST_F(UndoRedoTest, DrawingOnDropsWhatCouldBeRedone) {
    struct Case {
        const char* name;
        std::function<void(Document&)> after;
        bool keeps;
    };
    const Case cases[] = {
        {"a move",
         [](Document& d) {
             ApplyPenEvent({5, 5}, d, PenMove);
         },
         true},
        {"a style", [](Document& d) { SetWidth(d, 12); }, true},
        {"an option",
         [](Document& d) {
             d.showGuide = 1;
             NoteChange(d);
         },
         true},
        {"a placed point",
         [](Document& d) {
             ApplyPenEvent({5, 5}, d, PenVertex);
         },
         false},
        {"an ended stroke",
         [](Document& d) {
             ApplyPenEvent({5, 5}, d, PenEndStroke);
         },
         false},
        {"a stroke ended at its last point",
         [](Document& d) { EndStroke(d, StrokeEnding::AtLastPlacedPoint); }, false},
        {"a clear", [](Document& d) { ClearDrawing(d); }, false},
        {"a clear of the blank drawing",
         [](Document& d) {
             while (!IsFreshDrawing(d))
                 Undo(d);
             ClearDrawing(d);
         },
         false},
        {"a loaded drawing",
         [](Document& d) {
             DocumentPtr other = MakeDocument();
             DrawStroke(*other, {{1, 1}, {2, 2}});
             const std::vector<uint8_t> bytes = EncodeDrawing(*other);
             DecodedDrawing decoded{};
             ASSERT_EQ(DecodeDrawing(bytes.data(), bytes.size(), d, decoded),
                       DecodeResult::Decoded);
             ApplyDecodedDrawing(d, std::move(decoded));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentPtr fresh = MakeDocument();
        Document& d = *fresh;
        const int32_t held = MemoryBalance;
        DrawStroke(d, {{1, 1}, {2, 2}, {3, 1}});
        ApplyPenEvent({4, 4}, d, PenVertex);
        Undo(d);
        Undo(d);
        c.after(d);
        EXPECT_EQ(CanRedo(d), c.keeps);
        EXPECT_EQ(MemoryBalance - held, HeldBlocks(d) - 3);
        if (c.keeps) {
            Redo(d);
            Redo(d);
            EXPECT_EQ(CountStrokes(d), 2);
            EXPECT_EQ(CountPoints(*LastStroke(d)), 2);
        }
    }
}

// Any mix of drawing, ending strokes in every way, clearing, undoing and redoing keeps
// the counted blocks exactly those the document holds and its count of placed points
// true; and Undos followed by as many Redos give back the drawing they started from.
TEST_F(UndoRedoTest, AnyMixKeepsTheCountsExactAndRedoUndoesUndo) {
    Document& d = *document;
    std::mt19937 random(32u);
    int redone = 0;
    int mostStrokes = 0;
    for (int step = 0; step < 3000; ++step) {
        const auto choice = random() % 20;
        const PointPair p = {static_cast<double>(random() % 100) / 25.0,
                             static_cast<double>(random() % 100) / 25.0};
        if (choice < 6) {
            ApplyPenEvent(p, d, PenVertex);
        } else if (choice < 8) {
            ApplyPenEvent(p, d, PenEndStroke);
        } else if (choice < 9) {
            EndStroke(d, random() % 2 == 0 ? StrokeEnding::AtPen : StrokeEnding::AtLastPlacedPoint);
        } else if (choice < 10) {
            ApplyPenEvent(p, d, PenMove);
        } else if (choice < 11) {
            if (step % 10 == 0) ClearDrawing(d);
        } else if (choice < 14) {
            Undo(d);
        } else if (choice < 16) {
            Redo(d);
        } else if (choice < 17) {
            ChangeBasis(d, {400 + 20 * static_cast<int32_t>(random() % 10), 0, 0, 500});
        } else {
            // Undos, then as many Redos, with the pen moved in between.
            const Placed before = PlacedOf(d);
            const Basis basisBefore = BasisOf(d);
            const int undos = 1 + static_cast<int>(random() % 8);
            int taken = 0;
            for (; taken < undos && (!IsFreshDrawing(d) || d.undoSteps != nullptr); ++taken)
                Undo(d);
            ApplyPenEvent(p, d, PenMove);
            for (int i = 0; i < taken; ++i)
                Redo(d);
            ASSERT_EQ(PlacedOf(d), before) << "step " << step;
            ASSERT_EQ(BasisOf(d), basisBefore) << "step " << step;
            redone += taken;
        }
        ASSERT_EQ(MemoryBalance - balanceBefore, HeldBlocks(d)) << "step " << step;
        ASSERT_EQ(d.placedPoints, CountAllPoints(d) - 1) << "step " << step;
        mostStrokes = std::max(mostStrokes, CountStrokes(d));
    }
    EXPECT_GT(redone, 300);
    EXPECT_GT(mostStrokes, 10);
}

// A lattice change is a step of its own: the points placed after it go first, then the
// lattice comes back, and Redo brings both back in order; a clear keeps it beneath.
TEST_F(UndoRedoTest, ALatticeChangeIsUndoneInItsPlaceAmongThePoints) {
    Document& d = *document;
    const Basis wide = {800, 0, 0, 500};
    const Basis tall = {800, 0, 0, 900};
    ApplyPenEvent({1, 1}, d, PenVertex);
    ChangeBasis(d, wide);
    ApplyPenEvent({2, 1}, d, PenVertex);
    ChangeBasis(d, tall);
    ChangeBasis(d, tall);  // the same lattice: no step
    ClearDrawing(d);
    const uint64_t revision = d.revision;
    struct State {
        int64_t points;
        Basis basis;
    };
    // From the cleared drawing back to the start, one Undo at a time.
    const State states[] = {{0, tall}, {2, tall},          {2, wide},
                            {1, wide}, {1, StandardBasis}, {0, StandardBasis}};
    for (size_t i = 1; i < std::size(states); ++i) {
        Undo(d);
        EXPECT_EQ(d.placedPoints, states[i].points) << "undo " << i;
        EXPECT_EQ(BasisOf(d), states[i].basis) << "undo " << i;
        EXPECT_DOUBLE_EQ(d.inverseBasis[0], 1.0 / states[i].basis.m00) << "undo " << i;
    }
    EXPECT_GT(d.revision, revision) << "each step marks the drawing changed";
    for (size_t i = std::size(states) - 1; i-- > 0;) {
        Redo(d);
        EXPECT_EQ(d.placedPoints, states[i].points) << "redo to " << i;
        EXPECT_EQ(BasisOf(d), states[i].basis) << "redo to " << i;
    }
    EXPECT_FALSE(CanRedo(d));
}

// A new group forgets the lattices of the group before, on both lists, and only them.
TEST_F(UndoRedoTest, ANewGroupForgetsTheLatticesOfTheGroupBefore) {
    Document& d = *document;
    DrawStroke(d, {{1, 1}, {2, 2}});
    ChangeBasis(d, {600, 0, 0, 600});
    ChangeBasis(d, {700, 0, 0, 700});
    Undo(d);  // one on the redo list, one on the undo list
    ASSERT_TRUE(CanRedo(d));
    ForgetLatticeSteps(d);
    EXPECT_FALSE(CanRedo(d));
    EXPECT_EQ(BasisOf(d), (Basis{600, 0, 0, 600}));
    Undo(d);  // the end of the stroke, not a lattice
    EXPECT_EQ(BasisOf(d), (Basis{600, 0, 0, 600}));
    EXPECT_EQ(CountStrokes(d), 1);
}

}  // namespace
