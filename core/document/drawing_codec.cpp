#include "core/document/drawing_codec.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/in_range.h"
#include "core/internal_check.h"

const uint8_t DrawingMagic[DrawingMagicSize] = {'V', 'e', 's', 'k', ' ', '5', '.', '0'};

namespace {

// ---------------------------------------------------------------------------------------
// Writing
// ---------------------------------------------------------------------------------------

// Fills a buffer sized beforehand; byte order is spelled out so that the file does not
// depend on the host.
struct ByteWriter {
    std::vector<uint8_t>& bytes;
    std::size_t position;

    void Raw(uint64_t value, int byteCount) {
        for (int i = 0; i < byteCount; ++i) {
            bytes[position++] = static_cast<uint8_t>((value >> (8 * i)) & 0xFFu);
        }
    }
    void U16(uint16_t value) { Raw(value, 2); }
    void U32(uint32_t value) { Raw(value, 4); }
    void I32(int32_t value) { Raw(static_cast<uint32_t>(value), 4); }
    void F64(double value) { Raw(std::bit_cast<uint64_t>(value), 8); }
};

// ---------------------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------------------

struct ByteReader {
    const uint8_t* data;
    std::size_t size;
    std::size_t position;

    bool Has(std::size_t count) const { return size - position >= count; }

    uint16_t U16() {
        const auto value = static_cast<uint16_t>(data[position] | (data[position + 1] << 8));
        position += 2;
        return value;
    }

    uint32_t U32() {
        uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | data[position + i];
        position += 4;
        return value;
    }

    int32_t I32() { return static_cast<int32_t>(U32()); }

    double F64() {
        uint64_t raw = 0;
        for (int i = 7; i >= 0; --i)
            raw = (raw << 8) | data[position + i];
        position += 8;
        return std::bit_cast<double>(raw);
    }
};

StrokeStyle ReadStyle(ByteReader& reader) {
    StrokeStyle style{};
    style.colourIndex = reader.I32();
    // Any number fits the enumeration; IsUsableStyle tells the two kinds from the rest.
    style.curveKind = static_cast<CurveKind>(reader.I32());
    style.widthIndex = reader.I32();
    return style;
}

void WriteStyle(ByteWriter& writer, const StrokeStyle& style) {
    writer.I32(style.colourIndex);
    writer.I32(static_cast<int32_t>(style.curveKind));
    writer.I32(style.widthIndex);
}

bool IsUsableSettings(const DrawingSettings& d) {
    // showGuide 2 has always loaded (and simply shows no guide), so it stays readable.
    return InRange(d.familyShown, 0, ButtonFamilyCount - 1) &&
           InRange(d.groupIndex, FirstWallpaperGroup, LastGroup) && IsUsableStyle(d.style) &&
           InRange(d.colourBySymmetry, 0, 1) && InRange(d.showGuide, 0, 2);
}

// Reads the strokes after the header into a new list; false on any flaw. Points are made
// only once their 18 bytes are known to be there, so a hostile file cannot make the list
// outgrow the bytes it really has.
bool DecodeStrokes(ByteReader& reader, const Document& current, const int32_t basis[4],
                   Stroke*& head) {
    Stroke** tail = &head;
    for (;;) {
        if (!reader.Has(StrokeRecordSize + PointRecordSize)) return false;
        const StrokeStyle style = ReadStyle(reader);
        if (!IsUsableStyle(style)) return false;
        Stroke* stroke = NewStroke(current, nullptr);
        *tail = stroke;
        tail = &stroke->next;
        stroke->style = style;

        StrokePoint* point = stroke->points;
        for (;;) {
            point->x = reader.F64();
            point->y = reader.F64();
            const uint16_t marker = reader.U16();
            if (!IsUsablePoint(point->x, point->y, basis)) return false;
            if (marker == MarkerEnd) return true;
            if (marker == MarkerNextStroke) break;
            // Any other marker is damage, not an early end: refusing keeps the rest of
            // the drawing from being dropped unseen and then saved over.
            if (marker != MarkerNextPoint) return false;
            if (!reader.Has(PointRecordSize)) return false;
            point = NewStrokePoint(current, nullptr);
            AppendPoint(*stroke, point);
        }
    }
}

}  // namespace

// The basis must tile with sane periods and stay within 32-bit logical units, and the
// stored inverse must really undo it, or pen input would place points off the cursor.
bool IsUsableBasis(const int32_t basis[4], const double inverse[4]) {
    const int32_t b00 = basis[0];
    const int32_t b01 = basis[1];
    const int32_t b10 = basis[2];
    const int32_t b11 = basis[3];
    if (b01 != 0) return false;
    if (!InRange(b00, MinimumTilePeriod, MaximumBasisEntry)) return false;
    if (!InRange(b11, 2 * MinimumTilePeriod, MaximumBasisEntry)) return false;
    if (!InRange(b10, -MaximumBasisEntry, MaximumBasisEntry)) return false;

    double exact[4];
    InverseOfBasis(basis, exact);
    double largest = 0.0;
    for (double entry : exact)
        largest = std::fmax(largest, std::fabs(entry));
    for (int i = 0; i < 4; ++i) {
        // Written so that a NaN fails too.
        if (!(std::fabs(inverse[i] - exact[i]) <= InverseBasisTolerance * largest)) return false;
    }
    return true;
}

