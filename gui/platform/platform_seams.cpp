/*
 * Keeps one table, made on first use, whose core part is refreshed from the core at every read.
 */
#include "gui/platform/platform_seams.h"

#include <utility>

namespace {
PlatformSeams& Installed() {
    static PlatformSeams seams;
    return seams;
}
}  // namespace

const PlatformSeams& CurrentSeams() {
    PlatformSeams& seams = Installed();
    seams.core = CurrentCoreSeams();
    return seams;
}

PlatformSeams InstallSeams(PlatformSeams seams) {
    // Copied before the core's install; afterwards it would carry the new core part.
    PlatformSeams previous = CurrentSeams();
    InstallSeams(seams.core);
    Installed() = std::move(seams);
    return previous;
}
