// How the left button draws. Each value is the position of its button on the tools
// toolbar, as the style values are.
#pragma once

#include <cstdint>

enum class DrawingMode : int32_t {
    ClickPoints = 15,  // each click places a point
    Freehand = 16,     // a drag places points along the pointer's path
};

// The mode of a new window, and so the button it starts with checked.
constexpr DrawingMode InitialDrawingMode = DrawingMode::ClickPoints;

constexpr bool IsDrawingMode(int32_t value) {
    return value == static_cast<int32_t>(DrawingMode::ClickPoints) ||
           value == static_cast<int32_t>(DrawingMode::Freehand);
}
