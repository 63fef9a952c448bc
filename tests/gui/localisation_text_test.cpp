// Cutting texts to the fixed buffers of either program without splitting a character.
#include <gtest/gtest.h>

#include <vector>

#include "gui/platform/qt_text.h"

// Both capacities include the terminator, but one counts UTF-16 units and the other UTF-8 bytes,
// so the same number can cut the same text differently.
TEST(TextCut, NeverSplitsACharacterInEitherWidth) {
    struct Case {
        const char* text;  // UTF-8
        int capacity;
        const char* utf16Cut;
        const char* eightBitCut;
    };
    // The two Chinese characters take one unit or three bytes each. Capacity 4 leaves three,
    // enough for both in UTF-16 but for one in UTF-8; capacity 3 leaves two bytes, so nothing.
    const Case cases[] = {
        {"Vesk", 5, "Vesk", "Vesk"},
        {"Vesk", 4, "Ves", "Ves"},
        {"Vesk", 1, "", ""},
        {"Vesk", 0, "", ""},
        {"Gr\xC3\xBCn", 4, "Gr\xC3\xBC", "Gr"},  // ü takes two bytes
        {"\xE7\xBA\xA2\xE8\x89\xB2", 4, "\xE7\xBA\xA2\xE8\x89\xB2", "\xE7\xBA\xA2"},
        {"\xE7\xBA\xA2\xE8\x89\xB2", 3, "\xE7\xBA\xA2\xE8\x89\xB2", ""},
        {"a\xF0\x9F\x94\xB4z", 3, "a", "a"},  // a surrogate pair, four bytes
        {"a\xF0\x9F\x94\xB4z", 4, "a\xF0\x9F\x94\xB4", "a"},
        {"a\xF0\x9F\x94\xB4z", 6, "a\xF0\x9F\x94\xB4z", "a\xF0\x9F\x94\xB4"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(CutToUtf16Capacity(text, c.capacity), QString::fromUtf8(c.utf16Cut))
            << c.text << " " << c.capacity;
        EXPECT_EQ(CutToEightBitCapacity(text, c.capacity), QString::fromUtf8(c.eightBitCut))
            << c.text << " " << c.capacity;
    }
}

TEST(TextCut, CopiesIntoABufferWithItsTerminator) {
    // The filler shows which cells a copy has touched.
    std::vector<SysChar> buffer(8, SysChar('#'));
    // Capacity 3 holds two characters and the terminator; the result counts the characters only.
    EXPECT_EQ(CopyToSysBuffer(QStringLiteral("Vesk"), buffer.data(), 3), 2);
    EXPECT_EQ(ToQString(buffer.data()), QStringLiteral("Ve"));
    EXPECT_EQ(buffer[3], SysChar('#'));
    // With capacity 0 not even a terminator may be written, so the earlier text stays.
    EXPECT_EQ(CopyToSysBuffer(QStringLiteral("Vesk"), buffer.data(), 0), 0);
    EXPECT_EQ(ToQString(buffer.data()), QStringLiteral("Ve"));
    EXPECT_EQ(ToQString(ToSysString(QString::fromUtf8("\xD7\xA2\xD7\x91"))),
              QString::fromUtf8("\xD7\xA2\xD7\x91"));
}
