// Makes the program's own pictures and sounds: the two toolbar strips, the icon in every
// size a desktop asks for and as a scalable SVG, the pencil cursor and the two clicks. The group
// pictures are drawn by the symmetry engine itself, so each button shows exactly what its group
// does.
//
//   make_toolbar_pictures FOLDER     writes every file into FOLDER (normally resources/)
//
// The toolbar strips come at 1, 2 and 3 times their size (name.png, name@2x.png,
// name@3x.png), so that no button is magnified on a screen at a higher scale.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QString>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>

#include "core/document/document.h"
#include "core/document/pen_input.h"
#include "core/render/scene.h"
#include "core/symmetry/orbit.h"
#include "core/symmetry/symmetry_group.h"
#include "gui/platform/painter_surface.h"
#include "gui/platform/qt_colour.h"

namespace {

constexpr int Cell = 28;  // the tools' pictures are 28 by 28
// The groups' pictures are larger, so that the turns and mirrors of a flag 11 pixels high
// read at 1x (see GroupMotif); 32 is the most that keeps the wallpaper family's buttons
// within a new window 800 pixels wide.
constexpr int GroupCell = 32;
const QColor ToolbarGrey(204, 204, 204);
const QColor WallpaperBlue(0, 0, 255);
const QColor FriezeGreen(0, 128, 0);
const QColor RosettePurple(128, 0, 160);

// Passes every call on, but draws the strokes in one colour of our choice (the family's)
// or, for the icon, keeps the engine's colours and leaves the background transparent.
class StyledSurface final : public DrawingSurface {
  public:
    StyledSurface(DrawingSurface& inner, const QColor* colour, bool fill)
        : target(inner), strokeColour(colour), fillBackground(fill) {}

    double DotsPerInchX() const override { return target.DotsPerInchX(); }
    double DotsPerInchY() const override { return target.DotsPerInchY(); }
    DeviceMapping SetMapping(const DeviceMapping& mapping) override {
        return target.SetMapping(mapping);
    }
    void SelectSolidPen(Colour colour, int32_t width) override {
        target.SelectSolidPen(strokeColour != nullptr ? FromQColor(*strokeColour) : colour, width);
    }
    void SelectNullPen() override { target.SelectNullPen(); }
    void Polyline(const LogicalPoint* points, int32_t count) override {
        target.Polyline(points, count);
    }
    void PolyBezier(const LogicalPoint* points, int32_t count) override {
        target.PolyBezier(points, count);
    }
    void FillRect(const LogicalRect& rect, Colour colour) override {
        if (fillBackground) target.FillRect(rect, colour);
    }

