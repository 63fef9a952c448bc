/*
 * Renders the document directly into an image with the widget's own view and resolution, giving
 * tests a reference to compare a grab with.
 */
#include "support/gui_straight_pass.h"

#include <QPainter>

#include "core/render/scene.h"
#include "gui/app/drawing_widget.h"
#include "gui/platform/paint_tuning.h"
#include "gui/platform/painter_surface.h"
#include "gui/platform/widget_mapping.h"

QImage StraightPass(const DrawingWidget& widget, const Document& document) {
    PaintTuning straight = CurrentPaintTuning();
    // The other settings stay as they are in force; the scoped object below keeps the change to
    // this call.
    straight.fastPainting = false;
    const ScopedPaintTuning tuning(straight);
    QImage image(widget.size(), QImage::Format_RGB32);
    {
        QPainter painter(&image);
        {
            PainterSurface surface(painter, widget.logicalDpiX(), widget.logicalDpiY());
            RenderPass pass{};
            pass.view = widget.view();
            RenderScene(surface, ClientRectOf(widget), document, pass);
        }
        widget.paintOverlay(painter);  // the handles with the guide, over the picture
    }
    // The painter has ended by here, its scope closed before the image is handed out.
    return image;
}
