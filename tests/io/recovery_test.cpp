// Crash recovery files: what they hold, the lock that tells a live run from one that is over,
// and damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

#include "document/geoobjliste.h"
#include "generators/random_construction.h"
#include "io/geofile.h"
#include "io/recovery.h"
#include "kernel/null_surface.h"

namespace fs = std::filesystem;

namespace {

// Tests for crash recovery files. Each test gets a random drawing on a null surface and a folder
// under the temp directory, named by process id and test name, which is wiped before and after the
// test. Recovery data is written to memory or to files and read back with ReadRecovery or
// LoadRecovery. Drawings are compared by the bytes WriteDrawing gives for each. The lock test
// forks a child that writes a file and exits without cleanup, then checks that only that file is
// offered while a live one stays hidden.
struct RecoveryFixture : ::testing::Test {
    TContext ctx;
    TNullSurface surface;
    TGeoObjListe doc{ctx};
    fs::path dir;
    RecoveryFixture() {
        ctx.World.SetRect(TRect{0, 0, 800, 600});
        ctx.Surface = &surface;
        random_construction(doc, 77, 40);
        dir = fs::temp_directory_path() /
              ("vorlik_recovery_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name()) /
              "state" / "vorlik";
        // The wiped folder is two levels above the recovery folder, so files left by an earlier
        // run with the same id and test name cannot change the result.
        fs::remove_all(dir.parent_path().parent_path());
    }
    ~RecoveryFixture() override { fs::remove_all(dir.parent_path().parent_path()); }

    std::vector<std::uint8_t> File(TGeoObjListe& d) {
        TMemoryStream s;
        WriteDrawing(s, d);
        return s.Bytes();
    }
};

TEST(RecoveryFolder, FollowsTheStateHomeOfTheDesktop) {
    // An absolute state home gets "vorlik" appended; a null or relative one falls back to the home
    // folder's .local/state; with neither usable the result is empty.
    EXPECT_EQ(RecoveryFolder("/x/state", "/home/a"), "/x/state/vorlik");
    EXPECT_EQ(RecoveryFolder(nullptr, "/home/a"), "/home/a/.local/state/vorlik");
    EXPECT_EQ(RecoveryFolder("relative", "/home/a"), "/home/a/.local/state/vorlik");
    EXPECT_EQ(RecoveryFolder("", nullptr), "");
}

TEST_F(RecoveryFixture, HoldsTheDrawingAndItsFileNameAndLeavesThePenNumbersAlone) {
    std::vector<std::int32_t> pens;
    // Distinct pen numbers, 1000 upward, let the loop after writing show that WriteRecovery does
    // not renumber them.
    for (int i = 0; i < doc.Count(); ++i)
        pens.push_back(doc.At(i)->PenNum = 1000 + i);
    TMemoryStream s;
    WriteRecovery(s, doc, "/home/schüler/Dreieck.GEO");
    for (int i = 0; i < doc.Count(); ++i)
        EXPECT_EQ(doc.At(i)->PenNum, pens[static_cast<std::size_t>(i)]);
    s.Seek(0);
    TRecoveryLoad r = ReadRecovery(ctx, s);
    ASSERT_TRUE(r.Load.Doc);
    EXPECT_EQ(r.Load.Code, 0);
    EXPECT_EQ(r.FileName, "/home/schüler/Dreieck.GEO");
    EXPECT_TRUE(File(*r.Load.Doc) == File(doc));
}

TEST_F(RecoveryFixture, DamagedFilesGiveTheLoadersAnswer) {
    TMemoryStream good;
    WriteRecovery(good, doc, "a.GEO");
    const std::vector<std::uint8_t>& bytes = good.Bytes();
    struct TCase {
        const char* What;
        std::vector<std::uint8_t> Bytes;
        int Code;
        bool StreamError;
    };
    // The third case drops 19 + 4 + 5 bytes: the head, the four bytes before the name, and the
    // five bytes of "a.GEO", leaving a plain drawing without the recovery head.
    const std::vector<TCase> cases = {
        {"empty", {}, lrUnknownFormat, false},
        {"another head", {3, 0, 'a', 'b', 'c'}, lrUnknownFormat, false},
        {"a drawing file", std::vector<std::uint8_t>(bytes.begin() + 19 + 4 + 5, bytes.end()),
         lrUnknownFormat, false},
        {"a name longer than the file",
         [&] {
             auto b = bytes;
             // Byte 22 is the last of the four bytes after the 19-byte head, so the name claims a
             // length far beyond the file.
             b[22] = 0x7F;
             return b;
         }(),
         lrUnknownFormat, false},
        {"cut in the drawing", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 200), 0,
         true},
    };
    for (const TCase& c : cases) {
        TMemoryStream s(c.Bytes);
        TRecoveryLoad r = ReadRecovery(ctx, s);
        EXPECT_FALSE(r.Load.Doc) << c.What;
        EXPECT_EQ(r.Load.Code, c.Code) << c.What;
        // Only the cut drawing passes the head and fails in the stream: code 0, with a stream
        // error set.
        EXPECT_EQ(!r.Load.StreamError.empty(), c.StreamError) << c.What;
    }
    EXPECT_EQ(LoadRecovery(ctx, (dir / "missing.geo").string()).Load.Code, lrNotOpened);
}

// A run that is alive keeps its file; a run that ended without cleaning up (here a child
// process that ends without running destructors, as after SIGKILL) leaves its file for the
// next start; a clean end takes it away.
TEST_F(RecoveryFixture, OnlyFilesOfRunsThatAreOverAreOffered) {
    {
        // While this object lives its run counts as alive, so its file is not offered; leaving the
        // block removes both the file and its lock.
        TRecoveryFile mine(dir.string());
        ASSERT_TRUE(mine.Write(doc, "mine.GEO"));
        EXPECT_TRUE(fs::exists(mine.Path()));
        EXPECT_TRUE(AbandonedRecoveryFiles(dir.string()).empty());
        mine.Remove();
        EXPECT_FALSE(fs::exists(mine.Path()));
        ASSERT_TRUE(mine.Write(doc, "mine.GEO"));
    }
    EXPECT_TRUE(fs::is_empty(dir)) << "a clean end leaves nothing";

    const pid_t child = ::fork();
    if (child == 0) {
        // Neither delete nor _exit runs the destructor, so the file and lock stay as after a kill.
        auto* crashed = new TRecoveryFile(dir.string());
        const bool written = crashed->Write(doc, "/tmp/crashed.GEO");
        ::_exit(written ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    TRecoveryFile alive(dir.string());
    ASSERT_TRUE(alive.Write(doc, "alive.GEO"));
    const std::vector<std::string> over = AbandonedRecoveryFiles(dir.string());
    ASSERT_EQ(over.size(), 1u);
    EXPECT_NE(over[0], alive.Path());
    TRecoveryLoad r = LoadRecovery(ctx, over[0]);
    EXPECT_EQ(r.FileName, "/tmp/crashed.GEO");
    ASSERT_TRUE(r.Load.Doc);
    EXPECT_TRUE(File(*r.Load.Doc) == File(doc));
    RemoveAbandoned(over[0]);
    EXPECT_TRUE(AbandonedRecoveryFiles(dir.string()).empty());
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir))
        ++files;
    // The two entries are the alive object's recovery file and its lock.
    EXPECT_EQ(files, 2) << "only the live run's file and lock are left";
}

} // namespace
