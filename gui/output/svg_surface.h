// A drawing surface that writes SVG text itself: every polyline and curve the pass
// draws becomes one element in logical units, under a group for the mapping and one for
// each pen. A generic vector painter restates the whole style at each element and
// formats every number through a locale; this writes each pen once and whole numbers
// as they are, which makes the Copy picture of a large drawing many times faster.
#pragma once

#include <QByteArray>
#include <QSize>
#include <cstdint>
#include <functional>

#include "core/symmetry/drawing_surface.h"

// The page of an SVG picture: its width and height in 0.01 mm, the size of its view
// box (from 0, 0; it also clips the picture) and its title.
struct SvgPage {
    int32_t widthHundredths;
    int32_t heightHundredths;
    QSize viewBox;
    const char* title;
};

class SvgSurface final : public DrawingSurface {
  public:
    // Appends the drawing to `out`; view box units are device dots at the resolution.
    SvgSurface(QByteArray& out, double dotsPerInchX, double dotsPerInchY);
    // Closes the groups still open.
    ~SvgSurface() override;

    double DotsPerInchX() const override { return dpiX; }
    double DotsPerInchY() const override { return dpiY; }
    DeviceMapping SetMapping(const DeviceMapping& mapping) override;
    void SelectSolidPen(Colour colour, int32_t width) override;
    void SelectNullPen() override;
    void Polyline(const LogicalPoint* points, int32_t count) override;
    void PolyBezier(const LogicalPoint* points, int32_t count) override;
    void FillRect(const LogicalRect& rect, Colour colour) override;

  private:
    QByteArray& out;
    double dpiX;
    double dpiY;
    DeviceMapping mapping;
    bool mappingOpen = false;  // the group of the mapping's transform is written
    bool penOpen = false;      // the group of the selected pen is written
    bool penSelected = false;  // a solid pen, not the null pen
    Colour penColour = 0;
    int32_t penWidth = 0;

    void OpenMapping();
    void OpenPen();
    void ClosePen();
    void CloseMapping();
};

// PaintSvg: an SVG document of `page` holding what `paint` draws on an SvgSurface of
// the given resolution.
QByteArray PaintSvg(const SvgPage& page, double dotsPerInchX, double dotsPerInchY,
                    const std::function<void(DrawingSurface&)>& paint);
