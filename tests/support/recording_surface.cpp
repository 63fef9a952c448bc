/*
 * Appends pen, curve and fill calls to one list, copying the pen in force into each curve's entry;
 * mappings go to a list of their own.
 */
#include "support/recording_surface.h"

DeviceMapping RecordingSurface::SetMapping(const DeviceMapping& next) {
    const DeviceMapping previous = mapping;
    mapping = next;
    mappings.push_back(next);
    return previous;
}

void RecordingSurface::SelectSolidPen(Colour colour, int32_t width) {
    calls.push_back({RecordedCall::SolidPen, colour, width, {}, {}});
    penColour = colour;
    penWidth = width;
    penSelected = true;
}

// Colour and width stay, so a curve drawn now still records the last solid pen's.
void RecordingSurface::SelectNullPen() {
    calls.push_back({RecordedCall::NullPen, 0, 0, {}, {}});
    penSelected = false;
}

void RecordingSurface::Polyline(const LogicalPoint* points, int32_t count) {
    calls.push_back({RecordedCall::Polyline, penColour, penWidth, {points, points + count}, {}});
}

void RecordingSurface::PolyBezier(const LogicalPoint* points, int32_t count) {
    calls.push_back({RecordedCall::PolyBezier, penColour, penWidth, {points, points + count}, {}});
}

void RecordingSurface::FillRect(const LogicalRect& rect, Colour colour) {
    calls.push_back({RecordedCall::Fill, colour, 0, {}, rect});
}

// The pointers lead into `calls`, so a later recorded call can invalidate them. Pen, polyline,
// fill, Bezier gives two: entries 1 and 3.
std::vector<const RecordedCall*> RecordingSurface::Draws() const {
    std::vector<const RecordedCall*> draws;
    for (const RecordedCall& call : calls) {
        if (call.kind == RecordedCall::Polyline || call.kind == RecordedCall::PolyBezier) {
            draws.push_back(&call);
        }
    }
    return draws;
}
