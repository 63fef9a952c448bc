// Texts between Qt and the system boundary: `vesk` hands UTF-16 to the system,
// `vesk-ansi` the local 8-bit encoding (SysChar, core/document/system_text.h).
#pragma once

#include <QString>

#include "core/document/system_text.h"

QString ToQString(const SysString& text);
// A terminated text; a null pointer gives the empty string.
QString ToQString(const SysChar* text);
SysString ToSysString(const QString& text);

// The longest start of `text` that fits, with its terminator, into a buffer of
// `capacity` SysChars of this program: UTF-16 units in `vesk`, bytes of the local
// encoding in `vesk-ansi`. A character is never split.
QString CutToCapacity(const QString& text, int capacity);
// The same for a UTF-16 buffer and for a buffer of local 8-bit bytes, in either program.
QString CutToUtf16Capacity(const QString& text, int capacity);
QString CutToEightBitCapacity(const QString& text, int capacity);

// Writes CutToCapacity(text, capacity) and its terminator into `buffer`; returns the
// number of SysChars written before the terminator. Nothing is written when capacity < 1.
int CopyToSysBuffer(const QString& text, SysChar* buffer, int capacity);
