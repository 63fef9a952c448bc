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

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Whether the page at `address` is in memory, not yet to be faulted in.
bool PageIn(const uchar* address) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    auto* start = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(address) / page * page);
    unsigned char in = 0;
    return mincore(start, 1, &in) == 0 && (in & 1) != 0;
}

// The window's pictures come and go in one size: a freed one's memory, its pages in, is
// the next one's, and no memory is ever two live pictures'.
TEST(NewPictureMemory, AFreedPictureIsTheNextOfItsSizeAndNoTwoShare) {
    const QSize size(1920, 1080);
    QImage first = NewPicture(size, QImage::Format_RGB32);
    first.fill(Qt::green);
    const QImage second = NewPicture(size, QImage::Format_RGB32);
    const uchar* const firstBits = first.constBits();
    const uchar* const lastRow = first.constScanLine(size.height() - 1);
    first = QImage();

    QImage third = NewPicture(size, QImage::Format_RGB32);
    EXPECT_EQ(third.constBits(), firstBits);
    EXPECT_TRUE(PageIn(third.constBits()));
    EXPECT_TRUE(PageIn(lastRow));
    const QImage fourth = NewPicture(size, QImage::Format_RGB32);
    EXPECT_NE(fourth.constBits(), third.constBits());
    EXPECT_NE(fourth.constBits(), second.constBits());
    EXPECT_NE(third.constBits(), second.constBits());

    // Its old pixels are no concern of the new picture's: painted, it is as any other.
    third.fill(Qt::white);
    QPainter(&third).fillRect(QRect(10, 20, 30, 40), Qt::blue);
    QImage plain(size, QImage::Format_RGB32);
    plain.fill(Qt::white);
    QPainter(&plain).fillRect(QRect(10, 20, 30, 40), Qt::blue);
    EXPECT_EQ(third, plain);
}

// A window resized by a little, smaller and back: its pictures take the memory of the
// last size's, pages in.
TEST(NewPictureMemory, AFreedPictureIsTheNextOfALittleSmallerSizeAndOfItsOwnAgain) {
    const QSize size(1920, 1080);
    const QSize smaller = size - QSize(100, 60);
    QImage first = NewPicture(size, QImage::Format_RGB32);
    first.fill(Qt::green);
    const uchar* const firstBits = first.constBits();
    first = QImage();

    QImage second = NewPicture(smaller, QImage::Format_RGB32);
    ASSERT_EQ(second.size(), smaller);
    EXPECT_EQ(second.constBits(), firstBits);
    EXPECT_TRUE(PageIn(second.constScanLine(smaller.height() - 1)));
    second.fill(Qt::white);
    EXPECT_EQ(second.pixelColor(smaller.width() - 1, smaller.height() - 1), QColor(Qt::white));
    second = QImage();

    const QImage third = NewPicture(size, QImage::Format_RGB32);
    EXPECT_EQ(third.constBits(), firstBits);
    EXPECT_TRUE(PageIn(third.constScanLine(size.height() - 1)));
}

}  // namespace
#endif
