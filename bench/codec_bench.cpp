// Drawing-file codec timings: a large drawing encoded, then decoded and applied.
//   codec_bench [points]   (default 200000 points in strokes of 50)
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "core/document/drawing_codec.h"
#include "core/document/pen_input.h"
#include "core/memory_balance.h"

namespace {

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    // A double-based duration keeps the fraction of a millisecond that an integer one would cut
    // off.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

int main(int argc, char** argv) {
    // atol gives 0 for text that is not a number, so the check below turns that away too.
    const long points = argc > 1 ? std::atol(argv[1]) : 200000;
    if (points < 1) {
        std::fprintf(stderr, "usage: %s [points]\n", argv[0]);
        return 2;
    }
    Document* source = CreateDocument();
    for (long i = 0; i < points; ++i) {
        // 97 and 89 share no factor, so a point recurs only after 97 * 89 = 8633 others, within 0
        // to 0.96 by 0 to 0.88.
        const PointPair p = {static_cast<double>(i % 97) * 0.01,
                             static_cast<double>(i % 89) * 0.01};
        // Points 49, 99 and so on end a stroke; with 120 points the last 20 get no end event.
        ApplyPenEvent(p, *source, i % 50 == 49 ? PenEndStroke : PenVertex);
    }

    auto start = std::chrono::steady_clock::now();
    const std::vector<uint8_t> bytes = EncodeDrawing(*source);
    const double encode = MillisecondsSince(start);

    Document* target = CreateDocument();
    // Restarted here so that creating the target is not timed.
    start = std::chrono::steady_clock::now();
    DecodedDrawing decoded{};
    const bool ok =
        DecodeDrawing(bytes.data(), bytes.size(), *target, decoded) == DecodeResult::Decoded;
    if (ok) ApplyDecodedDrawing(*target, std::move(decoded));
    const double decode = MillisecondsSince(start);

    std::printf("%zu bytes, %d strokes: encode %.2f ms, decode and apply %.2f ms%s\n", bytes.size(),
                CountStrokes(*target), encode, decode, ok ? "" : " (REFUSED)");
    DestroyDocument(source);
    DestroyDocument(target);
    // Read only after both documents are destroyed, since a nonzero balance fails the run just as
    // a refused decode does.
    return ok && MemoryBalance == 0 ? 0 : 1;
}
