#include "gui/platform/coverage_ink.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Full coverage: the pixel takes the colour itself.
constexpr uint8_t Opaque = 255;

// `colour` weighted by `a`, `pixel` by 255 - a, per channel and rounded, two channels at
// a time (as Qt's raster engine blends coverage).
QRgb Mix(QRgb colour, uint32_t a, QRgb pixel) {
    const uint32_t b = Opaque - a;
    uint32_t low = (colour & 0xff00ff) * a + (pixel & 0xff00ff) * b;
    low = ((low + ((low >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    uint32_t high = ((colour >> 8) & 0xff00ff) * a + ((pixel >> 8) & 0xff00ff) * b;
    high = (high + ((high >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return high | low;
}

// Four pixels at a time: Mix in 16-bit lanes (t = c a + p (255 - a) fits, and so does
// t + (t >> 8) + 0x80), the same rounding to the last bit; four full weights store the
// colour itself.
void BlendSpan(QRgb* pixels, const uint8_t* weight, int count, QRgb colour) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(Opaque);
    const __m128i half = _mm_set1_epi16(0x80);
    const __m128i colours = _mm_set1_epi32(static_cast<int>(colour));
    const __m128i colourWide = _mm_unpacklo_epi8(colours, zero);
    for (; i + 4 <= count; i += 4) {
        uint32_t four = 0;
        std::memcpy(&four, weight + i, sizeof four);
        if (four == 0xffffffffu) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), colours);
            continue;
        }
        if (four == 0) continue;
        // Each weight for the four channels of its pixel, 16 bits each.
        __m128i a = _mm_cvtsi32_si128(static_cast<int>(four));
        a = _mm_unpacklo_epi8(a, zero);                  // a0 a1 a2 a3 as 16-bit
        a = _mm_unpacklo_epi16(a, a);                    // a0 a0 a1 a1 a2 a2 a3 a3
        const __m128i aLow = _mm_unpacklo_epi32(a, a);   // a0 x4, a1 x4
        const __m128i aHigh = _mm_unpackhi_epi32(a, a);  // a2 x4, a3 x4
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
        const auto mix = [&](__m128i pixelWide, __m128i weights) {
            __m128i t = _mm_add_epi16(_mm_mullo_epi16(colourWide, weights),
                                      _mm_mullo_epi16(pixelWide, _mm_sub_epi16(full, weights)));
            t = _mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), half);
            return _mm_srli_epi16(t, 8);
        };
        const __m128i low = mix(_mm_unpacklo_epi8(p, zero), aLow);
        const __m128i high = mix(_mm_unpackhi_epi8(p, zero), aHigh);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i)
        pixels[i] = weight[i] == Opaque ? colour : Mix(colour, weight[i], pixels[i]);
}

}  // namespace

bool BlendsInto(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

QRect CoverageInk::ExtentOf(const QPainterPath& outline, const QTransform& device) {
    // A pixel is covered only where the outline crosses it; one more all round is slack
    // for the rasteriser's rounding.
    return device.mapRect(outline.controlPointRect()).toAlignedRect().adjusted(-1, -1, 1, 1);
}

bool CoverageInk::Make(const QPainterPath& outline, const QTransform& device,
                       CoverageRaster& raster, const QRect& within) {
    const QRect extent = ExtentOf(outline, device) & within;
    if (static_cast<int64_t>(extent.width()) * extent.height() > LargestInkPixels) {
        ink.Clear(QRect());
        ink.rowStarts.push_back(0);
        return false;
    }
    raster.Fill(outline, device, extent, ink);
    return true;
}

bool CoverageInk::Make(const std::vector<FixedEdge>& edges, const QRect& outlineExtent,
                       CoverageRaster& raster, const QRect& within) {
    const QRect extent = outlineExtent & within;
    if (static_cast<int64_t>(extent.width()) * extent.height() > LargestInkPixels) {
        ink.Clear(QRect());
        ink.rowStarts.push_back(0);
        return false;
    }
    raster.Fill(edges, extent, ink);
    return true;
}

void CoverageInk::Blend(uchar* bits, qsizetype bytesPerLine, const QRect& clip, QPoint offset,
                        QRgb colour) const {
    const QRect placed = ink.area.translated(offset) & clip;
    if (placed.isEmpty() || ink.runs.empty()) return;
    for (int y = placed.top(); y <= placed.bottom(); ++y) {
        const int row = y - offset.y() - ink.area.top();
        auto* line = reinterpret_cast<QRgb*>(bits + y * bytesPerLine);
        for (int32_t r = ink.rowStarts[row]; r < ink.rowStarts[row + 1]; ++r) {
            const CoverageRun& run = ink.runs[r];
            const int first = std::max(run.x + offset.x(), placed.left());
            const int end = std::min(run.x + offset.x() + run.length, placed.right() + 1);
            const uint8_t* weight =
                ink.coverage.data() + run.coverage + (first - run.x - offset.x());
            BlendSpan(line + first, weight, end - first, colour);
        }
    }
}
