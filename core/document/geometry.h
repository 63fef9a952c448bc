// Small value types shared by the document, the symmetry engine and the renderer.
#pragma once

#include <cstdint>

// A position in drawing space (doubles, y upward, origin at the centre of rotation).
struct PointPair {
    double x;
    double y;
};

// A position in logical units: 0.1 mm, y upward, origin at the centre of the target.
struct LogicalPoint {
    int32_t x;
    int32_t y;
};

// A pixel position on a device: origin top-left, y downward.
struct DevicePoint {
    int32_t x;
    int32_t y;
    friend bool operator==(const DevicePoint&, const DevicePoint&) = default;
};

// Rectangle in logical units; y grows upward, so top is greater than bottom.
struct LogicalRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// Rectangle in device units of a target (pixels, printer dots).
struct DeviceRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// A basis as one value, entries in storage order: drawing space (x, y) maps to logical
// units (x*m00 + y*m10, x*m01 + y*m11). The program keeps m01 at 0, so that the rows of
// copies are horizontal.
struct Basis {
    int32_t m00;
    int32_t m01;
    int32_t m10;
    int32_t m11;
    friend bool operator==(const Basis&, const Basis&) = default;
};

// A colour as 0x00BBGGRR: red in the low byte, as drawing files store it.
using Colour = uint32_t;

constexpr Colour MakeColour(uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<Colour>(red) | (static_cast<Colour>(green) << 8) |
           (static_cast<Colour>(blue) << 16);
}
constexpr uint8_t RedOf(Colour c) {
    return static_cast<uint8_t>(c & 0xFF);
}
constexpr uint8_t GreenOf(Colour c) {
    return static_cast<uint8_t>((c >> 8) & 0xFF);
}
constexpr uint8_t BlueOf(Colour c) {
    return static_cast<uint8_t>((c >> 16) & 0xFF);
}

constexpr Colour White = 0x00FFFFFF;
