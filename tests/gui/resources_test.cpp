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
#include <QVector3D>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/document/group_index.h"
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
          Case{":/toolbar/groups.png", 1216, 32}, Case{":/toolbar/groups@2x.png", 2432, 64},
          Case{":/toolbar/groups@3x.png", 3648, 96}}) {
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

namespace {

constexpr int GroupPicture = 32;  // a group button's picture at 1x
const QRgb ToolbarGrey = qRgb(204, 204, 204);

// How much ink each pixel of a group's picture at `scale` holds, 0 (the toolbar's grey) to
// 1 (a channel as far from the grey as it goes), row by row.
std::vector<float> GroupInk(const QImage& strip, int group, int scale) {
    const int side = GroupPicture * scale;
    std::vector<float> ink;
    ink.reserve(static_cast<std::size_t>(side * side));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const QRgb p = strip.pixel(group * side + x, y);
            const int away = std::max({std::abs(qRed(p) - qRed(ToolbarGrey)),
                                       std::abs(qGreen(p) - qGreen(ToolbarGrey)),
                                       std::abs(qBlue(p) - qBlue(ToolbarGrey))});
            ink.push_back(std::min(1.0f, static_cast<float>(away) / qRed(ToolbarGrey)));
        }
    }
    return ink;
}

// The hue of a group's ink: the way from the grey to the colour of its most inked pixel,
// as a unit vector, the same for a pixel the pen covers in part (it is the grey blended
// with the colour).
QVector3D InkHue(const QImage& strip, int group, int scale) {
    const int side = GroupPicture * scale;
    QVector3D most;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const QRgb p = strip.pixel(group * side + x, y);
            const QVector3D away(static_cast<float>(qRed(p) - qRed(ToolbarGrey)),
                                 static_cast<float>(qGreen(p) - qGreen(ToolbarGrey)),
                                 static_cast<float>(qBlue(p) - qBlue(ToolbarGrey)));
            if (away.length() > most.length()) most = away;
        }
    }
    return most.normalized();
}

// How far apart two pictures of `side` pixels are, laid over each other as well as they
// go: the ink in which they differ, as a share of the ink of either, at the least over
// every shift of up to `reach` pixels (a pattern shifted is the same pattern), compared
// inside a border of `reach` pixels.
double InkApart(const std::vector<float>& a, const std::vector<float>& b, int side, int reach,
                int step) {
    double least = 1.0;
    for (int dy = -reach; dy <= reach; dy += step) {
        for (int dx = -reach; dx <= reach; dx += step) {
            double differing = 0.0;
            double either = 0.0;
            for (int y = reach; y < side - reach; ++y) {
                for (int x = reach; x < side - reach; ++x) {
                    const float p = a[static_cast<std::size_t>(y * side + x)];
                    const float q = b[static_cast<std::size_t>((y + dy) * side + x + dx)];
                    differing += std::abs(p - q);
                    either += std::max(p, q);
                }
            }
            if (either > 0.0) least = std::min(least, differing / either);
        }
    }
    return least;
}

}  // namespace

// Every group button shows a picture of its own, on the toolbar's grey, at 1x, 2x and 3x.
TEST(Resources, EveryGroupButtonShowsItsMotifOnTheToolbarGrey) {
    RegisterResources();
    for (const int scale : {1, 2, 3}) {
        const QString name = scale == 1 ? QStringLiteral(":/toolbar/groups.png")
                                        : QStringLiteral(":/toolbar/groups@%1x.png").arg(scale);
        const QImage strip = QImage(name).convertToFormat(QImage::Format_RGB32);
        const int side = GroupPicture * scale;
        for (int cell = 0; cell < 38; ++cell) {
            int drawn = 0;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x)
                    drawn += strip.pixel(cell * side + x, y) != ToolbarGrey ? 1 : 0;
            if (cell == GroupSeparatorPosition) {
                EXPECT_EQ(drawn, 0) << "the separator's picture is blank";
            } else {
                EXPECT_GT(drawn, 20 * scale * scale) << "cell " << cell << " at " << scale << "x";
            }
        }
    }
}

// Any two groups' pictures can be told apart at every scale: a family's buttons by their
// flags, which differ in at least 30% of their ink however the two pictures are laid over
// each other (the closest, the rosettes C6 and D3, in 46% at 1x; most pairs in more than
// half), and the families by their colours.
TEST(Resources, AnyTwoGroupPicturesDifferAtEveryScale) {
    RegisterResources();
    constexpr double LeastApart = 0.3;
    constexpr int Reach = 4;  // pixels at 1x
    for (const int scale : {1, 2, 3}) {
        const QString name = scale == 1 ? QStringLiteral(":/toolbar/groups.png")
                                        : QStringLiteral(":/toolbar/groups@%1x.png").arg(scale);
        const QImage strip = QImage(name).convertToFormat(QImage::Format_RGB32);
        const int side = GroupPicture * scale;
        ASSERT_EQ(strip.size(), QSize(38 * side, side));
        std::vector<std::vector<float>> ink(LastGroup + 1);
        std::vector<QVector3D> hue(LastGroup + 1);
        for (int32_t group = FirstWallpaperGroup; group <= LastGroup; ++group) {
            ink[static_cast<std::size_t>(group)] = GroupInk(strip, group, scale);
            hue[static_cast<std::size_t>(group)] = InkHue(strip, group, scale);
        }
        // One hue to a family (up to the rounding of blended pixels), each its own.
        constexpr float SameHue = 0.05f;
        constexpr float OtherHue = 0.5f;
        for (int32_t a = FirstWallpaperGroup; a <= LastGroup; ++a) {
            for (int32_t b = a + 1; b <= LastGroup; ++b) {
                const float apart = hue[static_cast<std::size_t>(a)].distanceToPoint(
                    hue[static_cast<std::size_t>(b)]);
                if (ButtonFamilyOf(a) == ButtonFamilyOf(b)) {
                    EXPECT_LT(apart, SameHue) << "groups " << a << " and " << b;
                } else {
                    EXPECT_GT(apart, OtherHue) << "groups " << a << " and " << b;
                }
            }
        }
        for (int32_t a = FirstWallpaperGroup; a <= LastGroup; ++a) {
            for (int32_t b = a + 1; b <= LastGroup; ++b) {
                if (ButtonFamilyOf(a) != ButtonFamilyOf(b)) continue;
                const double apart =
                    InkApart(ink[static_cast<std::size_t>(a)], ink[static_cast<std::size_t>(b)],
                             side, Reach * scale, scale);
                EXPECT_GE(apart, LeastApart)
                    << "groups " << a << " and " << b << " at " << scale << "x";
            }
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
