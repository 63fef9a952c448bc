/*
 * Renders one scene through RenderScene onto two kinds of surface, SVG text or an image, over the
 * same client rectangle. The SVG takes its physical size from PictureFrameOf, while the bitmap
 * carries its own as dots per metre. Input that cannot make a picture gives an empty result, which
 * callers must check for.
 */
#include "gui/output/picture.h"

#include <QPainter>
#include <cmath>

#include "core/render/scene.h"
#include "gui/output/svg_surface.h"
#include "gui/platform/painter_surface.h"

namespace {

constexpr double HundredthsOfMillimetrePerInch = 2540.0;
constexpr double MetresPerInch = 0.0254;

int32_t FrameSide(int32_t pixels, double dotsPerInch) {
    // A zero side stands for an unusable resolution and makes CreatePictureSvg return empty.
    if (dotsPerInch <= 0.0) return 0;
    // 800 pixels at 96 dpi come to 21166.67, cut to 21166, or 211.66 mm.
    return static_cast<int32_t>(std::trunc(pixels * (HundredthsOfMillimetrePerInch / dotsPerInch)));
}

}  // namespace

PictureFrame PictureFrameOf(int32_t clientWidth, int32_t clientHeight, double dpiX, double dpiY) {
    return {FrameSide(clientWidth, dpiX), FrameSide(clientHeight, dpiY)};
}

QByteArray CreatePictureSvg(const Document& document, QSize clientSize, double dpiX, double dpiY,
                            const ViewTransform& view) {
    if (clientSize.isEmpty()) return {};
    const PictureFrame frame = PictureFrameOf(clientSize.width(), clientSize.height(), dpiX, dpiY);
    // A client area that is not empty can still truncate to nothing: 1 pixel at 3000 dpi is 0.85,
    // so 0.
    if (frame.right <= 0 || frame.bottom <= 0) return {};
    // The width and height in millimetres are the frame itself; the drawing stays in
    // client pixels, as on screen.
    const SvgPage page{frame.right, frame.bottom, clientSize, "Vesk Picture"};
    return PaintSvg(page, dpiX, dpiY, [&](DrawingSurface& surface) {
        RenderPass pass{};
        pass.view = view;
        RenderScene(surface, {0, 0, clientSize.width(), clientSize.height()}, document, pass);
    });
}

void SetPictureResolution(QImage& image, double dpiX, double dpiY) {
    // QImage stores whole dots per metre: 96 dpi becomes 3780, which reads back as 96.012. Drawing
    // is therefore given the dpi itself, not the image's mark.
    image.setDotsPerMeterX(static_cast<int>(std::lround(dpiX / MetresPerInch)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dpiY / MetresPerInch)));
}

QImage RenderPictureBitmap(const Document& document, QSize clientSize, double dpiX, double dpiY) {
    if (clientSize.isEmpty()) return {};
    // QImage leaves new pixels uninitialised, so the result relies on RenderScene covering the
    // whole rectangle.
    QImage image(clientSize, QImage::Format_RGB32);
    if (image.isNull()) return {};  // too large to allocate
    SetPictureResolution(image, dpiX, dpiY);
    QPainter painter(&image);
    PainterSurface surface(painter, dpiX, dpiY);
    RenderPass pass{};
    RenderScene(surface, {0, 0, clientSize.width(), clientSize.height()}, document, pass);
    return image;
}
