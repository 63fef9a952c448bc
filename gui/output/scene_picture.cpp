#include "gui/output/scene_picture.h"

#include <QColor>
#include <QPainter>
#include <QWidget>
#include <bit>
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

// Copies every stroke of `document` (style and points) into `copy`, which starts with
// none; false when the heap ran out, what was copied being in `copy` to free.
bool CopyStrokes(const Document& document, Document& copy) {
    copy.strokes = nullptr;
    Stroke** strokeTail = &copy.strokes;
    for (const Stroke* stroke = document.strokes; stroke != nullptr; stroke = stroke->next) {
        Stroke* strokeCopy = NewStroke(document, stroke->points);
        if (strokeCopy == nullptr) return false;
        *strokeTail = strokeCopy;
        strokeTail = &strokeCopy->next;
        if (strokeCopy->points == nullptr) return false;
        strokeCopy->style = stroke->style;
        StrokePoint** pointTail = &strokeCopy->points->next;
        for (const StrokePoint* p = stroke->points->next; p != nullptr; p = p->next) {
            StrokePoint* pointCopy = NewStrokePoint(document, p);
            if (pointCopy == nullptr) return false;
            *pointTail = pointCopy;
            pointTail = &pointCopy->next;
        }
    }
    return true;
}

// The base into the rows of `image` that `rows` covers (logical pixels; all of them
// when null), through a view of its pixels of its own.
void PaintBaseRows(QImage& image, uchar* bits, const QRect& rows, const DeviceRect& target,
                   Document& document, double dpiX, double dpiY) {
    QImage view(bits, image.width(), image.height(), image.bytesPerLine(), image.format());
    view.setDevicePixelRatio(image.devicePixelRatio());
    QPainter painter(&view);
    if (!rows.isNull()) painter.setClipRect(rows);
    PainterSurface surface(painter, dpiX, dpiY);
    RenderSceneBase(surface, target, document);
}

}  // namespace

void SetTwoThreadBase(bool on) {
    twoThreadBase = on;
}

bool TwoThreadBase() {
    return twoThreadBase;
}

void PaintSceneBase(QImage& image, const DeviceRect& target, Document& document, double dpiX,
                    double dpiY) {
    // At a fractional pixel ratio the background's logical rectangle can stop short of the
    // last device row and column; they show the background, not whatever memory held.
    const Colour background = document.backgroundColour;
    image.fill(ToQColor(background));
    uchar* const bits = image.bits();  // detached here, before any thread sees it
    const int split = twoThreadBase ? SplitRow(image) : 0;
    if (split > 0) {
        Document second = document;
        const bool copied = CopyStrokes(document, second);
        if (copied) {
            const int width = static_cast<int>(std::ceil(image.width() / image.devicePixelRatio()));
            const QRect top(0, 0, width, split);
            const QRect bottom(0, split, width, image.height());
            try {
                std::thread worker(PaintBaseRows, std::ref(image), bits, bottom, std::cref(target),
                                   std::ref(second), dpiX, dpiY);
                PaintBaseRows(image, bits, top, target, document, dpiX, dpiY);
                worker.join();
            } catch (const std::system_error&) {
                // No thread to be had: all rows on this one.
                PaintBaseRows(image, bits, QRect(), target, document, dpiX, dpiY);
            }
        }
        FreeStrokes(second.strokes);
        if (copied) return;
    }
    PaintBaseRows(image, bits, QRect(), target, document, dpiX, dpiY);
}

void ScenePicture::Paint(QPainter& painter, const QWidget& widget, Document& document) {
    const double dpiX = widget.logicalDpiX();
    const double dpiY = widget.logicalDpiY();
    const DeviceRect target = ClientRectOf(widget);
    baseRedrawn = false;
    tailsAlone = false;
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
        base = QImage(widget.size() * ratio, QImage::Format_RGB32);
        base.setDevicePixelRatio(ratio);
        PaintSceneBase(base, target, document, dpiX, dpiY);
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
    fixedKeyNow = baseKey;
    fixedKeyNow.push_back(baseKey.size());  // where the base's part ends
    AppendStrokeKey(*last, StrokeKeyPoints::AllButTracking, fixedKeyNow);
    if (fixed.isNull() || baseRedrawn || fixedKeyNow != fixedKey) {
        fixed = base.copy();
        fixed.setDevicePixelRatio(base.devicePixelRatio());
        QPainter fixedPainter(&fixed);
        PainterSurface surface(fixedPainter, dpiX, dpiY);
        fixedInOneColour = RenderSceneTopPart(surface, target, document, TopPart::Fixed);
        fixedKey.swap(fixedKeyNow);
    }
    if (!fixedInOneColour) return false;
    painter.drawImage(0, 0, fixed);
    PainterSurface surface(painter, dpiX, dpiY);
    RenderSceneTopPart(surface, target, document, TopPart::Tail);
    return true;
}
