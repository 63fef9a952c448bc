/*
 * Keeps one shared count that the allocation templates raise and lower, and reports any value
 * other than zero, positive or negative.
 */
#include "core/memory_balance.h"

#include "core/seams.h"

std::atomic<int32_t> MemoryBalance{0};

const char* const MemoryLeakCaption = "Memory Leak";
const char* const MemoryLeakText =
    "Memory allocated does not equal memory freed.\r\nPlease report this error to\r\n\t"
    "https://vesk.org/report";

void ReportMemoryBalance() {
    if (MemoryBalance == 0) return;
    ShowFixedReport(CurrentCoreSeams().reportMemoryLeak, MemoryLeakCaption, MemoryLeakText);
}
