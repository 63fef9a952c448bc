#include "platform/scene_picture.h"

#include <QPainter>
#include <QWidget>
#include <bit>

#include "platform/painter_surface.h"
#include "platform/widget_mapping.h"
#include "render/scene.h"
#include "render/scene_layers.h"

void ScenePicture::Paint(QPainter& painter, const QWidget& widget, Document& document) {
    const double dpiX = widget.logicalDpiX();
    const double dpiY = widget.logicalDpiY();
    const DeviceRect target = ClientRectOf(widget);
    baseRedrawn = false;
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
        base = QImage(widget.size() * ratio, QImage::Format_RGB32);
        base.setDevicePixelRatio(ratio);
        QPainter basePainter(&base);
        PainterSurface surface(basePainter, dpiX, dpiY);
        RenderSceneBase(surface, target, document);
        baseKey.swap(keyNow);
        baseRedrawn = true;
    }
    painter.drawImage(0, 0, base);
    PainterSurface surface(painter, dpiX, dpiY);
    RenderSceneTop(surface, target, document);
}
