/*
 * Pins down the saved form of a drawing: exact bytes for known drawings, the same bytes again
 * after a reload, and refusal of damaged input. The tests build a document, encode it, overwrite
 * chosen bytes at fixed offsets and hand the result to a helper that reloads it or reports whether
 * it is refused. Loading takes two steps: DecodeDrawing fills a DecodedDrawing, and whoever
 * receives it must then pass it to ApplyDecodedDrawing or DiscardDecodedDrawing. MemoryBalance, a
 * count shared by the whole process, shows whether either path leaves blocks behind, so where it
 * is sampled matters.
 */
#include "core/document/drawing_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "core/memory_balance.h"
#include "core/symmetry/symmetry_group.h"
#include "support/drawing_builder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Turns pairs of hex digits into bytes in the order written, so multi-byte numbers must be spelled
// low byte first: "F4010000" gives F4 01 00 00, which the decoder reads as 500.
Bytes FromHex(const std::string& text) {
    Bytes bytes;
    std::string digits;
    for (char c : text) {
        // Blanks and line breaks only group the digits for the reader. Other characters are kept,
        // and std::stoul throws on a pair that does not start like a number.
        if (c != ' ' && c != '\n') digits += c;
    }
    // Testing i + 1 rather than size() - 1 keeps the unsigned arithmetic from wrapping on empty
    // text. An odd last digit is dropped.
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
        bytes.push_back(static_cast<uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// The header every new document writes.
const std::string FreshHeaderHex =
    "5665736B20352E30"                     // "Vesk 5.0"
    "00000000 09000000 00000000"           // familyShown, groupIndex, colourIndex
    "08000000 0A000000 00000000"           // curveKind, widthIndex, colourBySymmetry
    "00000000 FFFFFF00"                    // showGuide, backgroundColour
    "F4010000 00000000 00000000 F4010000"  // basis 500, 0, 0, 500
    "FCA9F1D24D62603F 0000000000000000"    // inverseBasis 0.002, 0,
    "0000000000000000 FCA9F1D24D62603F";   //              0, 0.002

// A saved drawing of two strokes: three points, then the one-point stroke a right click
// leaves behind.
DocumentPtr TwoStrokeDocument() {
    DocumentPtr document = MakeDocument();
    // The last point ends the stroke, and the new stroke's tracking point starts at that same
    // place, so (-2, 0) appears twice in the encoded bytes.
    DrawStroke(*document, {{0.5, -1.25}, {1.0, 2.0}, {-2.0, 0.0}});
    return document;
}

// Decodes and checks that a refusal leaves nothing behind.
bool IsRefused(const Bytes& bytes) {
    // Each call gets its own document, so one damaged input cannot influence the result of the
    // next.
    DocumentPtr current = MakeDocument();
    const Bytes before = EncodeDrawing(*current);
    // Sampled after the document exists, so its own blocks are already in the count and a
    // difference can only come from decoding.
    const int32_t balance = MemoryBalance;
    DecodedDrawing decoded{};
    const DecodeResult result = DecodeDrawing(bytes.data(), bytes.size(), *current, decoded);
    if (result == DecodeResult::Decoded) {
        // An accepted drawing belongs to this function, which only wants the verdict. Without the
        // discard its strokes and points would stay allocated and upset the count.
        DiscardDecodedDrawing(decoded);
        EXPECT_EQ(MemoryBalance, balance);
        return false;
    }
    EXPECT_EQ(decoded.strokes, nullptr);
    EXPECT_EQ(MemoryBalance, balance) << "a refused file leaves no records behind";
    EXPECT_EQ(EncodeDrawing(*current), before) << "the drawing on screen is untouched";
    return true;
}

// Overwrites four bytes in place without a bounds check, so the offset must leave room for the
// whole value.
void PutI32(Bytes& bytes, std::size_t offset, int32_t value) {
    std::memcpy(bytes.data() + offset, &value, 4);  // the test host is little-endian
}

// Copying bytes matters here, because coordinates need not be aligned: the second point's x lies
// at offset 118, which is not a multiple of 8.
void PutF64(Bytes& bytes, std::size_t offset, double value) {
    std::memcpy(bytes.data() + offset, &value, 8);
}

// Loads `bytes` into a fresh document and writes it out again.
Bytes RoundTrip(const Bytes& bytes) {
    DocumentPtr document = MakeDocument();
    DecodedDrawing decoded{};
    // EXPECT is needed because ASSERT returns without a value, which does not compile in a
    // function that returns bytes. A failed decode therefore marks the test as failed and goes on.
    EXPECT_EQ(DecodeDrawing(bytes.data(), bytes.size(), *document, decoded), DecodeResult::Decoded);
    // The strokes pass to the document here, which frees them at its own end, so no discard
    // follows.
    ApplyDecodedDrawing(*document, std::move(decoded));
    return EncodeDrawing(*document);
}

TEST(DrawingCodec, FreshDocumentGoldenBytes) {
    DocumentPtr document = MakeDocument();
    // The stroke record is colour 0, curve kind 8, width 10. The closing marker 0002 is low byte
    // first, hence 0x0200 or 512.
    const Bytes expected = FromHex(FreshHeaderHex +
                                   "00000000 08000000 0A000000"                // the one stroke
                                   "0000000000000000 0000000000000000 0002");  // origin, 512
    // 88 bytes of header, 12 of stroke record and 18 of point make 118. Checking the length first
    // tells a slip in the hex text from a fault in the encoder.
    ASSERT_EQ(expected.size(), 118u);
    EXPECT_EQ(EncodeDrawing(*document), expected);

    DocumentPtr loaded = MakeDocument();
    // Gives the load something to replace. If old strokes survived, the counts of one stroke and
    // one point below would fail.
    DrawStroke(*loaded, {{3.0, 4.0}, {5.0, 6.0}});
    DecodedDrawing decoded{};
    ASSERT_EQ(DecodeDrawing(expected.data(), expected.size(), *loaded, decoded),
              DecodeResult::Decoded);
    ApplyDecodedDrawing(*loaded, std::move(decoded));
    // Reading the moved-from object is deliberate: applying must clear the pointer, or a later
    // discard would free strokes the document now owns.
    EXPECT_EQ(decoded.strokes, nullptr);
    EXPECT_EQ(CountStrokes(*loaded), 1);
    EXPECT_EQ(CountPoints(*loaded->strokes), 1);
    EXPECT_TRUE(IsFreshDrawing(*loaded));
}

TEST(DrawingCodec, TwoStrokesGoldenBytesAndMarkers) {
    DocumentPtr document = TwoStrokeDocument();
    // The markers steer the reader: 513 says another point follows in this stroke, 516 ends the
    // stroke with another one behind it, and 512 ends the drawing.
    const Bytes expected = FromHex(FreshHeaderHex +
                                   "00000000 08000000 0A000000"
                                   "000000000000E03F 000000000000F4BF 0102"  // 0.5, -1.25, 513
                                   "000000000000F03F 0000000000000040 0102"  // 1, 2, 513
                                   "00000000000000C0 0000000000000000 0402"  // -2, 0, 516
                                   "00000000 08000000 0A000000"
                                   "00000000000000C0 0000000000000000 0002");  // tracking, 512
    // 88 for the header, 12 + 3 * 18 for the first stroke and 12 + 18 for the second make 184.
    ASSERT_EQ(expected.size(), 184u);
    EXPECT_EQ(EncodeDrawing(*document), expected);
    EXPECT_EQ(RoundTrip(expected), expected);
}

// A lattice the user shaped is stored as its basis and the inverse the reader checks it
// against, the very same bytes in both programs, and reopens as it was.
TEST(DrawingCodec, AShapedLatticeGoldenBytesReopenAsTheyAre) {
    DocumentPtr document = MakeDocument();
    document->groupIndex = WallpaperP2;
    // The inverse is derived along with the basis. Its third entry is -150 / (600 * 400) =
    // -1/1600, the only one that depends on the shear.
    SetBasis(*document, {600, 0, 150, 400});
    const Bytes bytes = EncodeDrawing(*document);
    const Bytes matrices = FromHex(
        "58020000 00000000 96000000 90010000"  // basis 600, 0, 150, 400
        "4F1BE8B4814E5B3F 0000000000000000"    // inverseBasis 1/600, 0,
        "7B14AE47E17A44BF 7B14AE47E17A643F");  //              -1/1600, 1/400
    ASSERT_EQ(bytes.size(), 118u);
    // The matrices fill bytes 40 to 87: four 4-byte integers, then four 8-byte doubles.
    EXPECT_EQ(Bytes(bytes.begin() + 40, bytes.begin() + 88), matrices);
    EXPECT_EQ(RoundTrip(bytes), bytes);
}

// Slice by slice, of any size, the encoder writes the very bytes of the whole drawing.
TEST(DrawingCodec, EncodingInSlicesGivesTheSameBytes) {
    DocumentPtr document = MakeDocument();
    DrawStroke(*document, {{0.1, 0.2}, {0.3, 0.4}, {0.5, 0.6}});
    SetColour(*document, 5);
    DrawStroke(*document, {{-0.1, 0.2}, {0.7, -0.4}});
    // Leaves a stroke unfinished, holding the clicked point and the tracking point, so slicing is
    // tried on a drawing still under way. The three strokes hold 3 + 2 + 2 = 7 points.
    ApplyPenEvent({0.25, 0.5}, *document, PenVertex);
    const std::vector<uint8_t> whole = EncodeDrawing(*document);
    // Works the number of points out from the size: what remains after the header and three stroke
    // records is 18-byte point records. The assertion below confirms the 3 used here.
    const std::size_t points =
        (whole.size() - DrawingHeaderSize - 3 * StrokeRecordSize) / PointRecordSize;
    ASSERT_EQ(CountStrokes(*document), 3);
    for (std::size_t slice : {std::size_t{1}, std::size_t{2}, std::size_t{3}, points}) {
        DrawingEncoder encoder{};
        BeginEncoding(encoder, *document, 0);
        // Starts at 1 because the call that returns true ends the loop without being counted in
        // its body.
        int slices = 1;
        while (!ContinueEncoding(encoder, slice))
            ++slices;
        EXPECT_EQ(encoder.bytes, whole) << slice;
        // The quotient rounds up: 7 points in slices of 2 need 4 calls, in slices of 3 need 3. The
        // call that writes the last point must itself report the end, without an extra empty call.
        EXPECT_EQ(slices, static_cast<int>((points + slice - 1) / slice)) << slice;
    }
}

TEST(DrawingCodec, LoadReplacesSettingsMatricesAndStrokes) {
    DocumentPtr source = TwoStrokeDocument();
    source->familyShown = 2;
    source->groupIndex = RosetteD6;
    source->colourBySymmetry = 1;
    source->showGuide = 1;
    source->backgroundColour = MakeColour(1, 2, 3);
    // The setters restyle the document and its last stroke only. The first stroke keeps colour 0,
    // which lets the test tell stroke styles from document settings after the load.
    SetColour(*source, 5);
    SetCurveKind(*source, CurveKind::Polyline);
    SetWidth(*source, 13);
    const int32_t sheared[4] = {400, 0, -300, 800};
    std::memcpy(source->basis, sheared, sizeof sheared);
    // The basis is written directly, so its inverse must be supplied too, or the decoder would
    // refuse the pair. The third entry is 300 / 320000 = 0.0009375.
    const double inverse[4] = {1.0 / 400, 0.0, 300.0 / (400.0 * 800.0), 1.0 / 800};
    std::memcpy(source->inverseBasis, inverse, sizeof inverse);
    const Bytes bytes = EncodeDrawing(*source);

    // Sampled before the target is made, so the final check covers the target itself, the strokes
    // it lost and the strokes it took over.
    const int32_t balance = MemoryBalance;
    DocumentPtr target = MakeDocument();
    DrawStroke(*target, {{7.0, 7.0}, {8.0, 8.0}, {9.0, 9.0}, {1.0, 1.0}});
    DecodedDrawing decoded{};
    ASSERT_EQ(DecodeDrawing(bytes.data(), bytes.size(), *target, decoded), DecodeResult::Decoded);
    // Read after decoding, so the rise seen below can come only from applying the drawing.
    const uint64_t revision = target->revision;
    ApplyDecodedDrawing(*target, std::move(decoded));

    EXPECT_EQ(EncodeDrawing(*target), bytes);
    EXPECT_GT(target->revision, revision) << "a load counts as a change";
    // The kept ends of the lists are those of the loaded drawing.
    ASSERT_NE(target->strokes->next, nullptr);
    EXPECT_EQ(LastStroke(*target), target->strokes->next);
    // The first loaded stroke has three points, so its kept last point must be the third in the
    // list.
    EXPECT_EQ(LastPoint(*target->strokes), target->strokes->points->next->next);
    EXPECT_EQ(LastPoint(*LastStroke(*target)), LastStroke(*target)->points);
    EXPECT_EQ(target->groupIndex, RosetteD6);
    EXPECT_EQ(target->basis[2], -300);
    EXPECT_EQ(target->inverseBasis[2], inverse[2]);
    EXPECT_EQ(LastStroke(*target)->style.colourIndex, 5);
    EXPECT_EQ(target->strokes->style.colourIndex, 0) << "each stroke keeps its own style";
    EXPECT_EQ(CountStrokes(*target), 2);
    target.reset();
    EXPECT_EQ(MemoryBalance, balance);
}

TEST(DrawingCodec, EveryTruncatedPrefixIsRefused) {
    // The temporary document lives until the end of this statement, long enough for the encoder to
    // read it.
    const Bytes bytes = EncodeDrawing(*TwoStrokeDocument());
    // Length 0 is included, where the vector's data pointer may be null. The complete drawing is
    // left out and checked afterwards, proving that only the missing bytes caused the refusals.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const Bytes prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_TRUE(IsRefused(prefix)) << "prefix of " << length << " bytes";
    }
    EXPECT_FALSE(IsRefused(bytes));
}

TEST(DrawingCodec, MagicDifferingInAnyByteIsRefused) {
    const Bytes bytes = EncodeDrawing(*MakeDocument());
    for (std::size_t i = 0; i < DrawingMagicSize; ++i) {
        // The three masks change the lowest bit, the bit that separates upper from lower case in
        // ASCII, and the top bit. For example, 'V' xor 0x20 is 'v'.
        for (int flip : {0x01, 0x20, 0x80}) {
            Bytes damaged = bytes;
            damaged[i] = static_cast<uint8_t>(damaged[i] ^ flip);
            EXPECT_TRUE(IsRefused(damaged)) << "byte " << i << " xor " << flip;
        }
    }
    for (const char* version : {"Vesk 4.0", "Vesk 5.1", "vesk 5.0", "Vesk 5.0"}) {
        Bytes other = bytes;
        // Copies the eight characters without the terminating zero, which would otherwise land in
        // familyShown at offset 8. The last string is the right one and serves as a control.
        std::memcpy(other.data(), version, DrawingMagicSize);
        EXPECT_EQ(IsRefused(other), std::string(version) != "Vesk 5.0") << version;
    }
}

// One overwritten field: `value` replaces the integer at `offset` in an otherwise valid drawing,
// and `accepted` says whether it must still load. The cases sit on both sides of a limit where
// there is one.
struct FieldCase {
    const char* name;
    std::size_t offset;
    int32_t value;
    bool accepted;
};

// Offsets 88.. are the first stroke record.
const FieldCase FieldCases[] = {
    {"familyShown -1", 8, -1, false},
    {"familyShown 2", 8, 2, true},
    {"familyShown 3", 8, 3, false},
    {"groupIndex 0", 12, 0, false},
    {"groupIndex 1", 12, 1, false},
    {"groupIndex 2", 12, 2, true},
    {"groupIndex 37", 12, 37, true},
    {"groupIndex 38", 12, 38, false},
    {"groupIndex min", 12, std::numeric_limits<int32_t>::min(), false},
    {"colourIndex -1", 16, -1, false},
    {"colourIndex 5", 16, 5, true},
    {"colourIndex 6", 16, 6, false},
    {"curveKind 6", 20, 6, false},
    {"curveKind 7", 20, 7, true},
    {"curveKind 9", 20, 9, false},
    {"widthIndex 9", 24, 9, false},
    {"widthIndex 13", 24, 13, true},
    {"widthIndex 14", 24, 14, false},
    {"colourBySymmetry -1", 28, -1, false},
    {"colourBySymmetry 1", 28, 1, true},
    {"colourBySymmetry 2", 28, 2, false},
    {"showGuide -1", 32, -1, false},
    {"showGuide 1", 32, 1, true},
    {"showGuide 2 loads", 32, 2, true},
    {"showGuide 3", 32, 3, false},
    {"background any", 36, -1, true},
    {"stroke colour 6", 88, 6, false},
    {"stroke colour -1", 88, -1, false},
    {"stroke curve 0", 92, 0, false},
    {"stroke curve 7", 92, 7, true},
    {"stroke width 14", 96, 14, false},
    {"stroke width 10", 96, 10, true},
};

TEST(DrawingCodec, FieldsOutsideTheirRangeAreRefused) {
    const Bytes bytes = EncodeDrawing(*TwoStrokeDocument());
    for (const FieldCase& c : FieldCases) {
        Bytes changed = bytes;
        PutI32(changed, c.offset, c.value);
        EXPECT_EQ(IsRefused(changed), !c.accepted) << c.name;
        // The second stroke record is checked as carefully as the first.
        if (c.offset >= 88) {
            Bytes second = bytes;
            // The second stroke record starts one stroke record and three points later, 12 + 54 =
            // 66 bytes, so the colour at 88 is found again at 154.
            PutI32(second, c.offset + 12 + 3 * 18, c.value);
            EXPECT_EQ(IsRefused(second), !c.accepted) << c.name << " (second stroke)";
        }
    }
}

// A basis and the inverse stored beside it, both row by row. With `exactInverse` set, a refusal
// can be put down to the basis alone; otherwise `inverse` is written as given, right or wrong.
struct BasisCase {
    const char* name;
    int32_t basis[4];
    bool exactInverse;  // store the true inverse instead of `inverse`
    double inverse[4];
    bool accepted;
};

// NaN makes every ordered comparison false, so a decoder that only asks whether the error is too
// large would let it through.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

const BasisCase BasisCases[] = {
    {"default", {500, 0, 0, 500}, true, {}, true},
    {"period 100", {100, 0, 0, 500}, true, {}, true},
    {"half row step 100", {500, 0, 0, 200}, true, {}, true},
    {"sheared", {500, 0, 250, 500}, true, {}, true},
    {"largest", {10000, 0, -10000, 10000}, true, {}, true},
    {"zero period", {0, 0, 0, 500}, false, {0.0, 0.0, 0.0, 0.002}, false},
    {"zero rows", {500, 0, 0, 0}, false, {0.002, 0.0, 0.0, 0.0}, false},
    {"all zero", {0, 0, 0, 0}, false, {0.0, 0.0, 0.0, 0.0}, false},
    {"period 99", {99, 0, 0, 500}, true, {}, false},
    {"half row step 99", {500, 0, 0, 199}, true, {}, false},
    {"mirrored x", {-500, 0, 0, 500}, true, {}, false},
    {"mirrored y", {500, 0, 0, -500}, true, {}, false},
    {"tilted rows", {500, 1, 0, 500}, false, {0.002, -0.000004, 0.0, 0.002}, false},
    {"quarter turn", {0, 500, -500, 0}, false, {0.0, -0.002, 0.002, 0.0}, false},
    {"too large", {10001, 0, 0, 10000}, true, {}, false},
    {"shear too large", {500, 0, 10001, 500}, true, {}, false},
    {"inverse of another", {500, 0, 0, 500}, false, {0.001, 0.0, 0.0, 0.002}, false},
    {"inverse slightly off", {500, 0, 0, 500}, false, {0.002000001, 0.0, 0.0, 0.002}, false},
    {"inverse transposed", {500, 0, 250, 500}, false, {0.002, -0.001, 0.0, 0.002}, false},
    {"inverse NaN", {500, 0, 0, 500}, false, {0.002, NaN, 0.0, 0.002}, false},
    {"inverse infinite", {500, 0, 0, 500}, false, {0.002, 0.0, 0.0, HUGE_VAL}, false},
};

TEST(DrawingCodec, MatricesThatCannotTileOrDoNotInvertAreRefused) {
    const Bytes bytes = EncodeDrawing(*TwoStrokeDocument());
    for (const BasisCase& c : BasisCases) {
        Bytes changed = bytes;
        const double b00 = c.basis[0], b10 = c.basis[2], b11 = c.basis[3];
        // Inverts a basis whose second entry is 0, which is why the tilted and quarter-turn cases
        // bring their own. For 500, 0, 250, 500 the third entry is -250 / 250000 = -0.001. A zero
        // period or row gives infinity or NaN here, but those cases do not store this result.
        const double exact[4] = {1.0 / b00, 0.0, -b10 / (b00 * b11), 1.0 / b11};
        for (std::size_t i = 0; i < 4; ++i) {
            // The integers go to 40, 44, 48 and 52, the doubles to 56, 64, 72 and 80. Both
            // matrices are replaced together, since the decoder compares them.
            PutI32(changed, 40 + 4 * i, c.basis[i]);
            PutF64(changed, 56 + 8 * i, c.exactInverse ? exact[i] : c.inverse[i]);
        }
        EXPECT_EQ(IsRefused(changed), !c.accepted) << c.name;
    }
}

// The decoder knows the lattices only as "periods are b00, rows are at least b11 / 2
// apart"; every group of the table must keep to that.
TEST(DrawingCodec, SmallestAcceptedBasisTilesEveryGroupAtTheMinimumPeriod) {
    const double b00 = MinimumTilePeriod;
    // Rows may lie only half of b11 apart, so b11 must be twice the minimum for such a half step
    // to reach it.
    const double b11 = 2 * MinimumTilePeriod;
    for (int32_t g = FirstWallpaperGroup; g <= LastGroup; ++g) {
        const SymmetryGroup& group = SymmetryGroupTable[g];
        if (group.family == Rosette) continue;
        EXPECT_EQ(group.translation1.y, 0.0) << group.label;
        // Truncation makes this strict: a factor of 0.999 would already fall below the minimum
        // period.
        EXPECT_GE(std::trunc(b00 * group.translation1.x), MinimumTilePeriod) << group.label;
        if (group.family == Wallpaper) {
            // A second translation of 0.5 gives exactly the minimum; anything smaller fails.
            // Groups outside the wallpaper family are held only to the first translation.
            EXPECT_GE(std::trunc(b11 * group.translation2.y), MinimumTilePeriod) << group.label;
        }
    }
}

TEST(DrawingCodec, PointsBeyondReachOrNotFiniteAreRefused) {
    const Bytes bytes = EncodeDrawing(*TwoStrokeDocument());
    // Skips the header, the first stroke record and one point: 88 + 12 + 18 = 118. The y of the
    // same point follows 8 bytes later.
    const std::size_t secondPointX = 88 + 12 + 18;
    // By the sum given beside -1000, that value reaches 1004000 logical units and 995 reaches
    // 999000, so the limit lies between them. The smallest denormal is finite and must load,
    // though it is not a normal number.
    struct {
        double value;
        bool accepted;
    } cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), false},
        {HUGE_VAL, false},
        {-HUGE_VAL, false},
        {1e300, false},
        {-1000.0, false},  // (1000 + 2 + 2) * 1000 logical units with the default basis
        {995.0, true},
        {-std::numeric_limits<double>::denorm_min(), true},
    };
    for (const auto& c : cases) {
        for (std::size_t offset : {secondPointX, secondPointX + 8}) {
            Bytes changed = bytes;
            PutF64(changed, offset, c.value);
            EXPECT_EQ(IsRefused(changed), !c.accepted) << c.value << " at " << offset;
        }
    }
}

