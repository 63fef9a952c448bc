/*
 * InstallSeams swaps one process-wide table in place, so a reference from CurrentCoreSeams shows
 * the new entries afterwards.
 */
#include "core/seams.h"

#include <cstdio>

namespace {
CoreSeams& Installed() {
    // Built on first use, with every entry empty.
    static CoreSeams seams;
    return seams;
}
}  // namespace

const CoreSeams& CurrentCoreSeams() {
    return Installed();
}

CoreSeams InstallSeams(CoreSeams seams) {
    return std::exchange(Installed(), std::move(seams));
}

void ShowFixedReport(const FixedReport& report, const char* caption, const char* text) {
    if (report) {
        report(caption, text);
    } else {
        std::fprintf(stderr, "%s: %s\n", caption, text);
    }
}
