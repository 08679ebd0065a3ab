// Conversion between UTF-8 and the Windows-1252 bytes of the program's files.
#include <gtest/gtest.h>

#include <string>

#include "kernel/cp1252.h"

TEST(Cp1252, GermanTextRoundTrips) {
    const std::string text = "Größe äöüßÄÖÜ € 90° «Kreis» – Dreieck…";
    const std::string bytes = Utf8ToCp1252(text);
    EXPECT_EQ(bytes, "Gr\xF6\xDF"
                     "e \xE4\xF6\xFC\xDF\xC4\xD6\xDC \x80 90\xB0 \xABKreis\xBB \x96 Dreieck\x85");
    EXPECT_EQ(Cp1252ToUtf8(bytes), text);
}

TEST(Cp1252, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string utf8 = Cp1252ToUtf8(all);
    EXPECT_EQ(Utf8ToCp1252(utf8), all);
    // The undefined bytes become their C1 code points.
    EXPECT_EQ(Cp1252ToUtf8("\x81\x9D"), "\xC2\x81\xC2\x9D");
    EXPECT_EQ(Cp1252ToUtf8("\x80\x9F\xFF"), "€Ÿÿ");
}

TEST(Cp1252, UnmappableCharactersBecomeQuestionMarks) {
    struct Case {
        std::string utf8, bytes;
    };
    const Case cases[] = {
        {"α = 30°", "? = 30\xB0"},
        {"√2", "?2"},
        {"😀x", "?x"},      // four-byte sequence, one character
        {"\xC2\x80", "?"}, // U+0080 has no place in Windows-1252
        {"a\xFF"
         "b",
         "a?b"},                      // a byte that never occurs in UTF-8
        {"\x80", "?"},                // stray continuation byte
        {"\xE2\x82", "?"},            // truncated euro sign at the end
        {"\xE2\x82z", "?z"},          // truncated in the middle: one '?', the next byte kept
        {"\xC0\xAF", "??"},           // overlong form
        {"\xED\xA0\x80", "???"},      // surrogate
        {"\xF4\x90\x80\x80", "????"}, // beyond U+10FFFF
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.bytes) << c.utf8;
}