  private:
    DrawingSurface& target;
    const QColor* strokeColour;
    bool fillBackground;
};

QImage Blank(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(ToolbarGrey);
    return image;
}

// How one picture is drawn through the engine: the group, the target's resolution, one
// drawing unit in logical units, and the motif's points in drawing units.
struct Motif {
    int32_t group;
    double dotsPerInch;
    int32_t unitsPerDrawingUnit;
    CurveKind curveKind;
    int32_t widthIndex;
    QList<PointPair> points;
};

// Renders the motif through RenderScene onto `image` (a picture or an SVG).
void RenderMotif(QPaintDevice& image, const Motif& motif, const QColor* colour, bool fill,
                 bool colourBySymmetry) {
    Document* document = CreateDocument();
    if (document == nullptr) {
        std::fprintf(stderr, "make_toolbar_pictures: out of memory\n");
        std::exit(1);
    }
    document->groupIndex = motif.group;
    document->colourBySymmetry = colourBySymmetry ? 1 : 0;
    document->backgroundColour = FromQColor(ToolbarGrey);
    const int32_t b = motif.unitsPerDrawingUnit;
    document->basis[0] = b;
    document->basis[1] = 0;
    document->basis[2] = 0;
    document->basis[3] = b;
    document->inverseBasis[0] = 1.0 / b;
    document->inverseBasis[1] = 0.0;
    document->inverseBasis[2] = 0.0;
    document->inverseBasis[3] = 1.0 / b;
    SetCurveKind(*document, motif.curveKind);
    SetWidth(*document, motif.widthIndex);
    for (qsizetype i = 0; i < motif.points.size(); ++i)
        ApplyPenEvent(motif.points[i], *document,
                      i + 1 < motif.points.size() ? PenVertex : PenEndStroke);

    QPainter painter(&image);
    PainterSurface surface(painter, motif.dotsPerInch, motif.dotsPerInch);
    StyledSurface styled(surface, colour, fill);
    RenderPass pass{};
    RenderScene(styled, {0, 0, image.width(), image.height()}, *document, pass);
    painter.end();
    DestroyDocument(document);
}

QList<PointPair> Placed(const QList<PointPair>& shape, PointPair at, double size) {
    QList<PointPair> placed;
    for (const PointPair& p : shape)
        placed.append({at.x + size * p.x, at.y + size * p.y});
    return placed;
}

// A little flag: a staff with a pennant to one side. It has no symmetry of its own, so
// every mirror, glide and turn of a group shows in its copies.
const QList<PointPair> Flag = {{0.0, 0.0}, {0.0, 1.0}, {0.7, 0.75}, {0.0, 0.5}};

// The pixels a picture inks, and their middle's distance from the picture's centre.
struct Ink {
    int pixels = 0;
    double offCentre = 0.0;
};

Ink InkOf(const QImage& image) {
    Ink ink;
    double sumX = 0.0;
    double sumY = 0.0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == ToolbarGrey.rgb()) continue;
            ++ink.pixels;
            sumX += x + 0.5;
            sumY += y + 0.5;
        }
    }
    if (ink.pixels > 0)
        ink.offCentre = std::hypot(sumX / ink.pixels - image.width() / 2.0,
                                   sumY / ink.pixels - image.height() / 2.0);
    return ink;
}

// The pixels of `image` wholly in `colour`.
int SolidOf(const QImage& image, const QColor& colour) {
    int solid = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            solid += image.pixel(x, y) == colour.rgb() ? 1 : 0;
    return solid;
}

