#include "gui/output/following_picture.h"

#include <QPainter>
#include <QTransform>

#include "gui/platform/qt_colour.h"

namespace {
// The copies of the picture a frame may draw; beyond them the rest shows the background
// until the exact picture is in (a zoom out to the least zoom needs a few hundred).
constexpr int32_t MostShifts = 1024;
}  // namespace

void FollowingPicture::Begin(const ScenePicture& kept, const PictureTarget& now,
                             const Document& document, const PictureSight& sight) {
    QImage exact = kept.WholePicture(now, document);
    if (exact.isNull()) return;  // Following: the picture kept before stays; Idle: none
    picture = std::move(exact);
    drawn = sight;
    state = FollowState::Following;
}

void FollowingPicture::Paint(QPainter& painter, const Document& document,
                             const PictureSight& wanted, const DeviceRect& target) {
    if (state != FollowState::Following) return;
    const DeviceAffine map = FollowingMap(drawn, wanted);
    CoveringShifts(document.groupIndex, wanted, map, target, MostShifts, shifts);
    painter.save();
    painter.resetTransform();
    painter.fillRect(
        QRect(target.left, target.top, target.right - target.left, target.bottom - target.top),
        ToQColor(document.backgroundColour));
    // Nearest pixels: a frame while the hand moves, made in a fraction of a smooth one's
    // time; the exact picture follows at rest.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const PointPair& shift : shifts) {
        painter.setTransform(
            QTransform(map.xx, map.xy, map.yx, map.yy, map.dx + shift.x, map.dy + shift.y));
        painter.drawImage(0, 0, picture);
    }
    painter.restore();
}

void FollowingPicture::End() {
    state = FollowState::Idle;
    picture = QImage();
}
