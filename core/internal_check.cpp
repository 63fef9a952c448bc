#include "core/internal_check.h"

#include <cstdlib>

#include "core/seams.h"

const char* const MakerContactAddress = "https://vesk.org/report";
const char* const InternalErrorCaption = "Internal Error";
// The two blanks after the full stop belong to the text.
const char* const InternalErrorText =
    "An internal error has occurred.  Please report it to\r\n\thttps://vesk.org/report";

void InternalCheck(bool condition) {
    if (condition) return;
    ShowFixedReport(CurrentCoreSeams().reportInternalError, InternalErrorCaption,
                    InternalErrorText);
    // No clean-up: windows, files and heap are left to the system.
    std::_Exit(1);
}
