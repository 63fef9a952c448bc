#include "core/internal_check.h"

#include <cstdio>
#include <cstdlib>

const char* const MakerContactAddress = "https://vesk.org/report";
const char* const InternalErrorCaption = "Internal Error";
// The two blanks after the full stop belong to the text.
const char* const InternalErrorText =
    "An internal error has occurred.  Please report it to\r\n\thttps://vesk.org/report";

namespace {
void WriteErrorToStandardError(const char* caption, const char* text) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
}
InternalErrorHandler errorHandler = WriteErrorToStandardError;
}  // namespace

void SetInternalErrorHandler(InternalErrorHandler handler) {
    errorHandler = handler != nullptr ? handler : WriteErrorToStandardError;
}

void InternalCheck(bool condition) {
    if (condition) return;
    errorHandler(InternalErrorCaption, InternalErrorText);
    // No clean-up: windows, files and heap are left to the system.
    std::_Exit(1);
}
