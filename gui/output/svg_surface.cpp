#include "gui/output/svg_surface.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>

namespace {

constexpr double HundredthsPerMillimetre = 100.0;
// The longest whole number of 32 bits as text, and a point as "x,y ".
constexpr qsizetype LongestNumber = 11;
constexpr qsizetype LongestPoint = 2 * LongestNumber + 2;
// The longest a double takes as its shortest exact text.
constexpr qsizetype LongestDouble = 24;
// Room for an element's fixed text around its points.
constexpr qsizetype ElementSlack = 32;

// A colour as #rrggbb.
struct HexColour {
    Colour colour;
};

// Appends text straight into a byte array, growing it geometrically, with numbers
// formatted by std::to_chars: locale-free, shortest and exact.
class SvgText {
  public:
    explicit SvgText(QByteArray& bytes, qsizetype room) : out(bytes) {
        const qsizetype needed = out.size() + room;
        if (needed > out.capacity()) out.reserve(std::max(needed, 2 * out.capacity()));
        const qsizetype start = out.size();
        out.resize(needed);
        cursor = out.data() + start;
        end = out.data() + needed;
    }
    // Gives back the room not used.
    ~SvgText() {
        Q_ASSERT(cursor <= end);
        out.resize(cursor - out.data());
    }
    SvgText(const SvgText&) = delete;
    SvgText& operator=(const SvgText&) = delete;

    SvgText& operator<<(std::string_view text) {
        cursor = std::copy(text.begin(), text.end(), cursor);
        return *this;
    }
    SvgText& operator<<(char c) {
        *cursor++ = c;
        return *this;
    }
    SvgText& operator<<(int64_t value) {
        cursor = std::to_chars(cursor, end, value).ptr;
        return *this;
    }
    SvgText& operator<<(int32_t value) { return *this << static_cast<int64_t>(value); }
    SvgText& operator<<(double value) {
        cursor = std::to_chars(cursor, end, value).ptr;
        return *this;
    }
    SvgText& Point(const LogicalPoint& p) { return *this << p.x << ',' << p.y; }
    SvgText& operator<<(HexColour hex) {
        constexpr char Digits[] = "0123456789abcdef";
        *this << '#';
        for (const uint8_t channel : {RedOf(hex.colour), GreenOf(hex.colour), BlueOf(hex.colour)})
            *this << Digits[channel >> 4] << Digits[channel & 0xF];
        return *this;
    }

  private:
    QByteArray& out;
    char* cursor = nullptr;
    char* end = nullptr;
};

}  // namespace

SvgSurface::SvgSurface(QByteArray& bytes, double dotsPerInchX, double dotsPerInchY)
    : out(bytes), dpiX(dotsPerInchX), dpiY(dotsPerInchY), mapping{{0, 0}, dpiX, dpiY} {}

SvgSurface::~SvgSurface() {
    CloseMapping();
}

void SvgSurface::OpenMapping() {
    if (mappingOpen) return;
    // Logical units are 0.1 mm with y upward, from the mapping's origin; the style every
    // stroke shares is written here once.
    SvgText(out, 6 * LongestDouble + 2 * ElementSlack + 96)
        << "<g transform=\"matrix(" << mapping.dotsPerInchX / LogicalUnitsPerInch << ",0,0,"
        << -mapping.dotsPerInchY / LogicalUnitsPerInch << ',' << mapping.origin.x << ','
        << mapping.origin.y << ")\" fill=\"none\" stroke-linecap=\"round\" "
        << "stroke-linejoin=\"round\">\n";
    mappingOpen = true;
}

void SvgSurface::OpenPen() {
    if (penOpen) return;
    OpenMapping();
    SvgText(out, LongestNumber + ElementSlack + 16)
        << "<g stroke=\"" << HexColour{penColour} << "\" stroke-width=\"" << penWidth << "\">\n";
    penOpen = true;
}

