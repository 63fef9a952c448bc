#include "gui/platform/paint_tuning.h"

#include <mutex>

namespace {

// Painting threads read the tuning as they start a share, while a test may be putting
// another in force on the window's thread.
std::mutex& TuningMutex() {
    static std::mutex mutex;
    return mutex;
}

PaintTuning& Tuning() {
    static PaintTuning tuning;
    return tuning;
}

PaintTuning Exchange(const PaintTuning& next) {
    std::lock_guard lock(TuningMutex());
    const PaintTuning previous = Tuning();
    Tuning() = next;
    return previous;
}

}  // namespace

PaintTuning CurrentPaintTuning() {
    std::lock_guard lock(TuningMutex());
    return Tuning();
}

ScopedPaintTuning::ScopedPaintTuning(const PaintTuning& tuning) : previous(Exchange(tuning)) {}

ScopedPaintTuning::~ScopedPaintTuning() {
    Exchange(previous);
}
