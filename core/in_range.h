// The one range test of the program.
#pragma once

// InRange: whether low <= value <= high.
template <class T>
constexpr bool InRange(T value, T low, T high) {
    return value >= low && value <= high;
}
