// The program's own pictures and sounds: embedded under the names the windows use, in
// the sizes the toolbars and the window class expect, and the clicks beside the program.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QSet>
#include <QSvgRenderer>
#include <QtEndian>

#include "gui/app/window_resources.h"

// The pictures live in the static GUI library; a program that links it registers them.
static void RegisterResources() {
    Q_INIT_RESOURCE(resources);
}

TEST(Resources, PicturesAreEmbeddedInTheirSizes) {
    RegisterResources();
    struct Case {
        const char* name;
        int width;
        int height;
    };
    // The strips also at two and three times their pixels, for screens at those scales.
    for (const Case c :
         {Case{":/cursor/pencil.png", 32, 32}, Case{":/toolbar/tools.png", 476, 28},
          Case{":/toolbar/tools@2x.png", 952, 56}, Case{":/toolbar/tools@3x.png", 1428, 84},
          Case{":/toolbar/groups.png", 1064, 28}, Case{":/toolbar/groups@2x.png", 2128, 56},
          Case{":/toolbar/groups@3x.png", 3192, 84}}) {
        const QImage image(QString::fromLatin1(c.name));
        EXPECT_EQ(image.size(), QSize(c.width, c.height)) << c.name;
    }
}

// The window icon holds a picture of its own for every size, each drawn (not blank), so
// the system never has to stretch a small one; the scalable icon for the desktop is
// a valid SVG.
TEST(Resources, TheIconComesInEverySizeAndAsSvg) {
    RegisterResources();
    const QIcon icon = MainWindowIcon();
    QList<QSize> expected;
    for (const int size : WindowIconSizes) {
        expected.append(QSize(size, size));
        const QImage picture = icon.pixmap(QSize(size, size)).toImage();
        EXPECT_EQ(picture.size(), QSize(size, size));
        int drawn = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                drawn += qAlpha(picture.pixel(x, y)) != 0 ? 1 : 0;
        EXPECT_GT(drawn, size) << size;
        EXPECT_LT(drawn, size * size / 2) << size << ": the background stays transparent";
    }
    EXPECT_EQ(icon.availableSizes(), expected);
    EXPECT_TRUE(QSvgRenderer(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../resources/icons/vesk.svg"))
                    .isValid());
}

TEST(Resources, CursorIsTwoColoursWithItsTipAtTheHotSpot) {
    RegisterResources();
    const QImage cursor = QImage(":/cursor/pencil.png").convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < cursor.height(); ++y)
        for (int x = 0; x < cursor.width(); ++x)
            colours.insert(cursor.pixel(x, y));
    EXPECT_EQ(colours, (QSet<QRgb>{qRgba(0, 0, 0, 0), qRgb(0, 0, 0), qRgb(255, 255, 255)}));
    EXPECT_EQ(cursor.pixel(13, 18), qRgb(0, 0, 0));
    // Nothing below or left of the tip: the pencil rises up and to the right from it.
    for (int y = 19; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            EXPECT_EQ(qAlpha(cursor.pixel(x, y)), 0) << x << "," << y;
}

TEST(Resources, EveryGroupButtonShowsItsMotifOnTheToolbarGrey) {
    RegisterResources();
    const QImage strip = QImage(":/toolbar/groups.png").convertToFormat(QImage::Format_RGB32);
    const QRgb grey = qRgb(204, 204, 204);
    for (int cell = 0; cell < 38; ++cell) {
        int drawn = 0;
        for (int y = 0; y < 28; ++y)
            for (int x = 0; x < 28; ++x)
                drawn += strip.pixel(cell * 28 + x, y) != grey ? 1 : 0;
        if (cell == 1) {
            EXPECT_EQ(drawn, 0) << "the separator's picture is blank";
        } else {
            EXPECT_GT(drawn, 20) << "cell " << cell;
        }
    }
}

// The two clicks: PCM, mono, 22050 Hz, 8 bits, 328 and 1526 samples, next to the program.
TEST(Resources, ClicksAreShortEightBitMonoWaves) {
    const QDir programFolder(QCoreApplication::applicationDirPath());
    for (const auto& [name, samples] : {std::pair{"click1.wav", 328u}, {"click2.wav", 1526u}}) {
        QFile file(programFolder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QByteArray bytes = file.readAll();
        ASSERT_GE(bytes.size(), 44) << name;
        const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
        const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
        EXPECT_EQ(bytes.left(4), "RIFF");
        EXPECT_EQ(u32(4), static_cast<quint32>(bytes.size() - 8));
        EXPECT_EQ(bytes.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(u16(20), 1u);      // PCM
        EXPECT_EQ(u16(22), 1u);      // mono
        EXPECT_EQ(u32(24), 22050u);  // samples per second
        EXPECT_EQ(u16(34), 8u);      // bits per sample
        EXPECT_EQ(bytes.mid(36, 4), "data");
        EXPECT_EQ(u32(40), samples) << name;
        EXPECT_EQ(bytes.size(), 44 + static_cast<int>(samples));
        // Silence at both ends, so a click never starts or stops with a pop.
        EXPECT_EQ(static_cast<quint8>(bytes[44]), 128);
        EXPECT_EQ(static_cast<quint8>(bytes[bytes.size() - 1]), 128);
    }
}
