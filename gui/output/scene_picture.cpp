#include "gui/output/scene_picture.h"

#include <QColor>
#include <QPainter>
#include <QWidget>
#include <cmath>
#include <functional>
#include <system_error>
#include <thread>
#include <utility>

#include "core/render/scene.h"
#include "core/render/scene_layers.h"
#include "gui/platform/painter_surface.h"
#include "gui/platform/qt_colour.h"
#include "gui/platform/widget_mapping.h"

namespace {

bool twoThreadBase = true;

// A logical row near the middle of `image` that falls on a whole device row, so the
// two halves meet exactly between device rows; 0 when there is none.
int SplitRow(const QImage& image) {
    const double ratio = image.devicePixelRatio();
    const int height = static_cast<int>(std::floor(image.height() / ratio));
    for (int offset = 0; offset < 8; ++offset) {
        for (const int row : {height / 2 - offset, height / 2 + offset}) {
            const double deviceRow = row * ratio;
            if (row > 0 && row < height && deviceRow == std::round(deviceRow)) return row;
        }
    }
    return 0;
}

// The base into the rows of `image` that `rows` covers (logical pixels; all of them
// when null), through a view of its pixels and a pass of its own.
void PaintBaseRows(QImage& image, uchar* bits, const QRect& rows, const DeviceRect& target,
                   const Document& document, double dpiX, double dpiY) {
    QImage view(bits, image.width(), image.height(), image.bytesPerLine(), image.format());
    view.setDevicePixelRatio(image.devicePixelRatio());
    QPainter painter(&view);
    if (!rows.isNull()) painter.setClipRect(rows);
    PainterSurface surface(painter, dpiX, dpiY);
    RenderPass pass{};
    RenderSceneBase(surface, target, document, pass);
}

}  // namespace

void SetTwoThreadBase(bool on) {
    twoThreadBase = on;
}

bool TwoThreadBase() {
    return twoThreadBase;
}

void PaintSceneBase(QImage& image, const DeviceRect& target, const Document& document, double dpiX,
                    double dpiY) {
    // At a fractional pixel ratio the background's logical rectangle can stop short of the
    // last device row and column; they show the background, not whatever memory held.
    const Colour background = document.backgroundColour;
    image.fill(ToQColor(background));
    uchar* const bits = image.bits();  // detached here, before any thread sees it
    const int split = twoThreadBase ? SplitRow(image) : 0;
    if (split > 0) {
        // Both threads read the one Document; each pass works in its own RenderPass.
        const int width = static_cast<int>(std::ceil(image.width() / image.devicePixelRatio()));
        const QRect top(0, 0, width, split);
        const QRect bottom(0, split, width, image.height());
        try {
            std::thread worker(PaintBaseRows, std::ref(image), bits, bottom, std::cref(target),
                               std::cref(document), dpiX, dpiY);
            PaintBaseRows(image, bits, top, target, document, dpiX, dpiY);
            worker.join();
            return;
        } catch (const std::system_error&) {
            // No thread to be had: all rows on this one.
        }
    }
    PaintBaseRows(image, bits, QRect(), target, document, dpiX, dpiY);
}

void ScenePicture::Paint(QPainter& painter, const QWidget& widget, const Document& document) {
    const double dpiX = widget.logicalDpiX();
    const double dpiY = widget.logicalDpiY();
    const DeviceRect target = ClientRectOf(widget);
    baseRedrawn = false;
    tailsAlone = false;
    const bool afterMove = std::exchange(followsPen, false);
    RenderPass pass{};
    if (!FastPainting()) {
        PainterSurface surface(painter, dpiX, dpiY);
        RenderScene(surface, target, document, pass);
        return;
    }
    const PictureTarget now = PictureTargetOf(widget, document);
    UpdateBase(now, target, document);
    if (afterMove && PaintTails(painter, target, document, dpiX, dpiY)) {
        tailsAlone = true;
        return;
    }
    painter.drawImage(0, 0, base);
    PainterSurface surface(painter, dpiX, dpiY);
    RenderSceneTop(surface, target, document, pass);
}

