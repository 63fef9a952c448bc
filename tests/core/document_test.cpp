#include <gtest/gtest.h>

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
int invalidations = 0;

class DocumentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        beeps = 0;
        invalidations = 0;
        CoreSeams counting;
        counting.invalidateDrawing = [](void*) { ++invalidations; };
        counting.beep = [] { ++beeps; };
        seams.emplace(std::move(counting));
    }
    void TearDown() override {
        document.reset();
        seams.reset();
        EXPECT_EQ(MemoryBalance, balanceBefore);
    }
    int32_t balanceBefore = MemoryBalance;  // taken before the document is made
    DocumentPtr document = MakeDocument();
    std::optional<ScopedSeams<CoreSeams>> seams;
};

TEST_F(DocumentTest, FreshDocumentHasTheInitialSettings) {
    const Document& d = *document;
    EXPECT_EQ(d.familyShown, 0);
    EXPECT_EQ(d.groupIndex, WallpaperP6m);
    EXPECT_EQ(d.style.colourIndex, 0);
    EXPECT_EQ(d.style.curveKind, CurveKind::SmoothCurve);
    EXPECT_EQ(d.style.widthIndex, 10);
    EXPECT_EQ(d.colourBySymmetry, 0);
    EXPECT_EQ(d.showGuide, 0);
    EXPECT_EQ(d.backgroundColour, 0x00FFFFFFu);
    EXPECT_EQ(d.basis[0], 500);
    EXPECT_EQ(d.basis[1], 0);
    EXPECT_EQ(d.basis[2], 0);
    EXPECT_EQ(d.basis[3], 500);
    EXPECT_EQ(d.inverseBasis[0], 0.002);
    EXPECT_EQ(d.inverseBasis[1], 0.0);
    EXPECT_EQ(d.inverseBasis[2], 0.0);
    EXPECT_EQ(d.inverseBasis[3], 0.002);
    EXPECT_TRUE(d.fileName.empty());
    ASSERT_EQ(CountStrokes(d), 1);
    const Stroke& s = *d.strokes;
    EXPECT_EQ(s.style.colourIndex, 0);
    EXPECT_EQ(s.style.curveKind, CurveKind::SmoothCurve);
    EXPECT_EQ(s.style.widthIndex, 10);
    EXPECT_EQ(CountPoints(s), 1);
    EXPECT_EQ(s.points->x, 0.0);
    EXPECT_EQ(s.points->y, 0.0);
    EXPECT_TRUE(IsFreshDrawing(d));
}

TEST_F(DocumentTest, CreateAndDestroyBalance) {
    const int32_t before = MemoryBalance;
    Document* other = CreateDocument();
    EXPECT_EQ(MemoryBalance, before + 3);  // document, stroke, point
    DestroyDocument(other);
    EXPECT_EQ(MemoryBalance, before);
}

TEST_F(DocumentTest, UndoOnFreshDrawingBeepsAndChangesNothing) {
    Undo(*document);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(invalidations, 0);
    EXPECT_TRUE(IsFreshDrawing(*document));
}

TEST_F(DocumentTest, UndoTakesBackPlacedPointsKeepingTheTrackingPoint) {
    Document& d = *document;
    ApplyPenEvent({1, 1}, d, PenVertex);
    ApplyPenEvent({2, 2}, d, PenVertex);
    ApplyPenEvent({3, 3}, d, PenVertex);
    ApplyPenEvent({4, 5}, d, PenMove);
    ASSERT_EQ(CountPoints(*d.strokes), 4);
    for (int expected = 3; expected >= 1; --expected) {
        Undo(d);
        ASSERT_EQ(CountPoints(*d.strokes), expected);
        const StrokePoint* tracking = LastPoint(*d.strokes);
        EXPECT_EQ(tracking->x, 4.0);
        EXPECT_EQ(tracking->y, 5.0);
    }
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(invalidations, 3);
    Undo(d);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(CountPoints(*d.strokes), 1);
}

TEST_F(DocumentTest, UndoAfterRightClickReopensThePreviousStrokeInItsOwnColour) {
    Document& d = *document;
    SetColour(d, 2);
    ApplyPenEvent({1, 0}, d, PenVertex);
    ApplyPenEvent({2, 0}, d, PenEndStroke);
    SetColour(d, 4);  // restyles only the new, empty stroke
    ApplyPenEvent({7, 8}, d, PenMove);
    ASSERT_EQ(CountStrokes(d), 2);
    Undo(d);
    ASSERT_EQ(CountStrokes(d), 1);
    const Stroke& reopened = *d.strokes;
    EXPECT_EQ(reopened.style.colourIndex, 2);
    EXPECT_EQ(d.style.colourIndex, 4);  // undo leaves the document's style alone
    ASSERT_EQ(CountPoints(reopened), 2);
    EXPECT_EQ(LastPoint(reopened)->x, 7.0);
    EXPECT_EQ(LastPoint(reopened)->y, 8.0);
    EXPECT_EQ(reopened.points->x, 1.0);
}

