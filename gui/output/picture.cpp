#include "gui/output/picture.h"

#include <QBuffer>
#include <QPainter>
#include <QRect>
#include <QSvgGenerator>
#include <cmath>

#include "core/render/scene.h"
#include "gui/platform/painter_surface.h"

namespace {

constexpr double HundredthsOfMillimetrePerInch = 2540.0;
constexpr double MetresPerInch = 0.0254;

int32_t FrameSide(int32_t pixels, double dotsPerInch) {
    if (dotsPerInch <= 0.0) return 0;
    return static_cast<int32_t>(std::trunc(pixels * (HundredthsOfMillimetrePerInch / dotsPerInch)));
}

}  // namespace

PictureFrame PictureFrameOf(int32_t clientWidth, int32_t clientHeight, double dpiX, double dpiY) {
    return {FrameSide(clientWidth, dpiX), FrameSide(clientHeight, dpiY)};
}

QByteArray CreatePictureSvg(const Document& document, QSize clientSize, double dpiX, double dpiY) {
    if (clientSize.isEmpty()) return {};
    const PictureFrame frame = PictureFrameOf(clientSize.width(), clientSize.height(), dpiX, dpiY);
    if (frame.right <= 0 || frame.bottom <= 0) return {};
    QBuffer buffer;
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setTitle(QStringLiteral("Vesk Picture"));
    // One unit of the generator's size is 0.01 mm, so the SVG's width and height in
    // millimetres are the frame itself; the drawing stays in client pixels, as on screen.
    generator.setResolution(static_cast<int>(HundredthsOfMillimetrePerInch));
    generator.setSize(QSize(frame.right, frame.bottom));
    generator.setViewBox(QRect(QPoint(0, 0), clientSize));
    QPainter painter;
    if (!painter.begin(&generator)) return {};
    {
        PainterSurface surface(painter, dpiX, dpiY);
        RenderPass pass{};
        RenderScene(surface, {0, 0, clientSize.width(), clientSize.height()}, document, pass);
    }
    if (!painter.end()) return {};
    return buffer.data();
}

void SetPictureResolution(QImage& image, double dpiX, double dpiY) {
    image.setDotsPerMeterX(static_cast<int>(std::lround(dpiX / MetresPerInch)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dpiY / MetresPerInch)));
}

QImage RenderPictureBitmap(const Document& document, QSize clientSize, double dpiX, double dpiY) {
    if (clientSize.isEmpty()) return {};
    QImage image(clientSize, QImage::Format_RGB32);
    if (image.isNull()) return {};  // too large to allocate
    SetPictureResolution(image, dpiX, dpiY);
    QPainter painter(&image);
    PainterSurface surface(painter, dpiX, dpiY);
    RenderPass pass{};
    RenderScene(surface, {0, 0, clientSize.width(), clientSize.height()}, document, pass);
    return image;
}
