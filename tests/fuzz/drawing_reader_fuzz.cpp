// Feeds arbitrary bytes to the drawing-file reader. A refused file must leave nothing
// allocated; an accepted one must write back the very bytes it was read from and must
// render under its own group and under the tightest lattice without tripping a check.
#include <cstdlib>
#include <cstring>

#include "core/document/drawing_codec.h"
#include "core/memory_balance.h"
#include "core/render/scene.h"
#include "core/symmetry/drawing_surface.h"

namespace {

// Keeps nothing: the point is that every value reaching it was computed safely.
class NullSurface : public DrawingSurface {
  public:
    double DotsPerInchX() const override { return 96.0; }
    double DotsPerInchY() const override { return 96.0; }
    DeviceMapping SetMapping(const DeviceMapping& mapping) override {
        DeviceMapping previous = mapping_;
        mapping_ = mapping;
        return previous;
    }
    void SelectSolidPen(Colour, int32_t) override {}
    void SelectNullPen() override {}
    void Polyline(const LogicalPoint* points, int32_t count) override { Touch(points, count); }
    void PolyBezier(const LogicalPoint* points, int32_t count) override { Touch(points, count); }
    void FillRect(const LogicalRect&, Colour) override {}

  private:
    // Reads every point, so the address sanitizer sees any array overrun.
    void Touch(const LogicalPoint* points, int32_t count) {
        for (int32_t i = 0; i < count; ++i)
            sum_ += points[i].x ^ points[i].y;
    }
    DeviceMapping mapping_{};
    uint32_t sum_ = 0;
};

// The wallpaper group with the shortest row step: the densest tiling a basis can get
// once the user picks another group.
constexpr int32_t DensestLatticeGroup = WallpaperCmm;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Document* const current = CreateDocument();
    const int32_t balance = MemoryBalance;

    DecodedDrawing decoded{};
    if (DecodeDrawing(data, size, *current, decoded) == DecodeResult::Decoded) {
        Document* document = CreateDocument();
        ApplyDecodedDrawing(*document, std::move(decoded));

        const std::vector<uint8_t> bytes = EncodeDrawing(*document);
        if (bytes.size() > size || std::memcmp(bytes.data(), data, bytes.size()) != 0) {
            std::abort();
        }

        NullSurface surface;
        const DeviceRect fullScreen = {0, 0, 1920, 1080};
        RenderPass pass{};
        RenderScene(surface, fullScreen, *document, pass);
        document->groupIndex = DensestLatticeGroup;
        document->showGuide = 1;
        RenderScene(surface, fullScreen, *document, pass);
        DestroyDocument(document);
    }
    if (MemoryBalance != balance) std::abort();
    return 0;
}