TEST_F(DocumentTest, SettersRestyleOnlyTheStrokeUnderWay) {
    Document& d = *document;
    DrawStroke(d, {{0, 0}, {1, 1}});
    ApplyPenEvent({2, 2}, d, PenVertex);
    SetColour(d, 3);
    SetCurveKind(d, CurveKind::Polyline);
    SetWidth(d, 13);
    const Stroke& first = *d.strokes;
    const Stroke& current = *LastStroke(d);
    EXPECT_EQ(first.style.colourIndex, 0);
    EXPECT_EQ(first.style.curveKind, CurveKind::SmoothCurve);
    EXPECT_EQ(first.style.widthIndex, 10);
    EXPECT_EQ(current.style.colourIndex, 3);
    EXPECT_EQ(current.style.curveKind, CurveKind::Polyline);
    EXPECT_EQ(current.style.widthIndex, 13);
    EXPECT_EQ(d.style.colourIndex, 3);
    EXPECT_EQ(d.style.curveKind, CurveKind::Polyline);
    EXPECT_EQ(d.style.widthIndex, 13);
}

TEST_F(DocumentTest, ClearKeepsSettingsAndStartsAStrokeInTheCurrentStyle) {
    Document& d = *document;
    d.groupIndex = RosetteC5;
    d.showGuide = 1;
    d.colourBySymmetry = 1;
    d.backgroundColour = 0x00123456;
    d.fileName = SysString(1, SysChar('f'));
    SetColour(d, 5);
    SetWidth(d, 12);
    DrawStroke(d, {{0, 0}, {1, 1}, {2, 0}});
    ClearDrawing(d);
    EXPECT_TRUE(IsFreshDrawing(d));
    EXPECT_EQ(d.groupIndex, RosetteC5);
    EXPECT_EQ(d.showGuide, 1);
    EXPECT_EQ(d.colourBySymmetry, 1);
    EXPECT_EQ(d.backgroundColour, 0x00123456u);
    EXPECT_EQ(d.fileName.size(), 1u);
    EXPECT_EQ(d.strokes->style.colourIndex, 5);
    EXPECT_EQ(d.strokes->style.widthIndex, 12);
    EXPECT_EQ(d.strokes->points->x, 0.0);
    EXPECT_EQ(invalidations, 1);
}

// The strokes a clear takes off come back with one Undo on the emptied drawing: each in
// its own style, in the group chosen since, exactly as they were. Undoing
// on from there takes them back point by point, down to the beep.
TEST_F(DocumentTest, UndoOnAClearedDrawingBringsBackItsStrokes) {
    Document& d = *document;
    SetColour(d, 2);
    DrawStroke(d, {{0, 0}, {1, 1}});
    SetColour(d, 4);
    ApplyPenEvent({2, 2}, d, PenVertex);  // a second stroke, half drawn
    const std::vector<uint8_t> before = EncodeDrawing(d);
    const int32_t heldBefore = MemoryBalance;

    d.groupIndex = RosetteC5;  // as a group choice does
    ClearDrawing(d);
    SetWidth(d, 13);
    ApplyPenEvent({5, 6}, d, PenMove);
    // The kept strokes, their record and the fresh stroke of one point.
    EXPECT_EQ(MemoryBalance, heldBefore + 3);
    Undo(d);

    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(MemoryBalance, heldBefore + 1);  // the record, now for Redo
    ASSERT_EQ(CountStrokes(d), 2);
    EXPECT_EQ(d.groupIndex, RosetteC5);
    EXPECT_EQ(d.strokes->style.colourIndex, 2);
    EXPECT_EQ(LastStroke(d)->style.colourIndex, 4);
    EXPECT_EQ(LastStroke(d)->style.widthIndex, 10);
    d.groupIndex = WallpaperP6m;
    d.style = d.lastStroke->style;
    EXPECT_EQ(EncodeDrawing(d), before);

    for (int undos = 0; undos < 3; ++undos)  // two placed points, one stroke end
        Undo(d);
    EXPECT_TRUE(IsFreshDrawing(d));
    EXPECT_EQ(beeps, 0);
    Undo(d);
    EXPECT_EQ(beeps, 1);
}

