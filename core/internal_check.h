// The program's assertion: conditions that valid data always meets. A failure is a
// programming error; the program tells the user and stops with exit code 1.
#pragma once

// Fixed English texts of the internal error report.
extern const char* const InternalErrorCaption;
extern const char* const InternalErrorText;
// Where both fixed reports ask the user to write.
extern const char* const MakerContactAddress;

// How a fixed report (this one, or the leak report of the allocation balance) reaches
// the user. The core alone writes it to standard error; the GUI shows a message box.
using FixedReport = void (*)(const char* caption, const char* text);
void WriteReportToStandardError(const char* caption, const char* text);

// The internal error report must not return control to the failed check (InternalCheck
// exits right after it in any case). Null restores the default.
void SetInternalErrorHandler(FixedReport handler);

// InternalCheck: returns only when `condition` holds; otherwise reports and ends the
// process at once with exit code 1, without any clean-up.
void InternalCheck(bool condition);