// A point whose mapped copies (mirrored, glided or turned about the centre) could leave
// the reach of 32-bit tiling is refused; so are NaN and infinities.
bool IsUsablePoint(double x, double y, const int32_t basis[4]) {
    const double scale = std::fabs(static_cast<double>(basis[0])) +
                         std::fabs(static_cast<double>(basis[2])) +
                         std::fabs(static_cast<double>(basis[3]));
    // Mirror lines and glides move a point by at most a drawing unit or so.
    const double reach = (std::fabs(x) + std::fabs(y) + 2.0) * scale;
    return reach <= MaximumLogicalReach;
}

std::vector<uint8_t> EncodeDrawing(const Document& document) {
    InternalCheck(document.strokes != nullptr);
    std::size_t size = DrawingHeaderSize;
    for (const Stroke* s = document.strokes; s != nullptr; s = s->next) {
        InternalCheck(s->points != nullptr);
        size += StrokeRecordSize + PointRecordSize * static_cast<std::size_t>(CountPoints(*s));
    }
    DrawingEncoder encoder{};
    BeginEncoding(encoder, document, size);
    const bool complete = ContinueEncoding(encoder, SIZE_MAX);
    InternalCheck(complete && encoder.bytes.size() == size);
    return std::move(encoder.bytes);
}

void BeginEncoding(DrawingEncoder& encoder, const Document& document, std::size_t expectedSize) {
    InternalCheck(document.strokes != nullptr);
    encoder.bytes.clear();
    encoder.bytes.reserve(std::max(expectedSize, DrawingHeaderSize));
    encoder.bytes.resize(DrawingHeaderSize);
    ByteWriter writer{encoder.bytes, 0};
    for (uint8_t magic : DrawingMagic)
        writer.Raw(magic, 1);
    writer.I32(document.familyShown);
    writer.I32(document.groupIndex);
    WriteStyle(writer, document.style);
    writer.I32(document.colourBySymmetry);
    writer.I32(document.showGuide);
    writer.U32(document.backgroundColour);
    for (int32_t entry : document.basis)
        writer.I32(entry);
    for (double entry : document.inverseBasis)
        writer.F64(entry);
    encoder.stroke = document.strokes;
    encoder.point = nullptr;
}

bool ContinueEncoding(DrawingEncoder& encoder, std::size_t pointBudget) {
    std::vector<uint8_t>& bytes = encoder.bytes;
    for (std::size_t written = 0; encoder.stroke != nullptr && written < pointBudget;) {
        const Stroke* s = encoder.stroke;
        if (encoder.point == nullptr) {
            InternalCheck(s->points != nullptr);
            ByteWriter writer{bytes, bytes.size()};
            bytes.resize(bytes.size() + StrokeRecordSize);
            WriteStyle(writer, s->style);
            encoder.point = s->points;
        }
        const StrokePoint* p = encoder.point;
        ByteWriter writer{bytes, bytes.size()};
        bytes.resize(bytes.size() + PointRecordSize);
        writer.F64(p->x);
        writer.F64(p->y);
        const PointMarker marker = p->next != nullptr   ? MarkerNextPoint
                                   : s->next != nullptr ? MarkerNextStroke
                                                        : MarkerEnd;
        writer.U16(marker);
        ++written;
        encoder.point = p->next;
        if (encoder.point == nullptr) encoder.stroke = s->next;
    }
    return encoder.stroke == nullptr;
}

DecodeResult DecodeDrawing(const uint8_t* data, std::size_t size, const Document& current,
                           DecodedDrawing& out) {
    out = DecodedDrawing{};
    if (data == nullptr || size < DrawingHeaderSize) return DecodeResult::NotDrawing;
    if (std::memcmp(data, DrawingMagic, DrawingMagicSize) != 0) return DecodeResult::NotDrawing;

    ByteReader reader{data, size, DrawingMagicSize};
    DrawingSettings settings{};
    settings.familyShown = reader.I32();
    settings.groupIndex = reader.I32();
    settings.style = ReadStyle(reader);
    settings.colourBySymmetry = reader.I32();
    settings.showGuide = reader.I32();
    settings.backgroundColour = reader.U32();
    for (int32_t& entry : settings.basis)
        entry = reader.I32();
    for (double& entry : settings.inverseBasis)
        entry = reader.F64();
    if (!IsUsableSettings(settings) || !IsUsableBasis(settings.basis, settings.inverseBasis)) {
        return DecodeResult::NotDrawing;
    }

    Stroke* strokes = nullptr;
    if (!DecodeStrokes(reader, current, settings.basis, strokes)) {
        FreeStrokes(strokes);
        return DecodeResult::NotDrawing;
    }
    out = {settings, strokes};
    return DecodeResult::Decoded;
}

void ApplyDecodedDrawing(Document& document, DecodedDrawing&& decoded) {
    InternalCheck(decoded.strokes != nullptr);
    FreeStrokes(document.strokes);
    DropEditSteps(document);  // Undo and Redo never reach behind a loaded drawing
    static_cast<DrawingSettings&>(document) = decoded.settings;
    AdoptStrokes(document, decoded.strokes);
    decoded.strokes = nullptr;
}

void DiscardDecodedDrawing(DecodedDrawing& decoded) {
    FreeStrokes(decoded.strokes);
}
