/*
 * Grabs the widget and returns that image if the picture is already at rest; otherwise it grabs
 * again before each check, so the image returned belongs to the check that succeeded.
 */
#include "support/gui_drawing_grab.h"

#include "gui/app/drawing_widget.h"
#include "support/gui_wait.h"

QImage GrabAtRest(DrawingWidget& widget, const Document& document) {
    const auto grab = [&] { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    const auto atRest = [&] {
        return widget.picture().AtRest(PictureTargetOf(widget, document), document) &&
               !widget.picture().Settling();
    };
    QImage picture = grab();
    if (atRest()) return picture;
    EXPECT_TRUE(WaitFor([&] {
        picture = grab();
        return atRest();
    })) << "the drawing's picture never came to rest";
    return picture;
}