TEST(DrawingCodec, MarkersEndPointsAndStrokes) {
    const Bytes bytes = EncodeDrawing(*TwoStrokeDocument());
    // The marker follows the two 8-byte coordinates of the first point, at 116 for its low byte
    // and 117 for its high byte.
    const std::size_t firstMarker = 88 + 12 + 16;

    // Bytes after the end marker are not part of the drawing.
    Bytes trailing = bytes;
    trailing.insert(trailing.end(), {0xDE, 0xAD, 0xBE, 0xEF, 0x00});
    // Compared with the bytes without the tail, which shows that the extra ones are dropped and
    // not carried into the next save.
    EXPECT_EQ(RoundTrip(trailing), bytes);

    // A 516 after the first point makes a one-point stroke; the rest follows as a stroke
    // record, which here is the next point's bytes read as colour, kind and width: refused.
    Bytes early = bytes;
    // Changing the low byte alone turns 0x0201 (513) into 0x0204 (516).
    early[firstMarker] = 0x04;
    // The next point's x is 1.0, stored as 00000000 0000F03F. Its first half passes as colour 0,
    // but its second half reads as curve kind 0x3FF00000, far out of range.
    EXPECT_TRUE(IsRefused(early));

    // A one-point stroke record in the middle loads as such.
    DocumentPtr document = MakeDocument();
    // A stroke of a single point is ended by its first click. With the second stroke and the
    // tracking stroke this makes the three strokes expected below.
    DrawStroke(*document, {{1.0, 1.0}});
    DrawStroke(*document, {{2.0, 2.0}, {3.0, 3.0}});
    const Bytes onePoint = EncodeDrawing(*document);
    EXPECT_EQ(RoundTrip(onePoint), onePoint);
    EXPECT_EQ(CountStrokes(*document), 3);
    EXPECT_EQ(CountPoints(*document->strokes), 1);

    // An unknown marker is damage, not an early end.
    for (int marker : {0, 1, 511, 514, 515, 517, 0xFFFF}) {
        Bytes damaged = bytes;
        // Splits the marker low byte first: 511 is 0x01FF and is written as FF 01. Values just
        // beside 512, 513 and 516 show that the match must be exact.
        damaged[firstMarker] = static_cast<uint8_t>(marker & 0xFF);
        damaged[firstMarker + 1] = static_cast<uint8_t>(marker >> 8);
        EXPECT_TRUE(IsRefused(damaged)) << marker;
    }

    // An early 512 ends the drawing; what follows is ignored like any trailing bytes.
    Bytes ended = bytes;
    // 0x0201 becomes 0x0200, so only the first point of the first stroke is left of the drawing.
    ended[firstMarker] = 0x00;
    DocumentPtr single = MakeDocument();
    DecodedDrawing decoded{};
    ASSERT_EQ(DecodeDrawing(ended.data(), ended.size(), *single, decoded), DecodeResult::Decoded);
    ApplyDecodedDrawing(*single, std::move(decoded));
    EXPECT_EQ(CountStrokes(*single), 1);
    EXPECT_EQ(CountPoints(*single->strokes), 1);
}

