// Byte streams, the stream primitives and the reference records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "kernel/records.h"
#include "kernel/stream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The message of the stream error the call raises; fails the test when none is raised.
template <typename F> std::string StreamErrorOf(F&& f) {
    // On failure this reports without stopping the test and returns an empty string, so the
    // caller's comparison with the expected message fails too.
    try {
        f();
    } catch (const EStreamError& e) {
        return e.what();
    }
    ADD_FAILURE() << "no EStreamError";
    return {};
}

} // namespace

TEST(StreamPrimitives, Int16IsLittleEndianAndSignExtended) {
    struct Case {
        std::int32_t written;
        Bytes bytes;
        std::int32_t readBack;
    };
    // Writing keeps only the low 16 bits, little-endian. Reading sign-extends, so 32768 and 65535
    // come back as -32768 and -1, and 0x12345 comes back as 0x2345.
    const Case cases[] = {
        {0, {0x00, 0x00}, 0},
        {7, {0x07, 0x00}, 7},
        {300, {0x2C, 0x01}, 300},
        {-1, {0xFF, 0xFF}, -1},
        {32767, {0xFF, 0x7F}, 32767},
        {32768, {0x00, 0x80}, -32768},
        {65535, {0xFF, 0xFF}, -1},
        {-32768, {0x00, 0x80}, -32768},
        {0x12345, {0x45, 0x23}, 0x2345}, // only the low 16 bits are written
    };
    for (const Case& c : cases) {
        TMemoryStream out;
        WriteInt16(out, c.written);
        EXPECT_EQ(out.Bytes(), c.bytes) << c.written;
        TMemoryStream in(c.bytes);
        EXPECT_EQ(ReadInt16(in), c.readBack) << c.written;
        // Each value takes exactly two bytes.
        EXPECT_EQ(in.Remaining(), 0u);
    }
}

TEST(StreamPrimitives, RawValuesRoundTripWithTheirByteLayout) {
    TMemoryStream s;
    WriteDouble(s, 1.0);
    WriteColor(s, 0x00112233);
    WriteInt32(s, -2);
    WriteByte(s, 0xAB);
    // 1.0 is stored as IEEE 754 little-endian, with the exponent bytes F0 3F last. The colour and
    // the 32-bit integer take four little-endian bytes each (-2 is FE FF FF FF), and the byte
    // takes one, 17 bytes in all.
    EXPECT_EQ(s.Bytes(), (Bytes{0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0x33, 0x22, 0x11, 0x00, 0xFE, 0xFF,
                                0xFF, 0xFF, 0xAB}));
    s.Seek(0);
    EXPECT_EQ(ReadDouble(s), 1.0);
    EXPECT_EQ(ReadColor(s), 0x00112233u);
    EXPECT_EQ(ReadInt32(s), -2);
    EXPECT_EQ(ReadByte(s), 0xAB);

    TMemoryStream d;
    const double values[] = {-0.0, 1e-300, 3.141592653589793,
                             std::numeric_limits<double>::infinity()};
    for (double v : values)
        WriteDouble(d, v);
    d.Seek(0);
    for (double v : values) {
        const double r = ReadDouble(d);
        EXPECT_EQ(r, v);
        // -0.0 equals 0.0 under EXPECT_EQ, so the sign bit is checked on its own to see that the
        // raw bits round-trip.
        EXPECT_EQ(std::signbit(r), std::signbit(v));
    }
}

TEST(StreamPrimitives, StringsAreCountedWindows1252Bytes) {
    TMemoryStream s;
    WriteStr(s, "P1");
    WriteStr(s, "");
    WriteStr(s, "Maß €");
    // Each string is a 16-bit byte count followed by its Windows-1252 bytes, converted from and
    // back to UTF-8. ß becomes 0xDF and € becomes 0x80, so "Maß €" counts 5, not the 7 bytes of
    // its UTF-8 form. The empty string is just a zero count.
    EXPECT_EQ(s.Bytes(),
              (Bytes{0x02, 0x00, 'P', '1', 0x00, 0x00, 0x05, 0x00, 'M', 'a', 0xDF, ' ', 0x80}));
    s.Seek(0);
    EXPECT_EQ(ReadStr(s), "P1");
    EXPECT_EQ(ReadStr(s), "");
    EXPECT_EQ(ReadStr(s), "Maß €");
    EXPECT_EQ(s.Remaining(), 0u);
}

