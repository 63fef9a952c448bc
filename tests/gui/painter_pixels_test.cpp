// The pixels under a painter, handed out only where drawing an image there would copy it
// pixel for pixel.
#include "gui/platform/painter_pixels.h"

#include <gtest/gtest.h>

#include <QPixmap>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace {

// One painter set-up with the image it paints on and the shape to be drawn. The offset decides
// which half of the test runs: a value means pixels must be handed out at that place, none means a
// null image is expected.
struct PixelsCase {
    const char* name;
    QImage::Format deviceFormat;
    double deviceRatio;
    QImage::Format shapeFormat;
    QSize shapePixels;
    std::function<void(QPainter&)> setUp;
    std::optional<QPoint> offset;  // device pixels; none: no pixels to be had
};

// Counted in device pixels whatever the ratio: at ratio 2.0 the painter sees 60x45 logical units.
const QSize DevicePixels(120, 90);

// A set-up under which drawing a 50x40 image would not copy it pixel for pixel.
PixelsCase Refused(const char* name, std::function<void(QPainter&)> setUp,
                   QImage::Format deviceFormat = QImage::Format_RGB32, double deviceRatio = 1.0,
                   QImage::Format shapeFormat = QImage::Format_RGB32) {
    // 50x40 fits well inside 120x90, so a refusal comes from the set-up, the formats or the ratio
    // and not from the size.
    return {name, deviceFormat, deviceRatio, shapeFormat, {50, 40}, std::move(setUp), std::nullopt};
}

const auto NoSetUp = [](QPainter&) {};

// Offsets are in device pixels while translate takes logical units, so (3, 4) at ratio 2.0 becomes
// (6, 8). The shape moved by 71 ends at column 121, just one past the width of 120. The shape with
// alpha has the device's own format, so a mismatch of formats cannot be what refuses it.
const PixelsCase PixelsCases[] = {
    {"the_whole_image", QImage::Format_RGB32, 1.0, QImage::Format_RGB32, DevicePixels, NoSetUp,
     QPoint(0, 0)},
    {"moved_by_whole_pixels",
     QImage::Format_RGB32,
     1.0,
     QImage::Format_RGB32,
     {50, 40},
     [](QPainter& p) { p.translate(7, 13); },
     QPoint(7, 13)},
    {"at_a_pixel_ratio",
     QImage::Format_RGB32,
     2.0,
     QImage::Format_RGB32,
     {60, 44},
     [](QPainter& p) { p.translate(3, 4); },
     QPoint(6, 8)},
    Refused("moved_by_part_of_a_pixel", [](QPainter& p) { p.translate(7.5, 13); }),
    Refused("scaled", [](QPainter& p) { p.scale(2, 2); }),
    Refused("turned", [](QPainter& p) { p.rotate(90); }),
    Refused("clipped", [](QPainter& p) { p.setClipRect(0, 0, 20, 20); }),
    Refused("half_transparent", [](QPainter& p) { p.setOpacity(0.5); }),
    Refused("another_composition",
            [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Multiply); }),
    Refused("reaching_past_the_image", [](QPainter& p) { p.translate(71, 0); }),
    Refused("another_format", NoSetUp, QImage::Format_ARGB32_Premultiplied),
    Refused("a_shape_with_alpha", NoSetUp, QImage::Format_ARGB32_Premultiplied, 1.0,
            QImage::Format_ARGB32_Premultiplied),
    Refused(
        "another_ratio", [](QPainter& p) { p.scale(0.5, 0.5); }, QImage::Format_RGB32, 2.0),
};

class PainterPixelsTest : public ::testing::TestWithParam<PixelsCase> {};

TEST_P(PainterPixelsTest, OnlyWhereDrawingTheImageWouldCopyIt) {
    const PixelsCase& sample = GetParam();
    QImage device(DevicePixels, sample.deviceFormat);
    device.setDevicePixelRatio(sample.deviceRatio);
    device.fill(Qt::white);
    QImage shape(sample.shapePixels, sample.shapeFormat);
    // Refused cases keep the shape at 1.0, which is how "another_ratio" gets a shape whose ratio
    // differs from its device's 2.0.
    shape.setDevicePixelRatio(sample.offset ? sample.deviceRatio : 1.0);
    shape.fill(Qt::darkGreen);
    // A red diagonal, wrapping at the bottom (in a 50x40 shape column 45 is red at row 5), makes a
    // shift by a single pixel show in the comparison.
    for (int x = 0; x < shape.width(); ++x)
        shape.setPixelColor(x, x % shape.height(), Qt::red);

    QImage expected = device.copy();
    {
        // The reference goes through the same set-up on a separate copy, and the scope ends its
        // painter before the image is compared.
        QPainter painter(&expected);
        sample.setUp(painter);
        painter.drawImage(0, 0, shape);
    }
    QPainter painter(&device);
    sample.setUp(painter);
    QImage pixels = PainterPixels(painter, shape);
    if (!sample.offset) {
        EXPECT_TRUE(pixels.isNull());
        return;
    }
    ASSERT_FALSE(pixels.isNull());
    const QPoint at = *sample.offset;
    // The address must lie in the device's own memory, at 4 bytes a pixel: offset (7, 13) is 28
    // bytes into row 13. A copy with equal contents would fail here.
    EXPECT_EQ(pixels.constBits(), device.constScanLine(at.y()) + at.x() * 4);
    EXPECT_EQ(pixels.size(), shape.size());
    EXPECT_EQ(pixels.devicePixelRatio(), shape.devicePixelRatio());
    // Writing them is drawing the image: the same pixels, and none outside.
    for (int row = 0; row < shape.height(); ++row)
        std::memcpy(pixels.scanLine(row), shape.constScanLine(row), shape.bytesPerLine());
    painter.end();
    // Equality covers the whole device, so a write outside the shape's rectangle, or one that went
    // to a detached copy, fails.
    EXPECT_EQ(device, expected);
}

INSTANTIATE_TEST_SUITE_P(Painters, PainterPixelsTest, ::testing::ValuesIn(PixelsCases),
                         [](const ::testing::TestParamInfo<PixelsCase>& p) {
                             // GoogleTest builds the test's name from this, so names must be
                             // unique and hold only letters, digits and underscores.
                             return std::string(p.param.name);
                         });

// A pixmap's pixels are not plain pixels on every platform, and an inactive painter has
// none.
TEST(PainterPixels, NoneFromAnInactivePainterAndNoCrashOnAPixmap) {
    const QImage shape(DevicePixels, QImage::Format_RGB32);
    QPainter inactive;
    EXPECT_TRUE(PainterPixels(inactive, shape).isNull());
    QPixmap pixmap(DevicePixels);
    QPainter onPixmap(&pixmap);
    // Taking the pixmap's own format keeps a difference of formats from being the reason for a
    // refusal.
    const QImage pixmapShape(DevicePixels, pixmap.toImage().format());
    (void)PainterPixels(onPixmap, pixmapShape);  // either answer is sound
}

}  // namespace