// Where the flag reads best: drawn with a broad pen, the placement that covers the most
// of the picture is the one whose copies neither overlap nor crowd each other; of those,
// the one nearest the centre, so a lone flag does not hide in a corner and the copies
// about a centre of turns gather round the picture's. A frieze's band is centred instead:
// its ink's middle nearest the picture's, as the band runs on beyond both sides.
//
// The flag's height: measured at 1x with the one-pixel pen, a flag and its copies turned
// by 60 or 90 degrees and mirrored (the 16 placements the groups make) differ, the closest
// two of them, in 36% of their ink at 5 px, 47% at 8 and 9 px, 57% at 10, 59% at 11, 61%
// at 13 and 68% at 15: below 10 px a mirrored flag is nearly a turned one, above 11 each
// pixel gains little and costs copies. The other measures grow with the flag from those
// of a 9-pixel flag in a 28-pixel picture.
Motif GroupMotif(int32_t group) {
    // Half a pixel per logical unit, so the thinnest pen is one pixel wide.
    constexpr double Dpi = LogicalUnitsPerInch / 2.0;
    constexpr double PixelsPerUnit = Dpi / LogicalUnitsPerInch;
    constexpr double BiggestFlag = 11.0;  // the flag's height on the button, at most
    // Room each copy of a wallpaper gets: 1.6 flags squared.
    constexpr double PixelsPerCopy = 194.0;
    constexpr double FriezePeriod = 2.0 * BiggestFlag;
    constexpr double RosettePixelsPerUnit = 14.0;
    constexpr double RosetteRim = GroupCell / 2.0 - 1.0;  // no flag reaches beyond it
    constexpr double RosetteCrowd = 70.0;                 // flag pixels shared by the copies
    constexpr double SmallestRosetteFlag = 7.0;
    const SymmetryGroup& g = SymmetryGroupTable[group];
    const int copies =
        (g.mirror != None ? 2 : 1) * (g.glide != None ? 2 : 1) * std::max(1, g.rotationOrder);
    // Drawing units shown per pixel: wallpapers by the crowd in one lattice cell,
    // friezes by a fixed period, rosettes by a fixed radius.
    double pixelsPerDrawingUnit = RosettePixelsPerUnit;
    if (g.family == Wallpaper) {
        const double cellArea =
            std::abs(g.translation1.x * g.translation2.y - g.translation1.y * g.translation2.x);
        pixelsPerDrawingUnit = std::sqrt(PixelsPerCopy * copies / cellArea);
    } else if (g.family == Frieze) {
        pixelsPerDrawingUnit = FriezePeriod;
    }
    // A rosette's copies share one disc: smaller flags when there are many.
    const double flagPixels =
        g.family == Rosette ? std::clamp(RosetteCrowd / copies, SmallestRosetteFlag, BiggestFlag)
                            : BiggestFlag;
    const double size = flagPixels / pixelsPerDrawingUnit;
    // The flag's foot ranges, a pixel at a time, over one lattice cell (wallpapers) or
    // the square two units wide round the centre (friezes, rosettes).
    const int steps = static_cast<int>(std::lround(pixelsPerDrawingUnit));
    const int first = g.family == Wallpaper ? 0 : -steps;
    Motif best = {group,
                  Dpi,
                  static_cast<int32_t>(std::lround(pixelsPerDrawingUnit / PixelsPerUnit)),
                  CurveKind::Polyline,
                  FirstWidthIndex,
                  {}};
    struct Candidate {
        PointPair foot;
        double distance;  // of the flag's middle, or a frieze's ink, from the centre, pixels
        int ink;
    };
    QList<Candidate> candidates;
    int mostInk = 0;
    for (int j = first; j < steps; ++j) {
        for (int i = first; i < steps; ++i) {
            const PointPair foot = {i / pixelsPerDrawingUnit, j / pixelsPerDrawingUnit};
            const double distance =
                std::hypot(foot.x + 0.35 * size, foot.y + 0.5 * size) * pixelsPerDrawingUnit;
            if (g.family == Rosette && distance + flagPixels * 0.6 > RosetteRim) continue;
            Motif trial = best;
            trial.widthIndex = LastWidthIndex;
            trial.points = Placed(Flag, foot, size);
            QImage cell = Blank(GroupCell, GroupCell);
            RenderMotif(cell, trial, &WallpaperBlue, true, false);
            const Ink ink = InkOf(cell);
            mostInk = std::max(mostInk, ink.pixels);
            candidates.append({foot, g.family == Frieze ? ink.offCentre : distance, ink.pixels});
        }
    }
    // Nearly the most ink, as near the centre as possible: a few pixels either way are
    // only the rasteriser's rounding, a larger share of a frieze's few flags.
    const int nearlyAll = g.family == Frieze ? 96 : 98;  // per cent of the most ink
    const auto nearlyAllInk = [&](const Candidate& c) {
        return c.ink * 100 >= mostInk * nearlyAll;
    };
    double nearest = 1e9;
    for (const Candidate& c : candidates)
        if (nearlyAllInk(c)) nearest = std::min(nearest, c.distance);
    // Of those within a pixel of the nearest, the crispest at 1x: the one whose lines, one
    // pixel wide, cover the most pixels whole rather than halves of two.
    constexpr double CentreSlack = 1.0;  // pixels
    int crispest = -1;
    for (const Candidate& c : candidates) {
        if (!nearlyAllInk(c) || c.distance > nearest + CentreSlack) continue;
        Motif trial = best;
        trial.points = Placed(Flag, c.foot, size);
        QImage cell = Blank(GroupCell, GroupCell);
        RenderMotif(cell, trial, &WallpaperBlue, true, false);
        const int solid = SolidOf(cell, WallpaperBlue);
        if (solid > crispest) {
            crispest = solid;
            best.points = trial.points;
        }
    }
    return best;
}