TEST(StreamPrimitives, StringLengthLimitCountsEncodedBytes) {
    // 65535 umlauts are 131070 UTF-8 bytes but fit as 65535 Windows-1252 bytes.
    std::string fits;
    for (int i = 0; i < 65535; ++i)
        fits += "ä";
    TMemoryStream s;
    WriteStr(s, fits);
    // 65535 bytes plus the 2-byte count.
    EXPECT_EQ(s.Size(), 65537u);
    s.Seek(0);
    EXPECT_EQ(ReadStr(s), fits);

    TMemoryStream t;
    // 65536 single-byte characters exceed the 16-bit count by one, and the message names the 65535
    // limit.
    const std::string message = StreamErrorOf([&] { WriteStr(t, std::string(65536, 'a')); });
    EXPECT_NE(message.find("65535"), std::string::npos) << message;
    EXPECT_EQ(t.Size(), 0u); // nothing half-written
}

TEST(StreamPrimitives, ShortReadsAreStreamErrors) {
    // Every short read raises the same message, whatever the type being read.
    const std::string eof = "Unerwartetes Dateiende!";
    EXPECT_EQ(StreamErrorOf([] {
                  TMemoryStream s(Bytes{0x01});
                  ReadInt16(s);
              }),
              eof);
    EXPECT_EQ(StreamErrorOf([] {
                  TMemoryStream s(Bytes{1, 2, 3, 4, 5, 6, 7});
                  ReadDouble(s);
              }),
              eof);
    EXPECT_EQ(StreamErrorOf([] {
                  TMemoryStream s;
                  ReadByte(s);
              }),
              eof);
    // A string whose count promises more bytes than there are.
    EXPECT_EQ(StreamErrorOf([] {
                  TMemoryStream s(Bytes{0xFF, 0xFF, 'a', 'b'});
                  ReadStr(s);
              }),
              eof);
}

TEST(StreamPrimitives, CheckCountRefusesWhatTheRestCannotHold) {
    TMemoryStream s(Bytes(12, 0));
    // CheckCount(s, count, size) compares count × size with the bytes after the position. With 10
    // bytes left, 0 × 4, 2 × 4 = 8 and 5 × 2 = 10 fit (equality is allowed), 3 × 4 = 12 does not,
    // and a negative count is refused outright.
    ReadInt16(s); // 10 bytes remain
    EXPECT_NO_THROW(CheckCount(s, 0, 4));
    EXPECT_NO_THROW(CheckCount(s, 2, 4));
    EXPECT_NO_THROW(CheckCount(s, 5, 2));
    EXPECT_THROW(CheckCount(s, 3, 4), EStreamError);
    EXPECT_THROW(CheckCount(s, -1, 4), EStreamError);
    // A product that would overflow 64 bits is still refused.
    EXPECT_THROW(CheckCount(s, std::numeric_limits<std::int64_t>::max(), 16), EStreamError);
}

TEST(MemoryStream, WritesOverwriteAndExtendAtThePosition) {
    TMemoryStream s;
    WriteInt16(s, 0x0201);
    WriteInt16(s, 0x0403);
    // Seek(1) makes the next write overwrite bytes 1 and 2 with 09 0A. The following byte replaces
    // index 3, and the write at position 4, the end, extends the stream to 5. Seeking beyond that
    // end, to 6, raises an error.
    s.Seek(1);
    WriteInt16(s, 0x0A09);
    EXPECT_EQ(s.Bytes(), (Bytes{0x01, 0x09, 0x0A, 0x04}));
    WriteByte(s, 0x05);
    EXPECT_EQ(s.Bytes(), (Bytes{0x01, 0x09, 0x0A, 0x05}));
    WriteByte(s, 0x06);
    EXPECT_EQ(s.Size(), 5u);
    EXPECT_EQ(s.Position(), 5u);
    EXPECT_THROW(s.Seek(6), EStreamError);
}

class FileStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random seed and the test name keep the file apart from other tests. It is removed
        // before and after, so a leftover file cannot pass for a fresh one.
        Path =
            (std::filesystem::temp_directory_path() /
             ("vorlik_stream_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
              "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".bin"))
                .string();
        std::filesystem::remove(Path);
    }
    void TearDown() override { std::filesystem::remove(Path); }
    std::string Path;
};

