#include "core/symmetry/orbit.h"

#include "core/internal_check.h"
#include "core/symmetry/curve_assembly.h"
#include "core/symmetry/symmetry_group.h"

// Written out rather than computed so that quarter and half turns are exact.
const double RotationCos[7] = {0.0, 1.0, -1.0, -0.5, 0.0, 0.30901699437494745, 0.5};
const double RotationSin[7] = {
    0.0, 0.0, 0.0, 0.8660254037844386, 1.0, 0.9510565162951535, 0.8660254037844386};

namespace {
// One entry of the hue wheel: sector k of six, step s of ten. The falling channel is
// computed on its own, so it is not 255 minus the rising one.
constexpr Colour HueEntry(int entry) {
    const int sector = entry / 10;
    const int step = entry % 10;
    const auto up = static_cast<uint8_t>(255 * step / 10);
    const auto down = static_cast<uint8_t>(255 * (10 - step) / 10);
    switch (sector) {
        case 0:
            return MakeColour(255, up, 0);
        case 1:
            return MakeColour(down, 255, 0);
        case 2:
            return MakeColour(0, 255, up);
        case 3:
            return MakeColour(0, down, 255);
        case 4:
            return MakeColour(up, 0, 255);
        default:
            return MakeColour(255, 0, down);
    }
}

const SymmetryGroup& GroupOf(const Document& document) {
    return SymmetryGroupTable[document.groupIndex];
}

// The complement rule of a reflection stage: with colour by symmetry on, a copy made by
// one reflection takes the opposite hue.
int32_t ReflectedColour(const Document& document, int32_t colour) {
    if (document.colourBySymmetry == 1 && colour != -1) return (colour + 3) % 6;
    return colour;
}

// Reflects (x, y) in `line`; a glide also moves the result half a unit along the line.
void Reflect(PointPair& p, int32_t line, bool glide) {
    const double slide = glide ? 0.5 : 0.0;
    switch (line) {
        case LineX0:
            p.x = -p.x;
            p.y += slide;
            break;
        case LineXQuarter:
            p.x = 0.5 - p.x;
            p.y += slide;
            break;
        case LineY0:
            p.y = -p.y;
            p.x += slide;
            break;
        case LineYQuarter:
            p.y = 0.5 - p.y;
            p.x += slide;
            break;
        default:
            break;
    }
}

Colour ColourOfHue(int32_t hue) {
    return hue == -1 ? GuideGrey : HueWheel[hue];
}
}  // namespace

constexpr std::array<Colour, HueWheelSize> MakeHueWheel() {
    std::array<Colour, HueWheelSize> wheel{};
    for (int entry = 0; entry < HueWheelSize; ++entry)
        wheel[entry] = HueEntry(entry);
    return wheel;
}

const std::array<Colour, HueWheelSize> HueWheel = MakeHueWheel();

void generateOrbit(DrawingSurface& surface, const Document& document, RenderPass& pass,
                   int32_t colour) {
    mirrorStage(surface, document, pass, colour);
}

void mirrorStage(DrawingSurface& surface, const Document& document, RenderPass& pass,
                 int32_t colour) {
    const StrokePoint* p = pass.stroke->points;
    int32_t i = 0;
    for (; p != nullptr && i < pass.pointCount; p = p->next, ++i)
        pass.stages[i].stage1 = {p->x, p->y};
    // The arrays were sized for exactly this stroke.
    InternalCheck(p == nullptr && i == pass.pointCount);
    glideStage(surface, document, pass, colour);
    const int32_t mirror = GroupOf(document).mirror;
    if (mirror == None) return;
    colour = ReflectedColour(document, colour);
    for (i = 0; i < pass.pointCount; ++i)
        Reflect(pass.stages[i].stage1, mirror, false);
    glideStage(surface, document, pass, colour);
}

void glideStage(DrawingSurface& surface, const Document& document, RenderPass& pass,
                int32_t colour) {
    for (int32_t i = 0; i < pass.pointCount; ++i)
        pass.stages[i].stage2 = pass.stages[i].stage1;
    rotationStage(surface, document, pass, colour);
    const int32_t glide = GroupOf(document).glide;
    if (glide == None) return;
    colour = ReflectedColour(document, colour);
    for (int32_t i = 0; i < pass.pointCount; ++i)
        Reflect(pass.stages[i].stage2, glide, true);
    rotationStage(surface, document, pass, colour);
}

void rotationStage(DrawingSurface& surface, const Document& document, RenderPass& pass,
                   int32_t colour) {
    const SymmetryGroup& group = GroupOf(document);
    int32_t hue = colour == -1 ? -1 : 10 * colour;
    for (int32_t i = 0; i < pass.pointCount; ++i)
        pass.stages[i].stage3 = pass.stages[i].stage2;
    renderCopy(surface, document, pass, ColourOfHue(hue));

    const int32_t n = group.rotationOrder;
    const bool stepHue =
        document.colourBySymmetry == 1 && group.mirror == None && group.glide == None;
    for (int32_t k = 1; k < n; ++k) {
        if (stepHue && hue != -1) hue = (hue + HueWheelSize / n) % HueWheelSize;
        const double a = RotationCos[n];
        const double b = RotationSin[n];
        // Each copy turns the previous one, so copy k is k successive turns.
        for (int32_t i = 0; i < pass.pointCount; ++i) {
            const PointPair s = pass.stages[i].stage3;
            pass.stages[i].stage3 = {a * s.x - b * s.y, b * s.x + a * s.y};
        }
        renderCopy(surface, document, pass, ColourOfHue(hue));
    }
}
