// Macro files: the record byte for byte, the reader's result codes, hostile counts, refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "macro_fixture.h"
#include "macros/macro_texts.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// "VORLIK 1.4", 145, "mein", "Höhe", reserved 0, error 0, 2 commands (3, 5), a point start
// command and a fixed-radius circle of radius 2.5 as target, the end byte.
const Bytes kTwoCommands = {
    0x0A, 0x00, 'V',  'O',  'R',  'L',  'I',  'K',  ' ',  '1',  '.', '4', //
    0x91, 0x00,                                                           //
    0x04, 0x00, 'm',  'e',  'i',  'n',                                    //
    0x04, 0x00, 'H',  0xF6, 'h',  'e',                                    //
    0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x03, 0x00, 0x05, 0x00,           //
    0x92, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1D, 0x00,           //
    0x00, 0x00, 0x00, 0x00, 0x9C, 0xFF,                                   //
    0x92, 0x00, 0x02, 0x00, 0x07, 0x00, 0x02, 0x00, 0x2A, 0x00,           //
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00,                                   //
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x40,                       //
    0x00,
};

// Each test gets its own directory under the system temp path, named by process id and test name,
// so concurrent runs do not share files; the destructor removes it with its contents.
struct MacroFiles : MacroFixture {
    std::filesystem::path Dir;

