/*
 * Converts text between QString and SysString and shortens it to fit fixed buffers. VESK_ANSI
 * selects the local 8-bit encoding, otherwise UTF-16. The three CutTo functions share Cut, which
 * measures in bytes or UTF-16 units; CopyToSysBuffer cuts first and converts afterwards, so the
 * conversion sees only whole characters.
 */
#include "gui/platform/qt_text.h"

#include <algorithm>
#include <cstring>

QString ToQString(const SysString& text) {
#ifdef VESK_ANSI
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
#else
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
#endif
}

QString ToQString(const SysChar* text) {
    if (text == nullptr) return {};
    return ToQString(SysString(text));
}

SysString ToSysString(const QString& text) {
#ifdef VESK_ANSI
    return text.toLocal8Bit().toStdString();
#else
    return text.toStdU16String();
#endif
}

namespace {
// Length of the character starting at `index`: 2 for a surrogate pair, else 1.
qsizetype CharacterLength(const QString& text, qsizetype index) {
    if (index + 1 < text.size() && text.at(index).isHighSurrogate() &&
        text.at(index + 1).isLowSurrogate())
        return 2;
    return 1;
}

// Walks character by character and stops at the first one that does not fit. With capacity 4 in
// UTF-16, room is 3: "ab" followed by a surrogate pair would need 4 units, so only "ab" is kept.
QString Cut(const QString& text, int capacity, bool eightBit) {
    if (capacity < 1) return {};
    const qsizetype room = capacity - 1;
    qsizetype used = 0;
    qsizetype index = 0;
    while (index < text.size()) {
        const qsizetype length = CharacterLength(text, index);
        // Both halves of a pair are encoded together, since half a pair has no encoding of its
        // own.
        const qsizetype size = eightBit ? text.mid(index, length).toLocal8Bit().size() : length;
        if (used + size > room) break;
        used += size;
        index += length;
    }
    return text.left(index);
}
}  // namespace

QString CutToCapacity(const QString& text, int capacity) {
#ifdef VESK_ANSI
    return Cut(text, capacity, true);
#else
    return Cut(text, capacity, false);
#endif
}

QString CutToUtf16Capacity(const QString& text, int capacity) {
    return Cut(text, capacity, false);
}

QString CutToEightBitCapacity(const QString& text, int capacity) {
    return Cut(text, capacity, true);
}

int CopyToSysBuffer(const QString& text, SysChar* buffer, int capacity) {
    // Must come before the subtraction below: capacity 0 would give -1, which becomes a huge
    // size_t.
    if (buffer == nullptr || capacity < 1) return 0;
    const SysString cut = ToSysString(CutToCapacity(text, capacity));
    // CutToCapacity keeps within capacity - 1; the bound is only a guard.
    const size_t count = std::min(cut.size(), static_cast<size_t>(capacity - 1));
    std::memcpy(buffer, cut.data(), count * sizeof(SysChar));
    buffer[count] = SysChar(0);
    return static_cast<int>(count);
}
