#include "support/gui_straight_pass.h"

#include <QPainter>
#include <QWidget>

#include "core/render/scene.h"
#include "gui/platform/paint_tuning.h"
#include "gui/platform/painter_surface.h"
#include "gui/platform/widget_mapping.h"

QImage StraightPass(const QWidget& widget, const Document& document) {
    PaintTuning straight = CurrentPaintTuning();
    straight.fastPainting = false;
    const ScopedPaintTuning tuning(straight);
    QImage image(widget.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    PainterSurface surface(painter, widget.logicalDpiX(), widget.logicalDpiY());
    RenderPass pass{};
    RenderScene(surface, ClientRectOf(widget), document, pass);
    return image;
}
