// The style of a stroke: a colour, a curve kind and a width. Each value is the position
// of its button on the tools toolbar, and drawing files store the same numbers.
#pragma once

#include <cstdint>

#include "core/in_range.h"

// How the points of a stroke are joined.
enum class CurveKind : int32_t {
    Polyline = 7,     // straight segments
    SmoothCurve = 8,  // a chain of cubic Bezier pieces through the midpoints
};

// Control-point weights of a smooth curve's Bezier chain; they add up to exactly 1. A
// piece's control points lie BezierFarWeight of the way along its chord from each end,
// and the junction at an inner point is the middle of the control points beside it, so
// the curve passes BezierFarWeight of the way from the point to the middle of its
// neighbours.
constexpr double BezierNearWeight = 0.6442117015637787;
constexpr double BezierFarWeight = 1.0 - BezierNearWeight;

// Colours 0..5: red, yellow, green, cyan, blue, magenta.
constexpr int32_t FirstColourIndex = 0;
constexpr int32_t LastColourIndex = 5;
// Widths 10..13: thin, medium, thick, very thick.
constexpr int32_t FirstWidthIndex = 10;
constexpr int32_t LastWidthIndex = 13;

struct StrokeStyle {
    int32_t colourIndex;
    CurveKind curveKind;
    int32_t widthIndex;
};

// The style of a new drawing, and so the buttons a new window starts with checked.
constexpr StrokeStyle InitialStyle = {FirstColourIndex, CurveKind::SmoothCurve, FirstWidthIndex};

constexpr bool IsColourIndex(int32_t value) {
    return InRange(value, FirstColourIndex, LastColourIndex);
}
constexpr bool IsCurveKind(int32_t value) {
    return value == static_cast<int32_t>(CurveKind::Polyline) ||
           value == static_cast<int32_t>(CurveKind::SmoothCurve);
}
constexpr bool IsWidthIndex(int32_t value) {
    return InRange(value, FirstWidthIndex, LastWidthIndex);
}
constexpr bool IsUsableStyle(const StrokeStyle& style) {
    return IsColourIndex(style.colourIndex) && IsCurveKind(static_cast<int32_t>(style.curveKind)) &&
           IsWidthIndex(style.widthIndex);
}