void SvgSurface::ClosePen() {
    if (!penOpen) return;
    SvgText(out, ElementSlack) << "</g>\n";
    penOpen = false;
}

void SvgSurface::CloseMapping() {
    ClosePen();
    if (!mappingOpen) return;
    SvgText(out, ElementSlack) << "</g>\n";
    mappingOpen = false;
}

DeviceMapping SvgSurface::SetMapping(const DeviceMapping& newMapping) {
    const DeviceMapping previous = mapping;
    CloseMapping();
    mapping = newMapping;
    return previous;
}

void SvgSurface::SelectSolidPen(Colour colour, int32_t width) {
    // The same pen again keeps its group; copies of one stroke share it.
    if (penSelected && colour == penColour && width == penWidth) return;
    ClosePen();
    penSelected = true;
    penColour = colour;
    penWidth = width;
}

void SvgSurface::SelectNullPen() {
    ClosePen();
    penSelected = false;
}

void SvgSurface::Polyline(const LogicalPoint* points, int32_t count) {
    // Without a pen nothing would show.
    if (count < 2 || !penSelected) return;
    OpenPen();
    SvgText text(out, count * LongestPoint + ElementSlack);
    text << "<polyline points=\"";
    for (int32_t i = 0; i < count; ++i)
        text.Point(points[i]) << ' ';
    text << "\"/>\n";
}

void SvgSurface::PolyBezier(const LogicalPoint* points, int32_t count) {
    // A start point and three points per cubic piece; a trailing partial piece is not
    // drawn, as on every other surface.
    const int32_t pieces = count >= 4 ? (count - 1) / 3 : 0;
    if (pieces == 0 || !penSelected) return;
    OpenPen();
    const int32_t used = 1 + 3 * pieces;
    SvgText text(out, used * LongestPoint + ElementSlack);
    // One C, then the pieces' points: the command repeats itself.
    text << "<path d=\"M";
    text.Point(points[0]) << " C";
    for (int32_t i = 1; i < used; ++i)
        text.Point(points[i]) << ' ';
    text << "\"/>\n";
}

void SvgSurface::FillRect(const LogicalRect& rect, Colour colour) {
    ClosePen();
    OpenMapping();
    const int64_t left = std::min(rect.left, rect.right);
    const int64_t top = std::min(rect.top, rect.bottom);
    const int64_t width = std::abs(static_cast<int64_t>(rect.right) - rect.left);
    const int64_t height = std::abs(static_cast<int64_t>(rect.top) - rect.bottom);
    SvgText(out, 4 * LongestNumber + 2 * ElementSlack)
        << "<rect x=\"" << left << "\" y=\"" << top << "\" width=\"" << width << "\" height=\""
        << height << "\" fill=\"" << HexColour{colour} << "\"/>\n";
}

QByteArray PaintSvg(const SvgPage& page, double dotsPerInchX, double dotsPerInchY,
                    const std::function<void(DrawingSurface&)>& paint) {
    QByteArray bytes;
    {
        const std::string_view title(page.title);
        SvgText(bytes, 4 * LongestDouble + static_cast<qsizetype>(title.size()) + 320)
            << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
            << "<svg width=\""
            << static_cast<double>(page.widthHundredths) / HundredthsPerMillimetre
            << "mm\" height=\""
            << static_cast<double>(page.heightHundredths) / HundredthsPerMillimetre
            << "mm\" viewBox=\"0 0 " << static_cast<int32_t>(page.viewBox.width()) << ' '
            << static_cast<int32_t>(page.viewBox.height())
            << "\" xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\">\n"
            << "<title>" << title << "</title>\n";
    }
    {
        SvgSurface surface(bytes, dotsPerInchX, dotsPerInchY);
        paint(surface);
    }
    SvgText(bytes, ElementSlack) << "</svg>\n";
    bytes.squeeze();  // the clipboard may keep it long: no room held beyond it
    return bytes;
}