    MacroFiles() {
        Dir = std::filesystem::temp_directory_path() /
              ("vorlik_mak_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(Dir);
    }
    ~MacroFiles() override { std::filesystem::remove_all(Dir); }

    std::string Write(const std::string& name, const Bytes& bytes) {
        const std::string path = (Dir / name).string();
        // The stream is a temporary that is closed at the end of this statement, so the file is
        // complete when the path is returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    static Bytes ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(MacroFiles, HandWrittenBytesReadAndWrittenAgain) {
    TMakro m;
    // The name passed to the reader is kept as the macro's file name.
    ASSERT_EQ(ReadMacroBytes(kTwoCommands.data(), kTwoCommands.size(), "x.MAK", m), mlLoaded);
    EXPECT_EQ(m.Name, "mein");
    EXPECT_EQ(m.Description, "Höhe");
    EXPECT_EQ(m.MacroFileName, "x.MAK");
    ASSERT_EQ(m.Count(), 2);
    EXPECT_EQ(m.At(0).ObjType, 29);
    EXPECT_EQ(m.At(0).Parents[3], -100);
    EXPECT_EQ(m.At(1).NewNum, 7);
    EXPECT_EQ(m.At(1).Data, 2.5);
    EXPECT_EQ(m.MinNum, 0);
    EXPECT_EQ(MacroFileBytes(m), kTwoCommands);

    // The same macro built in memory writes the same bytes.
    TMakro built("mein", "Höhe");
    // Only the fields set below are filled in and every other field keeps its default, so equal
    // bytes show that those defaults are what the table holds.
    built.Commands.resize(2);
    built.At(0).OldNum = 1;
    built.At(0).ObjType = 29;
    built.At(0).Parents[3] = -100;
    built.At(1) = m.At(1);
    EXPECT_EQ(MacroFileBytes(built), kTwoCommands);
}

TEST_F(MacroFiles, TermMacroSurvivesTheFileAndPlaysFromIt) {
    TGPoint* A = Point("A", 100, 100);
    TGPoint* B = Point("B", 200, 100);
    TGPoint* C = Point("C", 300, 300);
    auto* k = Add(new TGXCircle(doc, C->Num, "d(A;B)*0.0004+1", true));
    TMakro& recorded = Record({A, B, C}, {k});
    ASSERT_EQ(recorded.ErrorCode, 0);
    const std::string path = (Dir / "term.MAK").string();
    // Saving macro 0 writes the file and records the path on that macro, and the bytes on disk
    // equal MacroFileBytes of it.
    ASSERT_EQ(SaveMacroFile(ctx, path, 0), msWritten);
    EXPECT_EQ(recorded.MacroFileName, path);
    const Bytes first = ReadAll(path);
    EXPECT_EQ(first, MacroFileBytes(recorded));

    ASSERT_EQ(LoadMacroFile(ctx, path), mlLoaded);
    ASSERT_EQ(LoadMacroFile(ctx, path), mlLoaded);
    // The count is the recorded macro plus two loads, so index 1 is the first loaded copy.
    ASSERT_EQ(List().Count(), 3); // loading twice gives two macros
    TMakro& loaded = List().At(1);
    EXPECT_EQ(loaded.MacroFileName, path);
    EXPECT_EQ(MacroFileBytes(loaded), first);

    TGPoint* P = Point("P", 400, 400);
    TGPoint* Q = Point("Q", 400, 500);
    TGPoint* R = Point("R", 600, 300);
    // P to Q is 100 screen units. The term works in units of ScreenScale, so d(P;Q) is
    // 100/ScreenScale and the radius is converted back: (100/s*0.0004+1)*s.
    EXPECT_EQ(Play({P, Q, R}, 1), TPlayStep::Executed);
    ASSERT_EQ(loaded.ErrorCode, 0);
    auto* played = static_cast<TGXCircle*>(Target(loaded));
    ASSERT_EQ(played->ObjType, otXCircle);
    EXPECT_NEAR(played->Radius, (100 / ctx.ScreenScale * 0.0004 + 1) * ctx.ScreenScale, 1e-9);
    EXPECT_TRUE(played->TermTree.Text.find("d(") == 0) << played->TermTree.Text;
}

TEST_F(MacroFiles, ReaderResults) {
    // The new magic overwrites the text after the two length bytes; each replacement has the same
    // ten characters, so the length prefix stays correct.
    const auto withMagic = [](const std::string& magic) {
        Bytes b = kTwoCommands;
        std::copy(magic.begin(), magic.end(), b.begin() + 2);
        return b;
    };
    Bytes wrongMarker = kTwoCommands;
    wrongMarker[12] = 0x90;
    Bytes brokenCommand = kTwoCommands;
    brokenCommand[52] = 0x93;
    Bytes hostileCount = kTwoCommands;
    hostileCount[30] = 0xFF;
    hostileCount[31] = 0x7F;
    // Dropping the last nine bytes cuts off the end byte and part of the command before it.
    Bytes shortFile(kTwoCommands.begin(), kTwoCommands.end() - 9);
    struct TCase {
        const char* Name;
        Bytes File;
        int Result;
    };
    const TCase cases[] = {
        {"1.2", withMagic("VORLIK 1.2"), mlLoaded},
        {"0.9", withMagic("VORLIK 0.9"), mlLoaded},
        {"1.5", withMagic("VORLIK 1.5"), mlNotAMacroFile},
        {"0.8", withMagic("VORLIK 0.8"), mlNotAMacroFile},
        {"marker", wrongMarker, mlNotAMacroFile},
        {"command marker", brokenCommand, mlCommandExpected},
        {"count", hostileCount, mlNotAMacroFile},
        {"short", shortFile, mlNotAMacroFile},
        {"empty", Bytes{}, mlNotAMacroFile},
    };
    int loaded = 0;
    for (const TCase& c : cases) {
        // After each case the list holds exactly the macros loaded so far, so a refused file adds
        // none.
        EXPECT_EQ(LoadMacroFile(ctx, Write(std::string(c.Name) + ".MAK", c.File)), c.Result)
            << c.Name;
        if (c.Result == mlLoaded) ++loaded;
        EXPECT_EQ(List().Count(), loaded) << c.Name;
    }
    // A file that cannot be opened gets its own code, distinct from a file that opens but is
    // refused.
    EXPECT_EQ(LoadMacroFile(ctx, (Dir / "missing.MAK").string()), mlNotOpened);
    EXPECT_EQ(List().Count(), loaded);
}

// Saving refuses numbers outside the signed 16-bit range: 40000 exceeds 32767 and -40000 is below
// -32768.
TEST_F(MacroFiles, NumbersBeyondSixteenBitsAreRefusedBeforeTheFileIsTouched) {
    const std::string path = Write("old.MAK", kTwoCommands);
    TMakro m;
    ASSERT_EQ(ReadMacroBytes(kTwoCommands.data(), kTwoCommands.size(), path, m), mlLoaded);
    // Cleared so the checks below can see that a failed save does not set the file name.
    m.MacroFileName.clear();
    // A pointer to member runs the same check for OldNum and NewNum.
    for (std::int32_t TMakroCmd::*field : {&TMakroCmd::OldNum, &TMakroCmd::NewNum}) {
        TMakro big = m;
        big.At(1).*field = 40000;
        EXPECT_EQ(SaveMacroFile(big, path), msFailed);
        EXPECT_TRUE(big.MacroFileName.empty());
    }
    TMakro bigParent = m;
    bigParent.At(1).Parents[1] = -40000;
    EXPECT_EQ(SaveMacroFile(bigParent, path), msFailed);
    // After three refused saves the file still holds its first bytes, so the range check comes
    // before the file is opened.
    EXPECT_EQ(ReadAll(path), kTwoCommands);
    // Within range it is written, through the same path.
    m.Name = "neu";
    EXPECT_EQ(SaveMacroFile(m, path), msWritten);
    EXPECT_EQ(m.MacroFileName, path);
    EXPECT_EQ(ReadAll(path), MacroFileBytes(m));
    // A path inside a directory that does not exist fails as well.
    EXPECT_EQ(SaveMacroFile(m, (Dir / "no" / "such" / "dir.MAK").string()), msFailed);
}

} // namespace
