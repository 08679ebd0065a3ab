// The colour table and the pen and brush lists of drawing files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/colors.h"
#include "kernel/pens.h"
#include "kernel/records.h"
#include "kernel/stream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds a TStift when pen is true, otherwise a TPinsel, from the given bytes and returns the
// EStreamError message. A record that reads without error yields "no error", so a test expecting a
// message fails visibly.
std::string StreamErrorOf(const Bytes& bytes, bool pen) {
    TMemoryStream s(bytes);
    try {
        if (pen)
            TStift p(s);
        else
            TPinsel b(s);
    } catch (const EStreamError& e) {
        return e.what();
    }
    return "no error";
}

} // namespace

// The distances in the comments below are sums of per-channel differences. For example, 0x818000
// is 126 + 128 = 254 from blue 0xFF0000 but 129 + 127 = 256 from green 0x00FF00, so index 3 wins;
// equal sums go to the lower index.
TEST(Colors, IndexOfIsTheNearestEntryWithTiesToTheLowerIndex) {
    struct Case {
        TColor color;
        int index;
    };
    const Case cases[] = {
        {0x808080, 1}, // light grey 192 beats black 384
        {0x808000, 3}, // 255 from blue and from green: blue wins the tie
        {0xFFFF00, 3}, // a tie of blue, green and white
        {0x818000, 3}, // one nearer blue
        {0x808100, 7}, // one nearer green
        {0x0000F0, 2}, {0x10FF10, 7}, {0x003F70, 6}, {0xFF000A, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorIndexOf(c.color), c.index) << std::hex << c.color;
    // Every one of the nine table entries maps back to its own index, so no entry is shadowed by
    // an equal one earlier in the table.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(ColorIndexOf(ColorTable[i]), i);
}

TEST(Colors, StoredIndexOutsideTheTableGivesBlack) {
    EXPECT_EQ(ColorOfIndex(3), 0xFF0000u);
    // Only indices 0 to 8 are in the table; 9 and -1 both fall back to black, 0.
    EXPECT_EQ(ColorOfIndex(9), 0u);
    EXPECT_EQ(ColorOfIndex(-1), 0u);
}

TEST(PenList, StartsWithTheFourStandardPens) {
    const TStiftListe pens;
    ASSERT_EQ(pens.Count(), 4);
    EXPECT_EQ(pens[0], TStift(0, 0x000000, 0, 0));
    EXPECT_EQ(pens[1], TStift(1, 0xC0C0C0, 0, 0));
    EXPECT_EQ(pens[2], TStift(1, 0x00FF00, 3, 3));
    EXPECT_EQ(pens[3], TStift(0, 0xFF0000, 3, 3));

    const TPinselListe brushes;
    ASSERT_EQ(brushes.Count(), 4);
    EXPECT_EQ(brushes[0], TPinsel(0, 0x000000, 0));
    EXPECT_EQ(brushes[1], TPinsel(0, 0xC0C0C0, 0));
    EXPECT_EQ(brushes[2], TPinsel(0, 0x00FF00, 0));
    EXPECT_EQ(brushes[3], TPinsel(0, 0xFF0000, 0));
}

// FindOrAddPen takes a colour index, not a colour, and answers a 1-based position. (1, 7, 3, 3) is
// the third standard pen because index 7 is 0x00FF00. A pen not yet present is appended, here as
// number 5, and asking again returns 5 without growing the list.
TEST(PenList, FindOrAddReturnsTheFirstMatchOrAppends) {
    TStiftListe pens;
    EXPECT_EQ(pens.FindOrAddPen(0, 0, 0, 0), 1);
    EXPECT_EQ(pens.FindOrAddPen(1, 7, 3, 3), 3);
    EXPECT_EQ(pens.FindOrAddPen(0, 3, 3, 3), 4);
    EXPECT_EQ(pens.FindOrAddPen(0, 2, 1, 1), 5);
    EXPECT_EQ(pens.FindOrAddPen(0, 2, 1, 1), 5);
    EXPECT_EQ(pens.Count(), 5);
    EXPECT_EQ(pens[4], TStift(0, 0x0000FF, 1, 1));
    // Each field counts: differing widths, colour or style make new entries.
    EXPECT_EQ(pens.FindOrAddPen(0, 2, 1, 2), 6);
    EXPECT_EQ(pens.FindOrAddPen(2, 2, 1, 1), 7);
    EXPECT_EQ(pens.FindOrAddPen(0, 8, 1, 1), 8);
    // The style is compared in 16 bits: 65536 is style 0.
    EXPECT_EQ(pens.FindOrAddPen(65536, 0, 0, 0), 1);
    EXPECT_EQ(pens.Count(), 8);
}

// The brush list behaves the same way. Index 3 finds the fourth standard brush, index 2 (0x0000FF)
// is not among them and becomes number 6, and changing only the first or only the third argument
// also makes a new entry.
TEST(BrushList, FindOrAddReturnsTheFirstMatchOrAppends) {
    TPinselListe brushes;
    EXPECT_EQ(brushes.FindOrAddBrush(0, 0, 0), 1);
    EXPECT_EQ(brushes.FindOrAddBrush(0, 3, 0), 4);
    EXPECT_EQ(brushes.FindOrAddBrush(0, 5, 0), 5);
    EXPECT_EQ(brushes.FindOrAddBrush(0, 2, 0), 6);
    EXPECT_EQ(brushes.FindOrAddBrush(0, 5, 0), 5);
    EXPECT_EQ(brushes.FindOrAddBrush(1, 5, 0), 7);
    EXPECT_EQ(brushes.FindOrAddBrush(0, 5, 1), 8);
    EXPECT_EQ(brushes[4], TPinsel(0, 0xFF00FF, 0));
}

// A pen record is 12 bytes: tag 150 (0x96), three 16-bit fields, then the colour as four
// little-endian bytes. A brush record is 10 bytes: tag 151 (0x97), a 16-bit field, the colour and
// a last 16-bit field.
TEST(PenRecords, ByteLayout) {
    TMemoryStream p;
    TStift(1, 0x00FF00, 3, 3).SaveToStream(p);
    EXPECT_EQ(p.Bytes(),
              (Bytes{0x96, 0x00, 0x01, 0x00, 0x03, 0x00, 0x03, 0x00, 0x00, 0xFF, 0x00, 0x00}));
    TMemoryStream b;
    TPinsel(0, 0x0000FF, 0).SaveToStream(b);
    EXPECT_EQ(b.Bytes(), (Bytes{0x97, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00}));
}

// The first two records are long enough but carry the other record's tag; the third has the right
// pen tag but only 9 of the 12 bytes.
TEST(PenRecords, WrongTagsAndShortRecordsFail) {
    EXPECT_EQ(StreamErrorOf({0x97, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true),
              "Stift-Daten erwartet!");
    EXPECT_EQ(StreamErrorOf({0x96, 0x00, 0, 0, 0, 0, 0, 0, 0, 0}, false), "Pinsel-Daten erwartet!");
    EXPECT_EQ(StreamErrorOf({0x96, 0x00, 0, 0, 0, 0, 0, 0, 0xFF}, true), "Unerwartetes Dateiende!");
}

TEST(PenList, ListsRoundTripWithFramingAndTags) {
    TStiftListe pens;
    pens.FindOrAddPen(2, 4, 2, 2);
    TPinselListe brushes;
    brushes.FindOrAddBrush(0, 6, 0);

    TMemoryStream s;
    WriteInt16(s, tagPenList);
    pens.SaveToStream(s);
    WriteInt16(s, tagBrushList);
    brushes.SaveToStream(s);
    const Bytes& bytes = s.Bytes();
    // Tag 147, then the framing 5, 6, 5 and the first pen record with its tag 150.
    ASSERT_GE(bytes.size(), 10u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 10),
              (Bytes{0x93, 0x00, 0x05, 0x00, 0x06, 0x00, 0x05, 0x00, 0x96, 0x00}));
    // The total is 126 bytes: for each list a 2-byte tag and a 6-byte header, then five 12-byte
    // pens or five 10-byte brushes. Each list holds the four standard entries plus the one added.
    EXPECT_EQ(bytes.size(), 2u + 6 + 5 * 12 + 2 + 6 + 5 * 10);

    s.Seek(0);
    ASSERT_EQ(ReadInt16(s), tagPenList);
    const TStiftListe pensBack(s);
    ASSERT_EQ(ReadInt16(s), tagBrushList);
    const TPinselListe brushesBack(s);
    // Reading back consumes exactly what was written, headers and records alike.
    EXPECT_EQ(s.Remaining(), 0u);
    ASSERT_EQ(pensBack.Count(), 5);
    ASSERT_EQ(brushesBack.Count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(pensBack[i], pens[i]);
        EXPECT_EQ(brushesBack[i], brushes[i]);
    }
}

TEST(PenList, DamagedListsFail) {
    // A pen list whose second record is a brush.
    TMemoryStream s;
    // The header claims two records; the 12-byte pen, the 10-byte brush and 2 bytes of padding
    // give the 24 bytes two pen records need.
    WriteListHeader(s, 2);
    TStift(0, 0, 0, 0).SaveToStream(s);
    TPinsel(0, 0, 0).SaveToStream(s);
    WriteInt16(s, 0); // padding, so the count check passes
    s.Seek(0);
    try {
        TStiftListe l(s);
        ADD_FAILURE() << "no error";
    } catch (const EStreamError& e) {
        EXPECT_STREQ(e.what(), "Stift-Daten erwartet!");
    }
    // A count far beyond the data is refused before anything is allocated.
    TMemoryStream big;
    // 30000 brush records would need 300000 bytes, but only one 10-byte record follows.
    WriteListHeader(big, 30000);
    TPinsel(0, 0, 0).SaveToStream(big);
    big.Seek(0);
    EXPECT_THROW(TPinselListe l(big), EStreamError);
}