// What a later clear, a new point or a load does to the strokes kept by a clear: only
// the last clear that emptied something counts, and drawing or loading anew gives them up.
TEST_F(DocumentTest, OnlyTheLastClearComesBackAndOnlyUntilDrawingGoesOn) {
    struct Case {
        const char* name;
        std::function<void(Document&)> after;  // runs after drawing A and clearing
        int strokesBack;                       // 0: Undo beeps
    };
    const Case cases[] = {
        {"a clear of the emptied drawing", [](Document& d) { ClearDrawing(d); }, 2},
        {"a second drawing cleared",
         [](Document& d) {
             DrawStroke(d, {{3, 3}, {4, 4}});
             DrawStroke(d, {{5, 5}, {6, 6}});
             ClearDrawing(d);
         },
         3},
        {"a placed point taken back",
         [](Document& d) {
             ApplyPenEvent({3, 3}, d, PenVertex);
             Undo(d);
         },
         0},
        {"a stroke ended and taken back",
         [](Document& d) {
             ApplyPenEvent({3, 3}, d, PenEndStroke);
             Undo(d);
         },
         0},
        {"a drawing loaded",
         [](Document& d) {
             DocumentPtr other = MakeDocument();
             const std::vector<uint8_t> bytes = EncodeDrawing(*other);
             DecodedDrawing decoded{};
             ASSERT_EQ(DecodeDrawing(bytes.data(), bytes.size(), d, decoded),
                       DecodeResult::Decoded);
             ApplyDecodedDrawing(d, std::move(decoded));
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentPtr fresh = MakeDocument();
        Document& d = *fresh;
        const int32_t held = MemoryBalance;
        DrawStroke(d, {{1, 1}, {2, 2}});
        ClearDrawing(d);
        c.after(d);
        beeps = 0;
        Undo(d);
        EXPECT_EQ(beeps, c.strokesBack == 0 ? 1 : 0);
        EXPECT_EQ(CountStrokes(d), c.strokesBack == 0 ? 1 : c.strokesBack);
        if (c.strokesBack == 0) {
            // Nothing kept behind but what Redo can bring back: the point taken back.
            EXPECT_EQ(MemoryBalance, held + (CanRedo(d) ? 1 : 0));
        }
    }
}

TEST_F(DocumentTest, AnyMixOfOperationsReturnsTheBalance) {
    Document& d = *document;
    for (int round = 0; round < 3; ++round) {
        DrawStroke(d, {{0, 0}, {1, 1}, {2, 0}});
        ApplyPenEvent({0.5, 0.5}, d, PenEndStroke);
        ApplyPenEvent({0.5, 0.5}, d, PenEndStroke);
        Undo(d);
        Undo(d);
        ApplyPenEvent({3, 3}, d, PenVertex);
        if (round == 1) ClearDrawing(d);
    }
    for (int i = 0; i < 50; ++i)
        Undo(d);
    EXPECT_TRUE(IsFreshDrawing(d));
    // The fixture's tear-down checks the balance after DestroyDocument.
}

// Every operation that changes the drawing or its settings counts once in the revision;
// one that changes nothing (an Undo with nothing to undo) does not. The placed revision
// leaves out moves of the tracking point, the finished revision every change of the
// stroke under way alone.
TEST_F(DocumentTest, EveryChangeCountsInTheRevisions) {
    struct Case {
        const char* name;
        std::function<void(Document&)> change;
        bool counts;
        bool placed;
        bool finished;
    };
    const Case cases[] = {
        {"pen move",
         [](Document& d) {
             ApplyPenEvent({0.1, 0.2}, d, PenMove);
         },
         true, false, false},
        {"left click",
         [](Document& d) {
             ApplyPenEvent({0.3, 0.2}, d, PenVertex);
         },
         true, true, false},
        {"right click",
         [](Document& d) {
             ApplyPenEvent({0.5, 0.1}, d, PenEndStroke);
         },
         true, true, true},
        {"colour", [](Document& d) { SetColour(d, 4); }, true, true, false},
        {"curve kind", [](Document& d) { SetCurveKind(d, CurveKind::Polyline); }, true, true,
         false},
        {"width", [](Document& d) { SetWidth(d, 12); }, true, true, false},
        {"undo reopening a stroke", [](Document& d) { Undo(d); }, true, true, true},
        {"undo of a point", [](Document& d) { Undo(d); }, true, true, false},
        {"clear", [](Document& d) { ClearDrawing(d); }, true, true, true},
        {"clear of a fresh drawing", [](Document& d) { ClearDrawing(d); }, true, true, true},
        {"undo with nothing to undo", [](Document& d) { Undo(d); }, false, false, false},
        {"a setting set directly",
         [](Document& d) {
             d.showGuide = 1;
             NoteChange(d);
         },
         true, true, true},
    };
    Document& d = *document;
    for (const Case& c : cases) {
        const uint64_t before = d.revision;
        const uint64_t placedBefore = d.placedRevision;
        const uint64_t finishedBefore = d.finishedRevision;
        c.change(d);
        EXPECT_EQ(d.revision, before + (c.counts ? 1 : 0)) << c.name;
        EXPECT_EQ(d.placedRevision, placedBefore + (c.placed ? 1 : 0)) << c.name;
        EXPECT_EQ(d.finishedRevision, finishedBefore + (c.finished ? 1 : 0)) << c.name;
    }
    EXPECT_EQ(beeps, 1);
}

// The end of a stroke, and an Undo that reopens that very stroke, are told apart from
// every other change of the finished strokes; a deeper Undo is not.
TEST_F(DocumentTest, FinishedChangeNamesAnEndedStrokeAndItsReopening) {
    Document& d = *document;
    DrawStroke(d, {{0, 0}, {0.5, 0.5}});
    const Stroke* first = d.strokes;
    DrawStroke(d, {{0.1, 0}, {0.2, 0.3}});
    const Stroke* second = first->next;
    const uint64_t beforeSecond = d.finishedRevision - 1;
    const uint64_t placedBeforeEnd = d.placedRevision - 1;
    EXPECT_EQ(d.finishedChange.step, FinishedStep::StrokeEnded);
    EXPECT_EQ(d.finishedChange.stroke, second);
    EXPECT_EQ(d.finishedChange.from, beforeSecond);
    EXPECT_EQ(d.finishedChange.placedFrom, placedBeforeEnd);
    // Clicks and undos of the new stroke's points leave the record as it is.
    ApplyPenEvent({0.4, 0.4}, d, PenVertex);
    Undo(d);
    EXPECT_EQ(d.finishedChange.step, FinishedStep::StrokeEnded);
    Undo(d);  // reopens the second stroke
    EXPECT_EQ(d.lastStroke, second);
    EXPECT_EQ(d.finishedChange.step, FinishedStep::StrokeReopened);
    EXPECT_EQ(d.finishedChange.from, beforeSecond);
    EXPECT_EQ(d.finishedChange.placedFrom, placedBeforeEnd);
    Undo(d);  // a point of the second stroke
    Undo(d);  // reopens the first: nothing kept reaches that far back
    EXPECT_EQ(d.lastStroke, first);
    EXPECT_EQ(d.finishedChange.step, FinishedStep::Other);
    // A change of a setting in between breaks the chain too.
    DrawStroke(d, {{0.3, 0.3}});
    d.showGuide = 1;
    NoteChange(d);
    Undo(d);
    EXPECT_EQ(d.finishedChange.step, FinishedStep::Other);
}

// The kept last stroke and last points are those at the ends of the lists after any mix
// of operations: clicks, strokes ended at once, restyles, undos across strokes, clears.
TEST_F(DocumentTest, KeptLastStrokeAndLastPointsFollowEveryOperation) {
    Document& d = *document;
    std::mt19937 random(17u);
    const auto walkedLastStroke = [&d] {
        Stroke* s = d.strokes;
        while (s->next != nullptr)
            s = s->next;
        return s;
    };
    int undos = 0;
    for (int step = 0; step < 600; ++step) {
        const auto choice = random() % 10;
        const PointPair p = {static_cast<double>(random() % 100) / 50.0, 0.25};
        if (choice < 4) {
            ApplyPenEvent(p, d, PenVertex);
        } else if (choice < 6) {
            ApplyPenEvent(p, d, PenEndStroke);
        } else if (choice < 7) {
            SetColour(d, static_cast<int32_t>(random() % 6));
        } else if (choice < 9) {
            Undo(d);
            ++undos;
        } else if (step % 50 == 0) {
            ClearDrawing(d);
        }
        ASSERT_EQ(LastStroke(d), walkedLastStroke()) << "step " << step;
        for (const Stroke* s = d.strokes; s != nullptr; s = s->next) {
            const StrokePoint* last = s->points;
            while (last->next != nullptr)
                last = last->next;
            ASSERT_EQ(LastPoint(*s), last) << "step " << step;
        }
    }
    EXPECT_GT(undos, 100);
    EXPECT_GT(CountStrokes(d), 5);
}

TEST(CountedBlocks, ArraysAreZeroFilledAndCounted) {
    const int32_t before = MemoryBalance;
    LogicalPoint* points = NewCountedArray<LogicalPoint>(5);
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(MemoryBalance, before + 1);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(points[i].x | points[i].y, 0);
    FreeCountedArray(points);
    EXPECT_EQ(NewCountedArray<LogicalPoint>(0), nullptr);
    EXPECT_EQ(MemoryBalance, before);
}

}  // namespace
