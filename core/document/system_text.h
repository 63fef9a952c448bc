// The character type of every text handed to or read from the system: UTF-16 in
// `vesk`, the local 8-bit encoding in `vesk-ansi`. Both programs compile the same
// sources; VESK_ANSI picks the 8-bit one.
#pragma once

#include <string>

#ifdef VESK_ANSI
using SysChar = char;
#else
using SysChar = char16_t;
#endif

using SysString = std::basic_string<SysChar>;
