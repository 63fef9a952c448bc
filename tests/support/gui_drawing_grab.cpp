/*
 * Grabs first and judges afterwards, because the grab is itself the paint whose plan and kept
 * picture are then checked.
 */
#include "support/gui_drawing_grab.h"

#include "gui/app/drawing_widget.h"
#include "support/gui_wait.h"

QImage GrabAtRest(DrawingWidget& widget, const Document& document) {
    const auto grab = [&] { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    const auto atRest = [&] {
        // The frame does not leave the exact picture to be painted beside the window.
        const FrameStep frame = widget.picture().LastPlan().frame;
        return widget.picture().AtRest(PictureTargetOf(widget, document, widget.view()),
                                       document) &&
               frame != FrameStep::TailsSettle && frame != FrameStep::ReopenedSettle &&
               frame != FrameStep::DearSettle;
    };
    QImage picture = grab();
    if (atRest()) return picture;
    // Each try replaces `picture` before judging it, so the image returned is the one that passed;
    // after a timeout the last grab is still returned.
    EXPECT_TRUE(WaitFor([&] {
        picture = grab();
        return atRest();
    })) << "the drawing's picture never came to rest";
    return picture;
}