TEST_F(FileStreamTest, WrittenFileReadsBackAndReportsItsSize) {
    {
        TFileStream out(Path, TFileStream::TMode::Create);
        WriteStr(out, "VORLIK 1.4");
        WriteInt16(out, 147);
        WriteDouble(out, 37.795);
        // 22 bytes: 2 + 10 for the string, 2 for the integer and 8 for the double.
        EXPECT_EQ(out.Position(), 22u);
        // The writing stream is closed before the same file is reopened for reading.
        out.Close();
    }
    TFileStream in(Path, TFileStream::TMode::OpenRead);
    EXPECT_EQ(in.Size(), 22u);
    EXPECT_EQ(ReadStr(in), "VORLIK 1.4");
    EXPECT_EQ(ReadInt16(in), 147);
    EXPECT_EQ(in.Remaining(), 8u);
    EXPECT_EQ(ReadDouble(in), 37.795);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(StreamErrorOf([&] { ReadInt16(in); }), "Unerwartetes Dateiende!");
}

TEST_F(FileStreamTest, CreatingEmptiesAnExistingFile) {
    {
        TFileStream out(Path, TFileStream::TMode::Create);
        WriteInt32(out, 1);
        out.Close();
    }
    {
        // Create truncates: the earlier four bytes are gone and only the new byte remains.
        TFileStream out(Path, TFileStream::TMode::Create);
        WriteByte(out, 9);
        out.Close();
    }
    TFileStream in(Path, TFileStream::TMode::OpenRead);
    EXPECT_EQ(in.Size(), 1u);
    EXPECT_EQ(ReadByte(in), 9);
}

TEST_F(FileStreamTest, MissingFileAndUnwritablePlaceAreStreamErrors) {
    const std::string missing =
        StreamErrorOf([&] { TFileStream(Path, TFileStream::TMode::OpenRead); });
    // The message of a failed open names the path.
    EXPECT_NE(missing.find(Path), std::string::npos) << missing;
    const std::string noDir = Path + "/nicht_da/datei.geo";
    EXPECT_THROW(TFileStream(noDir, TFileStream::TMode::Create), EStreamError);
}

// ---------------------------------------------------------------- records

TEST(ObjNum, EncodesTagAndNumber) {
    TMemoryStream s;
    TObjNum(7).SaveToStream(s);
    // Tag 152 (0x98), then the number, both as 16-bit little-endian values.
    EXPECT_EQ(s.Bytes(), (Bytes{0x98, 0x00, 0x07, 0x00}));
    s.Seek(0);
    EXPECT_EQ(TObjNum(s).Num, 7);
}

TEST(ObjNum, WrongTagOrShortRecordFails) {
    EXPECT_EQ(StreamErrorOf([] {
                  TMemoryStream s(Bytes{0x99, 0x00, 0x07, 0x00}); // 153
                  TObjNum n(s);
              }),
              "ObjektPointer erwartet!");
    // The tag is right, but the 16-bit number lacks its second byte.
    EXPECT_EQ(StreamErrorOf([] {
                  TMemoryStream s(Bytes{0x98, 0x00, 0x07});
                  TObjNum n(s);
              }),
              "Unerwartetes Dateiende!");
}

TEST(ObjPtrList, EncodingMatchesTheStoredLayout) {
    TObjPtrList list;
    list.Add(7);
    list.Add(300);
    TMemoryStream s;
    list.SaveToStream(s);
    // The list starts with tag 50 (0x32), then the framing: count 2, count + 1 = 3, and 5. Each
    // entry follows as a 4-byte TObjNum record, and 300 is 0x012C.
    EXPECT_EQ(s.Bytes(), (Bytes{0x32, 0x00, 0x02, 0x00, 0x03, 0x00, 0x05, 0x00, 0x98, 0x00, 0x07,
                                0x00, 0x98, 0x00, 0x2C, 0x01}));
    s.Seek(0);
    const TObjPtrList back(s);
    EXPECT_EQ(back, list);
    EXPECT_EQ(s.Remaining(), 0u);

    TMemoryStream e;
    TObjPtrList().SaveToStream(e);
    // An empty list is count 0, then 1 and 5, and no records.
    EXPECT_EQ(e.Bytes(), (Bytes{0x32, 0x00, 0x00, 0x00, 0x01, 0x00, 0x05, 0x00}));
}

