// Small helpers that build drawings for core tests through the real pen operations.
#pragma once

#include <initializer_list>
#include <memory>

#include "core/document/document.h"
#include "core/document/pen_input.h"

// Owns a Document for one test and frees it at the end.
struct DocumentDeleter {
    void operator()(Document* document) const { DestroyDocument(document); }
};
using DocumentPtr = std::unique_ptr<Document, DocumentDeleter>;
inline DocumentPtr MakeDocument() {
    return DocumentPtr(CreateDocument());
}

// Places every point but the last with a left click and ends the stroke with a right
// click at the last, as a user would; a fresh one-point stroke follows it.
inline void DrawStroke(Document& document, std::initializer_list<PointPair> points) {
    const PointPair* last = points.end() - 1;
    for (const PointPair* p = points.begin(); p != last; ++p) {
        ApplyPenEvent(*p, document, PenVertex);
    }
    ApplyPenEvent(*last, document, PenEndStroke);
}
