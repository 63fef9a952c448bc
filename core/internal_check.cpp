#include "core/internal_check.h"

#include <cstdio>
#include <cstdlib>

const char* const MakerContactAddress = "https://vesk.org/report";
const char* const InternalErrorCaption = "Internal Error";
// The two blanks after the full stop belong to the text.
const char* const InternalErrorText =
    "An internal error has occurred.  Please report it to\r\n\thttps://vesk.org/report";

namespace {
FixedReport errorHandler = WriteReportToStandardError;
}  // namespace

void WriteReportToStandardError(const char* caption, const char* text) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
}

void SetInternalErrorHandler(FixedReport handler) {
    errorHandler = handler != nullptr ? handler : WriteReportToStandardError;
}

void InternalCheck(bool condition) {
    if (condition) return;
    errorHandler(InternalErrorCaption, InternalErrorText);
    // No clean-up: windows, files and heap are left to the system.
    std::_Exit(1);
}