TEST(ObjPtrList, EmptyListConsumesExactlyItsHeader) {
    TMemoryStream s(Bytes{0x32, 0x00, 0x00, 0x00, 0x01, 0x00, 0x05, 0x00, 0xAA});
    const TObjPtrList list(s);
    EXPECT_EQ(list.Count(), 0);
    // The reader stops after the 8 header bytes and leaves the trailing 0xAA for whatever reads
    // next.
    EXPECT_EQ(s.Position(), 8u);
}

TEST(ObjPtrList, ReadersIgnoreTheSecondAndThirdFramingValue) {
    // The framing here is 1, 99, 0 instead of 1, 2, 5; only the count decides how many items are
    // read.
    TMemoryStream s(Bytes{0x32, 0x00, 0x01, 0x00, 0x63, 0x00, 0x00, 0x00, 0x98, 0x00, 0x04, 0x00});
    const TObjPtrList list(s);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0].Num, 4);
}

TEST(ObjPtrList, DamagedListsFail) {
    EXPECT_EQ(StreamErrorOf([] {
                  // 0x33 appears instead of the list tag 0x32.
                  TMemoryStream s(Bytes{0x33, 0x00, 0x00, 0x00, 0x01, 0x00, 0x05, 0x00});
                  TObjPtrList l(s);
              }),
              "ObjektPointerListe erwartet!");
    // The second item carries the wrong tag.
    EXPECT_EQ(StreamErrorOf([] {
                  TMemoryStream s(Bytes{0x32, 0x00, 0x02, 0x00, 0x03, 0x00, 0x05, 0x00, 0x98, 0x00,
                                        0x07, 0x00, 0x99, 0x00, 0x07, 0x00});
                  TObjPtrList l(s);
              }),
              "ObjektPointer erwartet!");
    // A count of 32767 with only one record behind it is refused before reading.
    EXPECT_THROW(
        {
            TMemoryStream s(
                Bytes{0x32, 0x00, 0xFF, 0x7F, 0x00, 0x80, 0x05, 0x00, 0x98, 0x00, 0x07, 0x00});
            TObjPtrList l(s);
        },
        EStreamError);
}

TEST(ObjPtrList, NegativeCountReadsAsEmpty) {
    // The count was read as a loop bound: a negative one reads no items.
    TMemoryStream s(Bytes{0x32, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x05, 0x00});
    // 0xFFFF reads as -1. Unlike CheckCount, which refuses -1, the list reader takes it as zero
    // items and leaves the position after the header.
    const TObjPtrList list(s);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(s.Position(), 8u);
}

TEST(ObjPtrList, VectorLikeEditingKeepsInsertionOrder) {
    TObjPtrList l;
    l.Add(5);
    l.Add(9);
    // Insert(i, n) puts n before position i, and i equal to the count appends. The list [5, 9]
    // becomes [3, 5, 9], then [3, 5, 9, 11], then [3, 5, 7, 9, 11].
    l.Insert(0, 3); // a label registers itself at the front
    l.Insert(3, 11);
    l.Insert(2, 7);
    std::vector<int> nums;
    for (const TObjNum& n : l)
        nums.push_back(n.Num);
    EXPECT_EQ(nums, (std::vector<int>{3, 5, 7, 9, 11}));
    EXPECT_EQ(l.IndexOf(9), 3);
    EXPECT_EQ(l.IndexOf(4), -1);
    // Duplicates are kept, giving [3, 5, 7, 9, 11, 5]; after Delete(1) the remaining 5 sits at
    // index 4.
    l.Add(5);
    EXPECT_EQ(l.IndexOf(5), 1); // the first occurrence
    l.Delete(1);
    EXPECT_EQ(l.IndexOf(5), 4);
    EXPECT_EQ(l.Count(), 5);
    l.Clear();
    EXPECT_TRUE(l.Empty());
}

TEST(ListFraming, WritesCountCountPlusOneAndFive) {
    TMemoryStream s;
    WriteListHeader(s, 4);
    // The header is count, count + 1 and 5, each as a 16-bit value.
    EXPECT_EQ(s.Bytes(), (Bytes{0x04, 0x00, 0x05, 0x00, 0x05, 0x00}));
    s.Seek(0);
    EXPECT_EQ(ReadListHeader(s), 4);
    EXPECT_EQ(s.Remaining(), 0u);

    TMemoryStream big;
    EXPECT_NO_THROW(WriteListHeader(big, 32767));
    // 32768 would read back as a negative count: refuse rather than write a broken file.
    EXPECT_THROW(WriteListHeader(big, 32768), EStreamError);
}
