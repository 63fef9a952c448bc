// A picture from NewPicture must be an ordinary QImage to every user of it: the shape
// QImage would give, painted alike, shared on copy and detached on write.
#include "gui/platform/picture_memory.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <cstdint>
#include <string>

namespace {

struct PictureCase {
    const char* name;
    QSize pixels;
    QImage::Format format;
    bool inHugePages;  // where the system offers them (Linux)
};

const PictureCase PictureCases[] = {
    {"small_window", {300, 200}, QImage::Format_RGB32, false},
    {"full_hd", {1920, 1080}, QImage::Format_RGB32, true},
    {"odd_width_with_alpha", {2001, 1203}, QImage::Format_ARGB32_Premultiplied, true},
    {"narrow_rows_padded", {4097, 1031}, QImage::Format_RGB888, true},
};

class NewPictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(NewPictureTest, IsTheImageQImageWouldGive) {
    const PictureCase& sample = GetParam();
    QImage picture = NewPicture(sample.pixels, sample.format);
    const QImage plain(sample.pixels, sample.format);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), plain.size());
    EXPECT_EQ(picture.format(), plain.format());
    EXPECT_EQ(picture.bytesPerLine(), plain.bytesPerLine());
#ifdef __linux__
    constexpr std::uintptr_t HugePageBytes = std::uintptr_t{2} << 20;
    const bool aligned = reinterpret_cast<std::uintptr_t>(picture.constBits()) % HugePageBytes == 0;
    EXPECT_EQ(aligned, sample.inHugePages);
#endif

    // Painted as a QImage of Qt's own is painted.
    QImage expected = plain;
    for (QImage* image : {&picture, &expected}) {
        image->fill(Qt::white);
        QPainter painter(image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::darkBlue, 7.5));
        painter.drawLine(QPointF(3.5, 2.25),
                         QPointF(sample.pixels.width() - 4.0, sample.pixels.height() - 1.5));
    }
    EXPECT_EQ(picture, expected);

    // A copy shares the pixels until either is painted; the other keeps its own.
    const QImage kept = picture;
    EXPECT_EQ(kept.constBits(), picture.constBits());
    picture.fill(Qt::red);
    EXPECT_NE(kept.constBits(), picture.constBits());
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::red));
}

INSTANTIATE_TEST_SUITE_P(Pictures, NewPictureTest, ::testing::ValuesIn(PictureCases),
                         [](const ::testing::TestParamInfo<PictureCase>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
