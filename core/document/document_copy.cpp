/*
 * Builds independent documents from part of a drawing's stroke list, so a pass can read them while
 * the original changes. Each copy takes the settings and revisions, then a run of strokes, then a
 * one-point stroke that fills the place of the stroke under way. The public functions differ only
 * in where the run starts and ends. A failed allocation frees everything built so far and yields
 * null.
 */
#include "core/document/document_copy.h"

#include "core/memory_balance.h"

Stroke* CopyStroke(const Stroke& source) {
    Stroke* copy = NewCounted<Stroke>();
    if (copy == nullptr) return nullptr;
    copy->style = source.style;
    // Points at the link to fill next, first the stroke's points and then each copy's next, so the
    // first point needs no special case.
    StrokePoint** tail = &copy->points;
    for (const StrokePoint* point = source.points; point != nullptr; point = point->next) {
        StrokePoint* pointCopy = NewCounted<StrokePoint>();
        if (pointCopy == nullptr) {
            // The partial list is still properly linked, so the normal release reaches each point
            // made so far.
            FreeStroke(copy);
            return nullptr;
        }
        pointCopy->x = point->x;
        pointCopy->y = point->y;
        *tail = pointCopy;
        copy->lastPoint = pointCopy;
        tail = &pointCopy->next;
    }
    return copy;
}

Document* CopyFinishedDrawing(const Document& document) {
    return CopyFinishedFrom(document, *document.strokes);
}

namespace {
// Settings and copies of the strokes from `first` up to `end` (not included; null for
// all the rest), then a fresh stroke of one point.
Document* CopyStrokesBetween(const Document& document, const Stroke& first, const Stroke* end) {
    Document* copy = NewCounted<Document>();
    if (copy == nullptr) return nullptr;
    // Assigns only the settings base, so window handles, file name and kept strokes are not
    // carried over.
    static_cast<DrawingSettings&>(*copy) = document;
    // The revisions let a result made from the copy be matched against the drawing it came from.
    copy->revision = document.revision;
    copy->finishedRevision = document.finishedRevision;
    copy->placedRevision = document.placedRevision;
    Stroke** tail = &copy->strokes;
    // When first equals end nothing is copied, as for a drawing with a single stroke, and only the
    // one-point stroke follows.
    for (const Stroke* stroke = &first; stroke != end; stroke = stroke->next) {
        Stroke* strokeCopy = CopyStroke(*stroke);
        if (strokeCopy == nullptr) {
            DestroyDocument(copy);
            return nullptr;
        }
        *tail = strokeCopy;
        tail = &strokeCopy->next;
    }
    // The base never draws the last stroke; one point at the origin stands in for it.
    Stroke* last = NewCounted<Stroke>();
    StrokePoint* origin = last != nullptr ? NewCounted<StrokePoint>() : nullptr;
    if (origin == nullptr) {
        // Not linked into the copy yet, so DestroyDocument would not reach it.
        FreeCounted(last);
        DestroyDocument(copy);
        return nullptr;
    }
    last->style = document.style;
    last->points = origin;
    last->lastPoint = origin;
    *tail = last;
    copy->lastStroke = last;
    return copy;
}
}  // namespace

Document* CopyFinishedFrom(const Document& document, const Stroke& first) {
    return CopyStrokesBetween(document, first, document.lastStroke);
}

Document* CopyStrokeUnderWay(const Document& document) {
    // Running to the end of the list copies just the last stroke. The one-point stroke added after
    // it makes it count as finished in the copy, so a base pass draws it.
    return CopyStrokesBetween(document, *document.lastStroke, nullptr);
}
