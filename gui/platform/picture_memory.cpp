#include "gui/platform/picture_memory.h"

#include <cstddef>
#include <cstdlib>

#ifdef __linux__
#include <sys/mman.h>

#include <algorithm>
#include <iterator>
#include <mutex>
#include <new>
#include <vector>
#endif

namespace {

#ifdef __linux__
// The huge page size of x86-64 and most arm64 kernels; on others the advice is a hint
// only, and the picture is still good.
constexpr std::size_t HugePageBytes = std::size_t{2} << 20;
// Below two huge pages, rounding up would waste more than the faults cost.
constexpr std::size_t LeastHugeBytes = 2 * HugePageBytes;
// The window's pictures come and go in one size (a stroke ended, an Undo, a rebuild
// done); in measurements more kept than this only held memory.
constexpr std::size_t KeptBlocksMax = 2;
// A kept block may serve a picture down to this fraction of its size: a window resized a
// little smaller (or back) reuses its pictures' memory, and a small picture never holds
// a large block.
constexpr std::size_t KeptBlockSlack = 2;

struct Block {
    void* memory;
    std::size_t bytes;
};

// Freed picture memory, its pages still in, for the next picture of its size or a little
// smaller: a new block's first touch costs its faults again (about 5 ms for 1920x1080 in
// huge pages on a virtual machine, four times that at 3840x2160), on whichever thread
// paints it first.
class KeptBlocks {
  public:
    // A kept block of at least `bytes` and at most KeptBlockSlack times that, or a block
    // of null memory. A miss means the pictures changed size by much: the blocks of the old
    // size are let go.
    Block Take(std::size_t bytes) {
        std::vector<Block> stale;
        {
            std::lock_guard lock(mutex);
            // The block kept last is the likeliest still in the caches.
            const auto found =
                std::find_if(blocks.rbegin(), blocks.rend(), [bytes](const Block& b) {
                    return b.bytes >= bytes && b.bytes / KeptBlockSlack <= bytes;
                });
            if (found != blocks.rend()) {
                const Block taken = *found;
                blocks.erase(std::next(found).base());
                return taken;
            }
            stale.swap(blocks);
        }
        for (const Block& block : stale)
            std::free(block.memory);
        return {nullptr, 0};
    }

    // Keeps `block` for a picture to come, the oldest going when there are enough.
    void Keep(Block block) {
        Block dropped{nullptr, 0};
        {
            std::lock_guard lock(mutex);
            if (blocks.size() == KeptBlocksMax) {
                dropped = blocks.front();
                blocks.erase(blocks.begin());
            }
            blocks.push_back(block);
        }
        std::free(dropped.memory);
    }

  private:
    std::mutex mutex;
    std::vector<Block> blocks;
};

// Never destroyed: a picture may be freed late in the program's exit.
KeptBlocks& Kept() {
    static auto* kept = new KeptBlocks;
    return *kept;
}

// The picture's cleanup: its block goes back for the next picture of its size.
void KeepPixels(void* info) {
    auto* block = static_cast<Block*>(info);
    Kept().Keep(*block);
    delete block;
}

// At least `bytes`, a whole number of huge pages, in huge pages where the system has
// them; the pages of a kept block are already in.
Block HugeBlock(std::size_t bytes) {
    if (const Block kept = Kept().Take(bytes); kept.memory != nullptr) return kept;
    const std::size_t rounded = (bytes + HugePageBytes - 1) / HugePageBytes * HugePageBytes;
    void* memory = std::aligned_alloc(HugePageBytes, rounded);
    // Only advice: without huge pages the memory is ordinary pages, as QImage's own.
    if (memory != nullptr) madvise(memory, rounded, MADV_HUGEPAGE);
    return {memory, rounded};
}

QImage InHugePages(QSize pixels, QImage::Format format) {
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    if (depth <= 0 || pixels.width() <= 0 || pixels.height() <= 0) return {};
    // Rows padded to 32 bits, as QImage pads its own.
    const qsizetype bytesPerLine = (static_cast<qsizetype>(pixels.width()) * depth + 31) / 32 * 4;
    const auto bytes =
        static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(pixels.height());
    if (bytes < LeastHugeBytes) return {};
    const Block memory = HugeBlock(bytes);
    if (memory.memory == nullptr) return {};
    auto* block = new (std::nothrow) Block{memory};
    if (block == nullptr) {
        std::free(memory.memory);
        return {};
    }
    QImage picture(static_cast<uchar*>(memory.memory), pixels.width(), pixels.height(),
                   bytesPerLine, format, KeepPixels, block);
    if (picture.isNull()) KeepPixels(block);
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