TEST(DrawingCodec, LongStrokeEndsOnlyAtItsMarker) {
    // A thousand points of one stroke, all saying "more follows": refused until the last
    // one says 512.
    DocumentPtr document = MakeDocument();
    Bytes bytes = EncodeDrawing(*document);
    // Cuts off the fresh document's only point but keeps its stroke record, so the points added
    // next belong to that stroke.
    bytes.resize(DrawingHeaderSize + StrokeRecordSize);
    const Bytes point = FromHex("0000000000000000 0000000000000000 0102");
    for (int i = 0; i < 1000; ++i)
        bytes.insert(bytes.end(), point.begin(), point.end());
    // The last marker still promises a point where the input ends, so the thousand points already
    // read must be released again.
    EXPECT_TRUE(IsRefused(bytes));
    // Only the last marker is replaced, 513 by 512, which shows that nothing else in the long
    // stroke was at fault.
    bytes.resize(bytes.size() - 2);
    bytes.push_back(0x00);
    bytes.push_back(0x02);
    EXPECT_FALSE(IsRefused(bytes));
}

TEST(DrawingCodec, DiscardRestoresBalance) {
    const Bytes bytes = EncodeDrawing(*TwoStrokeDocument());
    DocumentPtr document = MakeDocument();
    const int32_t balance = MemoryBalance;
    DecodedDrawing decoded{};
    ASSERT_EQ(DecodeDrawing(bytes.data(), bytes.size(), *document, decoded), DecodeResult::Decoded);
    // Two strokes and their 3 + 1 points are counted one by one. The DecodedDrawing is a local
    // variable and adds nothing.
    EXPECT_EQ(MemoryBalance, balance + 2 + 4);
    DiscardDecodedDrawing(decoded);
    EXPECT_EQ(MemoryBalance, balance);
    // The cleared pointer is what lets the second discard below find nothing to free.
    EXPECT_EQ(decoded.strokes, nullptr);
    DiscardDecodedDrawing(decoded);  // a second discard is harmless
    EXPECT_EQ(MemoryBalance, balance);
}

}  // namespace