PictureTarget PictureTargetOf(const QWidget& widget, const Document& document) {
    const double dpiX = widget.logicalDpiX();
    const double dpiY = widget.logicalDpiY();
    return {&document, widget.width(), widget.height(), dpiX, dpiY, widget.devicePixelRatioF()};
}

QImage ScenePicture::WholePicture(const PictureTarget& now, const Document& document) const {
    constexpr double OneToOne = 1.0;
    if (base.isNull() || now != baseTarget || now.ratio != OneToOne) return {};
    if (baseFinished != document.finishedRevision) return {};
    QImage picture = base.copy();
    QPainter painter(&picture);
    PainterSurface surface(painter, now.dpiX, now.dpiY);
    RenderPass pass{};
    RenderSceneTop(surface, {0, 0, now.width, now.height}, document, pass);
    return picture;
}

bool ScenePicture::FollowBase(const Document& document) {
    const FinishedChange& change = document.finishedChange;
    if (change.step == FinishedStep::StrokeEnded && change.from == baseFinished) {
        // The stroke just ended is drawn last of all, so over the kept base it gives
        // exactly the whole base; the picture without it stays for an Undo.
        earlier = base;
        earlierFinished = baseFinished;
        QPainter basePainter(&base);
        PainterSurface surface(basePainter, baseTarget.dpiX, baseTarget.dpiY);
        RenderPass pass{};
        RenderSceneStroke(surface, {0, 0, baseTarget.width, baseTarget.height}, document,
                          *change.stroke, pass);
        return true;
    }
    if (change.step == FinishedStep::StrokeReopened && !earlier.isNull() &&
        change.from == earlierFinished) {
        base = std::exchange(earlier, QImage());
        return true;
    }
    return false;
}

void ScenePicture::UpdateBase(const PictureTarget& now, const DeviceRect& target,
                              const Document& document) {
    if (!base.isNull() && now == baseTarget) {
        if (baseFinished == document.finishedRevision) return;
        if (FollowBase(document)) {
            baseFinished = document.finishedRevision;
            ForgetFixed();
            return;
        }
    }
    base = QImage(QSize(now.width, now.height) * now.ratio, QImage::Format_RGB32);
    base.setDevicePixelRatio(now.ratio);
    PaintSceneBase(base, target, document, now.dpiX, now.dpiY);
    baseTarget = now;
    baseFinished = document.finishedRevision;
    baseRedrawn = true;
    earlier = QImage();
    ForgetFixed();
}

void ScenePicture::ForgetFixed() {
    fixed = QImage();
    manyColours = false;
}

bool ScenePicture::PaintTails(QPainter& painter, const DeviceRect& target, const Document& document,
                              double dpiX, double dpiY) {
    const Stroke* last = LastStroke(document);
    if (last == nullptr) return false;
    // Copies in several colours stay so while the base and the stroke's colour do.
    if (manyColours && manyColoursOf == last->style.colourIndex) return false;
    if (fixed.isNull() || fixedPlaced != document.placedRevision) {
        fixed = base.copy();
        fixed.setDevicePixelRatio(base.devicePixelRatio());
        QPainter fixedPainter(&fixed);
        PainterSurface surface(fixedPainter, dpiX, dpiY);
        RenderPass pass{};
        fixedInOneColour = RenderSceneTopPart(surface, target, document, pass, TopPart::Fixed);
        fixedPlaced = document.placedRevision;
        manyColours = !fixedInOneColour;
        manyColoursOf = last->style.colourIndex;
    }
    if (!fixedInOneColour) return false;
    painter.drawImage(0, 0, fixed);
    PainterSurface surface(painter, dpiX, dpiY);
    RenderPass pass{};
    RenderSceneTopPart(surface, target, document, pass, TopPart::Tail);
    return true;
}
