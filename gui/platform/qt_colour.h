// Our 0x00BBGGRR colours and Qt's colours, both ways.
#pragma once

#include <QColor>

#include "core/document/geometry.h"

// A QColor built from three channels is fully opaque.
inline QColor ToQColor(Colour colour) {
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

inline Colour FromQColor(const QColor& colour) {
    // Alpha is dropped; each channel is already 0 to 255, so the casts lose nothing.
    const QRgb rgb = colour.rgb();
    return MakeColour(static_cast<uint8_t>(qRed(rgb)), static_cast<uint8_t>(qGreen(rgb)),
                      static_cast<uint8_t>(qBlue(rgb)));
}
