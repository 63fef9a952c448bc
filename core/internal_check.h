// The program's assertion: conditions that valid data always meets. A failure is a
// programming error; the program tells the user and stops with exit code 1.
#pragma once

// Fixed English texts of the internal error report.
extern const char* const InternalErrorCaption;
extern const char* const InternalErrorText;
// Where both fixed reports ask the user to write.
extern const char* const MakerContactAddress;

// InternalCheck: returns only when `condition` holds; otherwise shows the report through
// the seams (CoreSeams::reportInternalError) and ends the process at once with exit
// code 1, without any clean-up.
void InternalCheck(bool condition);