// The strips at `scale` times their pixels (1, 2 or 3), for screens of that many device
// pixels per pixel: the same pictures drawn at that size, never one magnified.
QImage ToolsStrip(int scale) {
    QImage strip = Blank(17 * Cell * scale, Cell * scale);
    QPainter painter(&strip);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The six colours as the drawing shows them.
    for (int c = 0; c < 6; ++c) {
        const Colour hue = HueWheel[static_cast<std::size_t>(10 * c)];
        painter.setPen(QPen(Qt::black, 1.0));
        painter.setBrush(ToQColor(hue));
        painter.drawEllipse(QRectF(c * Cell + 5.5, 5.5, 17, 17));
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Position 7: polyline.
    const double zx = 7 * Cell;
    const QPointF zigzag[] = {
        {zx + 4, 19}, {zx + 9, 8}, {zx + 14, 20}, {zx + 19, 8}, {zx + 24, 19}};
    painter.drawPolyline(zigzag, 5);
    // Position 8: smooth curve.
    const double wx = 8 * Cell;
    QPainterPath wave(QPointF(wx + 4, 14));
    wave.cubicTo(wx + 8, 4, wx + 10, 4, wx + 14, 14);
    wave.cubicTo(wx + 18, 24, wx + 20, 24, wx + 24, 14);
    painter.drawPath(wave);
    // Position 15: click points, straight pieces between placed points.
    const double cx = 15 * Cell;
    const QPointF clicks[] = {{cx + 5, 21}, {cx + 11, 7}, {cx + 23, 16}};
    painter.setPen(QPen(Qt::black, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(clicks, 3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const QPointF& click : clicks)
        painter.drawEllipse(click, 2.5, 2.5);
    painter.setBrush(Qt::NoBrush);
    // Position 16: freehand, a line that loops as a hand draws it.
    const double fx = 16 * Cell;
    QPainterPath hand(QPointF(fx + 3, 21));
    hand.cubicTo(fx + 10, 21, fx + 17, 15, fx + 16, 8);
    hand.cubicTo(fx + 15, 2, fx + 7, 4, fx + 9, 11);
    hand.cubicTo(fx + 11, 18, fx + 20, 22, fx + 25, 11);
    painter.setPen(QPen(Qt::black, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(hand);
    // Positions 10..13: widths, thinnest first.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int w = 0; w < 4; ++w) {
        const int thickness = w == 0 ? 1 : 2 * w;  // 1, 2, 4, 6 pixels
        painter.fillRect((10 + w) * Cell + 4, 14 - thickness / 2, 20, thickness, Qt::black);
    }
    return strip;
}

// Position 0: the more-choices button, a downward arrow with three dots on it: more of
// the same below. No word: its tooltip, from the language file, says what it does. It is
// drawn for a picture of Cell pixels and fills the group pictures' larger one.
void DrawMoreButton(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(static_cast<double>(GroupCell) / Cell, static_cast<double>(GroupCell) / Cell);
    const QPolygonF arrow({{6, 1}, {22, 1}, {22, 13}, {27, 13}, {14, 27}, {1, 13}, {6, 13}});
    painter.setPen(QPen(QColor(64, 64, 64), 1.0));
    painter.setBrush(QColor(255, 255, 255));
    painter.drawPolygon(arrow);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const double x : {9.5, 14.0, 18.5})
        painter.drawEllipse(QPointF(x, 9.0), 1.6, 1.6);
}

// `motifs` holds each group's motif (GroupMotif), found once for every scale.
QImage GroupsStrip(const QList<Motif>& motifs, int scale) {
    QImage strip = Blank(38 * GroupCell * scale, GroupCell * scale);
    {
        QPainter painter(&strip);
        painter.scale(scale, scale);
        DrawMoreButton(painter);
    }
    for (int32_t group = FirstWallpaperGroup; group <= LastGroup; ++group) {
        const SymmetryGroup& g = SymmetryGroupTable[group];
        const QColor* colour = g.family == Wallpaper ? &WallpaperBlue
                               : g.family == Frieze  ? &FriezeGreen
                                                     : &RosettePurple;
        QImage cell = Blank(GroupCell * scale, GroupCell * scale);
        Motif motif = motifs[group];
        motif.dotsPerInch *= scale;
        RenderMotif(cell, motif, colour, true, false);
        QPainter painter(&strip);
        painter.drawImage(group * GroupCell * scale, 0, cell);
    }
    return strip;
}

// Icon sizes for the desktop (hicolor) and the window, and the largest drawn as it is:
// bigger icons are the same picture magnified, its pens included, so the icon looks alike
// at every size instead of thinning to hairlines.
constexpr int IconSizes[] = {16, 20, 22, 24, 32, 48, 64, 128, 256};
constexpr int LargestPlainIcon = 32;
constexpr int SvgIconSize = 256;

// The icon: a six-armed pinwheel of smooth strokes, the engine colouring each turn with
// the next hue of the wheel, drawn on `icon` of `size` pixels.
void DrawIcon(QPaintDevice& icon, int size) {
    const int drawn = std::min(size, LargestPlainIcon);
    const double magnified = static_cast<double>(size) / drawn;
    int32_t pinwheel = 0;
    for (int32_t group = FirstRosetteGroup; group <= LastGroup; ++group) {
        const SymmetryGroup& g = SymmetryGroupTable[group];
        if (g.rotationOrder == 6 && g.mirror == None) pinwheel = group;
    }
    const Motif motif = {pinwheel,        LogicalUnitsPerInch * magnified,
                         drawn / 2 - 1,   CurveKind::SmoothCurve,
                         FirstWidthIndex, {{0.1, 0.0}, {0.45, 0.22}, {0.78, 0.12}, {0.95, -0.18}}};
    RenderMotif(icon, motif, nullptr, false, true);
}

QImage Icon(int size) {
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    DrawIcon(icon, size);
    return icon;
}

bool SaveSvgIcon(const QString& path) {
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(SvgIconSize, SvgIconSize));
    svg.setViewBox(QRect(0, 0, SvgIconSize, SvgIconSize));
    svg.setTitle(QStringLiteral("Vesk"));
    DrawIcon(svg, SvgIconSize);
    if (!QFileInfo(path).exists()) {
        std::fprintf(stderr, "make_toolbar_pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The pencil cursor: black outline, white body, transparent elsewhere; the point at
// (13, 18), the pencil rising from it up and to the right.
QImage PencilCursor() {
    QImage cursor(32, 32, QImage::Format_ARGB32);
    cursor.fill(Qt::transparent);
    QPainter painter(&cursor);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.translate(13, 18);
    painter.rotate(-45.0);  // x now runs from the point up and to the right
    const QPen outline(Qt::black, 1.0);
    painter.setPen(outline);
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygonF({{0, 0}, {6, -3}, {18, -3}, {18, 3}, {6, 3}}));  // body
    painter.drawLine(QPointF(6, -3), QPointF(6, 3));                               // wood
    painter.drawRect(QRectF(18, -3, 3, 6));                                        // band
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygonF({{0, 0}, {2, -1}, {2, 1}}));  // the lead
    painter.end();
    // Two colours and transparency, nothing in between.
    for (int y = 0; y < cursor.height(); ++y) {
        for (int x = 0; x < cursor.width(); ++x) {
            const QRgb p = cursor.pixel(x, y);
            if (qAlpha(p) < 128) {
                cursor.setPixel(x, y, qRgba(0, 0, 0, 0));
            } else {
                cursor.setPixel(x, y, qGray(p) < 128 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
            }
        }
    }
    return cursor;
}

// 8-bit mono PCM at 22050 Hz, the header written field by field (little-endian).
QByteArray Wave(const QList<double>& samples) {
    QByteArray data;
    for (double s : samples) {
        const double clamped = std::clamp(s, -1.0, 1.0);
        data.append(static_cast<char>(static_cast<uint8_t>(std::lround(128.0 + 127.0 * clamped))));
    }
    QByteArray file;
    const auto word = [&file](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    const uint32_t dataSize = static_cast<uint32_t>(data.size());
    const uint32_t padded = dataSize + (dataSize & 1u);
    file.append("RIFF");
    word(36 + padded, 4);
    file.append("WAVEfmt ");
    word(16, 4);     // format chunk size
    word(1, 2);      // PCM
    word(1, 2);      // mono
    word(22050, 4);  // samples per second
    word(22050, 4);  // bytes per second
    word(1, 2);      // bytes per sample frame
    word(8, 2);      // bits per sample
    file.append("data");
    word(dataSize, 4);
    file.append(data);
    if (dataSize & 1u) file.append('\x80');
    return file;
}

// A click: a few damped partials with a soft attack, faded to silence at the end so
// nothing pops. `seed` shapes the small noise burst at the start.
QList<double> Click(int count, const QList<double>& partials, double decay, double level,
                    uint32_t seed) {
    QList<double> samples;
    uint32_t noise = seed;
    for (int i = 0; i < count; ++i) {
        const double t = i / 22050.0;
        double s = 0.0;
        for (qsizetype k = 0; k < partials.size(); ++k)
            s += std::sin(2.0 * std::numbers::pi * partials[k] * t) / static_cast<double>(k + 1);
        noise = noise * 1664525u + 1013904223u;
        const double burst =
            (static_cast<double>(noise >> 8) / 8388608.0 - 1.0) * std::exp(-t * 2000.0);
        const double attack = std::min(1.0, i / 8.0);
        const double release = std::min(1.0, (count - 1 - i) / 24.0);
        samples.append(level * attack * release * (std::exp(-t * decay) * s * 0.6 + 0.4 * burst));
    }
    return samples;
}

bool Save(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "make_toolbar_pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool Save(const QString& path, const QImage& image) {
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "make_toolbar_pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_toolbar_pictures FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists()) {
        std::fprintf(stderr, "make_toolbar_pictures: no folder %s\n", argv[1]);
        return 2;
    }
    bool ok = true;
    QList<Motif> motifs(LastGroup + 1);
    for (int32_t group = FirstWallpaperGroup; group <= LastGroup; ++group)
        motifs[group] = GroupMotif(group);
    for (const int scale : {1, 2, 3}) {
        // As Qt names a picture for screens of more device pixels: name@2x.png.
        const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
        ok &= Save(folder.filePath(QStringLiteral("toolbar-tools%1.png").arg(suffix)),
                   ToolsStrip(scale));
        ok &= Save(folder.filePath(QStringLiteral("toolbar-groups%1.png").arg(suffix)),
                   GroupsStrip(motifs, scale));
    }
    QDir(folder).mkpath(QStringLiteral("icons"));
    for (const int size : IconSizes)
        ok &= Save(folder.filePath(QStringLiteral("icons/vesk-%1.png").arg(size)), Icon(size));
    ok &= SaveSvgIcon(folder.filePath(QStringLiteral("icons/vesk.svg")));
    ok &= Save(folder.filePath("pencil-cursor.png"), PencilCursor());
    ok &= Save(folder.filePath("click1.wav"), Wave(Click(328, {2600.0, 4100.0}, 420.0, 0.7, 7)));
    ok &= Save(folder.filePath("click2.wav"),
               Wave(Click(1526, {880.0, 1320.0, 2200.0}, 70.0, 0.6, 11)));
    return ok ? 0 : 1;
}
