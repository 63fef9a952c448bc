// A drawing surface that keeps every call with its exact points, colour and width, so
// tests can assert what the engine drew.
#pragma once

#include <vector>

#include "core/symmetry/drawing_surface.h"

struct RecordedCall {
    enum Kind { SolidPen, NullPen, Polyline, PolyBezier, Fill } kind;
    Colour colour = 0;                 // pen or fill colour
    int32_t width = 0;                 // pen width, logical units
    std::vector<LogicalPoint> points;  // Polyline, PolyBezier
    LogicalRect rect{};                // Fill
};

class RecordingSurface final : public DrawingSurface {
  public:
    explicit RecordingSurface(double dotsPerInchX = 254.0, double dotsPerInchY = 254.0)
        : dpiX(dotsPerInchX), dpiY(dotsPerInchY), mapping{{0, 0}, dotsPerInchX, dotsPerInchY} {}

    double DotsPerInchX() const override { return dpiX; }
    double DotsPerInchY() const override { return dpiY; }
    DeviceMapping SetMapping(const DeviceMapping& next) override;
    void SelectSolidPen(Colour colour, int32_t width) override;
    void SelectNullPen() override;
    void Polyline(const LogicalPoint* points, int32_t count) override;
    void PolyBezier(const LogicalPoint* points, int32_t count) override;
    void FillRect(const LogicalRect& rect, Colour colour) override;

    // The drawing calls only (polylines and Beziers), in order.
    std::vector<const RecordedCall*> Draws() const;

    std::vector<RecordedCall> calls;
    std::vector<DeviceMapping> mappings;  // every mapping set, in order
    Colour penColour = 0;                 // the pen in force, as the drawing calls see it
    int32_t penWidth = 0;
    bool penSelected = false;

  private:
    double dpiX;
    double dpiY;
    DeviceMapping mapping;
};
