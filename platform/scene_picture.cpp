/*
 * Paints the widget from kept images where it can. Paint first brings the base up to date by
 * comparing keys, then copies it and draws the last stroke on top. After a pen move PaintTails may
 * do that last step instead, from a second image holding the base plus the fixed part of the
 * stroke. PaintTails relies on base, baseKey and baseRedrawn, so it must run after the base is
 * settled.
 */
#include "platform/scene_picture.h"

#include <QPainter>
#include <QWidget>
#include <bit>
#include <utility>

#include "platform/painter_surface.h"
#include "platform/widget_mapping.h"
#include "render/scene.h"
#include "render/scene_layers.h"

void ScenePicture::Paint(QPainter& painter, const QWidget& widget, Document& document) {
    const double dpiX = widget.logicalDpiX();
    const double dpiY = widget.logicalDpiY();
    const DeviceRect target = ClientRectOf(widget);
    baseRedrawn = false;
    tailsAlone = false;
    // The flag is used up here, even when fast painting is off, so it serves one paint only.
    const bool afterMove = std::exchange(followsPen, false);
    if (!FastPainting()) {
        PainterSurface surface(painter, dpiX, dpiY);
        RenderScene(surface, target, document);
        return;
    }
    const qreal ratio = widget.devicePixelRatioF();
    SceneBaseKey(document, keyNow);
    keyNow.push_back(static_cast<uint64_t>(widget.width()));
    keyNow.push_back(static_cast<uint64_t>(widget.height()));
    keyNow.push_back(std::bit_cast<uint64_t>(dpiX));
    keyNow.push_back(std::bit_cast<uint64_t>(dpiY));
    keyNow.push_back(std::bit_cast<uint64_t>(static_cast<double>(ratio)));
    if (base.isNull() || keyNow != baseKey) {
        // Sized in device pixels but painted in widget coordinates: 800 x 600 at ratio 1.5 gives
        // an image of 1200 x 900.
        base = QImage(widget.size() * ratio, QImage::Format_RGB32);
        base.setDevicePixelRatio(ratio);
        QPainter basePainter(&base);
        PainterSurface surface(basePainter, dpiX, dpiY);
        RenderSceneBase(surface, target, document);
        baseKey.swap(keyNow);
        baseRedrawn = true;
    }
    if (afterMove && PaintTails(painter, target, document, dpiX, dpiY)) {
        tailsAlone = true;
        return;
    }
    painter.drawImage(0, 0, base);
    PainterSurface surface(painter, dpiX, dpiY);
    RenderSceneTop(surface, target, document);
}

bool ScenePicture::PaintTails(QPainter& painter, const DeviceRect& target, Document& document,
                              double dpiX, double dpiY) {
    const Stroke* last = LastStroke(document);
    if (last == nullptr) return false;
    const auto word = [this](int64_t value) {
        fixedKeyNow.push_back(static_cast<uint64_t>(value));
    };
    fixedKeyNow = baseKey;
    word(static_cast<int64_t>(baseKey.size()));  // where the base's part ends
    word(last->colourIndex);
    word(last->curveKind);
    word(last->widthIndex);
    word(CountPoints(*last));
    // The last point's position is left out. In a stroke of five points, moving the fifth keeps
    // the key equal and the fixed image valid, while a sixth point changes the count and forces a
    // redraw.
    for (const StrokePoint* p = last->points; p != nullptr && p->next != nullptr; p = p->next) {
        fixedKeyNow.push_back(std::bit_cast<uint64_t>(p->x));
        fixedKeyNow.push_back(std::bit_cast<uint64_t>(p->y));
    }
    // baseRedrawn is needed besides the key: after Drop the base is drawn anew under an unchanged
    // key.
    if (fixed.isNull() || baseRedrawn || fixedKeyNow != fixedKey) {
        fixed = base.copy();
        fixed.setDevicePixelRatio(base.devicePixelRatio());
        QPainter fixedPainter(&fixed);
        PainterSurface surface(fixedPainter, dpiX, dpiY);
        fixedInOneColour = RenderSceneTopPart(surface, target, document, TopPart::Fixed);
        fixedKey.swap(fixedKeyNow);
    }
    // Nothing has been painted on the widget yet, so Paint can still draw the base and the whole
    // last stroke.
    if (!fixedInOneColour) return false;
    painter.drawImage(0, 0, fixed);
    PainterSurface surface(painter, dpiX, dpiY);
    RenderSceneTopPart(surface, target, document, TopPart::Tail);
    return true;
}
