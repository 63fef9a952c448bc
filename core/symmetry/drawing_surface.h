// The drawing surface: the small table of operations through which the symmetry engine
// and the scene pass draw. One implementation paints with QPainter onto any Qt target;
// tests use one that records every call.
#pragma once

#include <cstdint>

#include "core/document/device_mapping.h"
#include "core/document/geometry.h"

class DrawingSurface {
  public:
    virtual ~DrawingSurface() = default;

    // Resolution of the target, dots per inch.
    virtual double DotsPerInchX() const = 0;
    virtual double DotsPerInchY() const = 0;

    // Sets the mapping of logical units to device dots; returns the one it replaces.
    virtual DeviceMapping SetMapping(const DeviceMapping& mapping) = 0;

    // A solid round pen of `width` logical units, or no pen at all.
    virtual void SelectSolidPen(Colour colour, int32_t width) = 0;
    virtual void SelectNullPen() = 0;

    // Drawing in logical units with the selected pen. PolyBezier takes a start point,
    // then three points per cubic piece.
    virtual void Polyline(const LogicalPoint* points, int32_t count) = 0;
    virtual void PolyBezier(const LogicalPoint* points, int32_t count) = 0;

    // Fills a logical rectangle with a solid colour, no outline.
    virtual void FillRect(const LogicalRect& rect, Colour colour) = 0;

    // True when anything more drawn with the selected pen would leave the target exactly
    // as it is, so the tiling may stop; a surface that cannot tell says false.
    virtual bool PenChangesNothing() const { return false; }

    // The drawing calls that follow draw the current copy moved by (dx, dy) logical
    // units from the points it was assembled at, until the next pen. A surface on pixels
    // may place such a copy on whole dots, so that every copy has the same pixels.
    virtual void NoteCopyShift(int32_t /*dx*/, int32_t /*dy*/) {}

    // Whether the surface would rather be handed every shift of a copy whole than only
    // its runs that can show, for a copy whose ink lies within `extent`: it keeps the
    // copy's ink once drawn and places it, so the runs would only cost more inks.
    virtual bool KeepsWholeCopies(const LogicalRect& /*extent*/) const { return false; }
};
