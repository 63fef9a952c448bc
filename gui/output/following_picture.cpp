#include "gui/output/following_picture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "gui/output/shared_frame.h"
#include "gui/platform/painter_pixels.h"
#include "gui/platform/picture_memory.h"
#include "gui/platform/qt_colour.h"

namespace {

constexpr QImage::Format FrameFormat = QImage::Format_RGB32;

bool SameSight(const PictureSight& a, const PictureSight& b) {
    return a.basis == b.basis && a.mapping.origin.x == b.mapping.origin.x &&
           a.mapping.origin.y == b.mapping.origin.y &&
           a.mapping.dotsPerInchX == b.mapping.dotsPerInchX &&
           a.mapping.dotsPerInchY == b.mapping.dotsPerInchY;
}

// The device rows of `frame` that its logical `rows` cover (band edges on whole device rows).
void DeviceRowsOf(const QImage& frame, const QRect& rows, int& first, int& end) {
    const double ratio = frame.devicePixelRatio();
    first = std::clamp(static_cast<int>(std::lround(rows.top() * ratio)), 0, frame.height());
    end = std::clamp(static_cast<int>(std::lround((rows.bottom() + 1) * ratio)), first,
                     frame.height());
}

// Every device row of `frame` looked up in `picture`, the rows shared among threads.
void FollowInto(QImage& frame, const QImage& picture, const FollowingLookup& lookup,
                QRgb background) {
    const auto* pixels = reinterpret_cast<const uint32_t*>(picture.constBits());
    const auto stride = static_cast<int32_t>(picture.bytesPerLine() / sizeof(uint32_t));
    const qsizetype rowBytes = frame.bytesPerLine();
    const int width = frame.width();
    ShareRows(frame, [&](uchar* bits, const QRect& rows) {
        int first = 0;
        int end = 0;
        DeviceRowsOf(frame, rows, first, end);
        for (int y = first; y < end; ++y) {
            FollowRow(lookup, pixels, stride, background, y, 0, width,
                      reinterpret_cast<uint32_t*>(bits + y * rowBytes));
        }
    });
}

}  // namespace

void FollowingPicture::Begin(const ScenePicture& kept, const PictureTarget& now,
                             const Document& document, const PictureSight& sight) {
    // Following one exact picture already, only a newer one is worth its copy.
    if (state == FollowState::Following && SameSight(sight, drawn) &&
        revision == document.revision) {
        return;
    }
    if (!kept.ExactPictureInto(picture, now, document)) return;  // the one kept before stays
    drawn = sight;
    revision = document.revision;
    state = FollowState::Following;
}

void FollowingPicture::Paint(QPainter& painter, const Document& document,
                             const PictureSight& wanted, const PictureTarget& now) {
    if (state != FollowState::Following) return;
    const QSize pixels = PixelsOf(now);
    const FollowingLookup lookup = LookupFor(document.groupIndex, drawn, picture.devicePixelRatio(),
                                             wanted, now.ratio, picture.width(), picture.height());
    const QRgb background = ToQColor(document.backgroundColour).rgb();
    // Straight into the window's pixels where the painter allows it: no copy of the frame.
    if (QImage window = PainterPixels(painter, pixels, FrameFormat, now.ratio); !window.isNull()) {
        FollowInto(window, picture, lookup, background);
        return;
    }
    if (frame.size() != pixels || !frame.isDetached()) {
        frame = NewPicture(pixels, FrameFormat);
        if (frame.isNull()) return;  // no memory: the window keeps the kept picture's frame
    }
    frame.setDevicePixelRatio(now.ratio);
    FollowInto(frame, picture, lookup, background);
    painter.save();
    painter.resetTransform();
    painter.drawImage(0, 0, frame);
    painter.restore();
}

void FollowingPicture::End() {
    state = FollowState::Idle;
    picture = QImage();
    frame = QImage();
}
