#include "core/memory_balance.h"

#include <cstdio>

#include "core/internal_check.h"

std::atomic<int32_t> MemoryBalance{0};

const char* const MemoryLeakCaption = "Memory Leak";
const char* const MemoryLeakText =
    "Memory allocated does not equal memory freed.\r\nPlease report this error to\r\n\t"
    "https://vesk.org/report";

namespace {
void WriteLeakToStandardError(const char* caption, const char* text) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
}
MemoryLeakHandler leakHandler = WriteLeakToStandardError;
}  // namespace

void SetMemoryLeakHandler(MemoryLeakHandler handler) {
    leakHandler = handler != nullptr ? handler : WriteLeakToStandardError;
}

void ReportMemoryBalance() {
    if (MemoryBalance == 0) return;
    leakHandler(MemoryLeakCaption, MemoryLeakText);
}
