#include "gui/platform/picture_memory.h"

#include <cstddef>
#include <cstdlib>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

#ifdef __linux__
// The huge page size of x86-64 and most arm64 kernels; on others the advice is a hint
// only, and the picture is still good.
constexpr std::size_t HugePageBytes = std::size_t{2} << 20;
// Below two huge pages, rounding up would waste more than the faults cost.
constexpr std::size_t LeastHugeBytes = 2 * HugePageBytes;

void FreePixels(void* pixels) {
    std::free(pixels);
}

QImage InHugePages(QSize pixels, QImage::Format format) {
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    if (depth <= 0 || pixels.width() <= 0 || pixels.height() <= 0) return {};
    // Rows padded to 32 bits, as QImage pads its own.
    const qsizetype bytesPerLine = (static_cast<qsizetype>(pixels.width()) * depth + 31) / 32 * 4;
    const auto bytes =
        static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(pixels.height());
    if (bytes < LeastHugeBytes) return {};
    const std::size_t rounded = (bytes + HugePageBytes - 1) / HugePageBytes * HugePageBytes;
    void* memory = std::aligned_alloc(HugePageBytes, rounded);
    if (memory == nullptr) return {};
    // Only advice: without huge pages the memory is ordinary pages, as QImage's own.
    madvise(memory, rounded, MADV_HUGEPAGE);
    QImage picture(static_cast<uchar*>(memory), pixels.width(), pixels.height(), bytesPerLine,
                   format, FreePixels, memory);
    if (picture.isNull()) std::free(memory);
    return picture;
}
#endif

}  // namespace

QImage NewPicture(QSize pixels, QImage::Format format) {
#ifdef __linux__
    QImage picture = InHugePages(pixels, format);
    if (!picture.isNull()) return picture;
#endif
    return QImage(pixels, format);
}
