// Writes the fuzzer's seed corpus: drawings made through the real pen operations and
// saved by the real encoder. Usage: write_seed_corpus FOLDER
#include <cstdio>
#include <string>

#include "core/document/drawing_codec.h"
#include "core/document/pen_input.h"
#include "support/drawing_builder.h"

namespace {

bool Save(const std::string& folder, const char* name, const Document& document) {
    const std::vector<uint8_t> bytes = EncodeDrawing(document);
    const std::string path = folder + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = true;

    Document* fresh = CreateDocument();
    ok &= Save(folder, "fresh.vsk", *fresh);

    Document* two = CreateDocument();
    DrawStroke(*two, {{0.5, -1.25}, {1.0, 2.0}, {-2.0, 0.0}});
    ok &= Save(folder, "two_strokes.vsk", *two);

    // Every setting away from its default, several styles, a one-point stroke between
    // longer ones, and an open stroke still under way at the end.
    Document* styled = CreateDocument();
    styled->familyShown = 2;
    styled->groupIndex = RosetteC6;
    styled->colourBySymmetry = 1;
    styled->showGuide = 1;
    styled->backgroundColour = MakeColour(30, 60, 90);
    SetColour(*styled, 3);
    SetCurveKind(*styled, CurveKind::Polyline);
    DrawStroke(*styled, {{0.1, 0.2}, {0.3, -0.4}, {-0.5, 0.6}, {0.7, 0.8}});
    SetWidth(*styled, 13);
    DrawStroke(*styled, {{-0.25, -0.25}});
    SetColour(*styled, 5);
    SetCurveKind(*styled, CurveKind::SmoothCurve);
    DrawStroke(*styled, {{1.5, 1.5}, {-1.5, 1.5}});
    ApplyPenEvent({0.9, -0.9}, *styled, PenVertex);
    ApplyPenEvent({0.1, 0.1}, *styled, PenMove);
    ok &= Save(folder, "styled.vsk", *styled);

    Document* frieze = CreateDocument();
    frieze->familyShown = 1;
    frieze->groupIndex = FriezeP2mm;
    frieze->showGuide = 2;
    DrawStroke(*frieze, {{0.0, 0.0}, {0.25, 0.5}, {0.5, 0.0}, {0.75, -0.5}, {1.0, 0.0}});
    ok &= Save(folder, "frieze.vsk", *frieze);

    DestroyDocument(fresh);
    DestroyDocument(two);
    DestroyDocument(styled);
    DestroyDocument(frieze);
    return ok ? 0 : 1;
}
