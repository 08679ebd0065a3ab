// Writing files through a temporary file: links, permissions, folders that refuse new files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "kernel/safe_file.h"
#include "kernel/stream.h"

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const fs::path& p, const std::string& text) {
    // Passes the string's bytes as they are; no terminating zero is written.
    WriteFileSafely(p.string(), reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

struct SafeFile : ::testing::Test {
    fs::path dir;
    // Each test gets its own folder, named by process id and test name. It is removed first so
    // leftovers from an earlier run cannot show up in Entries.
    SafeFile() {
        dir = fs::temp_directory_path() /
              ("vorlik_safe_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~SafeFile() override {
        // Owner access is restored before removal, so the folder can be emptied whatever
        // permissions a test left on it.
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
    }
    std::vector<std::string> Entries(const fs::path& d) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(d))
            names.push_back(e.path().filename().string());
        // Sorted, so comparisons do not depend on the order in which the directory is listed.
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Runs `body` as an ordinary user: the permission checks this tests do not bind root.
// Returns the body's result.
int AsOrdinaryUser(const std::function<int()>& body) {
    // Without root the body runs in this process and its exceptions propagate. As root it runs in
    // a forked child that drops to group and user 65534; the group is changed first because after
    // setuid the child could no longer change it. _exit ends the child without running exit
    // handlers or destructors. Codes 100, 102 and 103 mark a failed drop, an exception and an
    // abnormal end.
    if (::geteuid() != 0) return body();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
        int code = 101;
        try {
            code = body();
        } catch (...) {
            code = 102;
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 103;
}

TEST_F(SafeFile, WritesANewFileAndReplacesAnOldOneLeavingNoTemporaryFile) {
    const fs::path file = dir / "A.GEO";
    Write(file, "first");
    EXPECT_EQ(ReadText(file), "first");
    // A longer version followed by a shorter one shows that no tail of the longer content survives
    // the replacement.
    Write(file, "second, longer");
    Write(file, "third");
    EXPECT_EQ(ReadText(file), "third");
    // Only the target remains, so no temporary file is left beside it.
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"A.GEO"});
}

TEST_F(SafeFile, SavingThroughASymbolicLinkWritesItsTargetAndKeepsTheLink) {
    fs::create_directories(dir / "real");
    fs::create_directories(dir / "links");
    Write(dir / "real" / "B.GEO", "old");
    // A relative link, a link to a link, and a link whose target does not exist yet.
    fs::create_symlink("../real/B.GEO", dir / "links" / "b.geo");
    fs::create_symlink("b.geo", dir / "links" / "c.geo");
    fs::create_symlink("../real/NEW.GEO", dir / "links" / "new.geo");

    // c.geo leads to b.geo and then to real/B.GEO; the write reaches the final target while both
    // links stay links.
    Write(dir / "links" / "c.geo", "new contents");
    EXPECT_TRUE(fs::is_symlink(dir / "links" / "c.geo"));
    EXPECT_TRUE(fs::is_symlink(dir / "links" / "b.geo"));
    EXPECT_EQ(ReadText(dir / "real" / "B.GEO"), "new contents");
    // The target of new.geo does not exist yet, and saving creates it in real.
    Write(dir / "links" / "new.geo", "made");
    EXPECT_TRUE(fs::is_symlink(dir / "links" / "new.geo"));
    EXPECT_EQ(ReadText(dir / "real" / "NEW.GEO"), "made");
    EXPECT_EQ(Entries(dir / "real"), (std::vector<std::string>{"B.GEO", "NEW.GEO"}));
    // ResolveLinks joins a relative link text to the folder of the link without normalising it,
    // hence the "../" left in the path.
    EXPECT_EQ(ResolveLinks((dir / "links" / "c.geo").string()),
              (dir / "links" / "../real/B.GEO").string());
}

TEST_F(SafeFile, AWritableFileInAFolderThatRefusesNewFilesIsOverwrittenInPlace) {
    const fs::path file = dir / "C.GEO";
    Write(file, "a long old version of the file");
    // The file becomes readable and writable by everyone, while only the folder's owner may write
    // the folder. A process that is not the owner can therefore change C.GEO but cannot create a
    // file beside it.
    fs::permissions(file, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec |
                                             fs::perms::others_exec));
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    const int saved = AsOrdinaryUser([&] {
        Write(file, "short");
        return 0;
    });
    EXPECT_EQ(saved, 0);
    // The old content was longer, so the in-place write must also cut the file to its new length.
    EXPECT_EQ(ReadText(file), "short");

    // A new file cannot be made there at all: the message names it, nothing appears.
    const int refused = AsOrdinaryUser([&] {
        // The body returns 7 for an error naming D.GEO, 8 for an error without the name, and 9
        // when there is no error at all.
        try {
            Write(dir / "D.GEO", "x");
        } catch (const EStreamError& e) {
            return std::string(e.what()).find("D.GEO") != std::string::npos ? 7 : 8;
        }
        return 9;
    });
    EXPECT_EQ(refused, 7);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"C.GEO"});
}

TEST_F(SafeFile, AFailedReplacementKeepsTheOldFile) {
    // The target is a folder: the rename fails, the temporary file goes again.
    fs::create_directories(dir / "E.GEO");
    // The rename onto a folder fails; the folder survives and the temporary file is removed,
    // leaving only E.GEO.
    EXPECT_THROW(Write(dir / "E.GEO", "x"), EStreamError);
    EXPECT_TRUE(fs::is_directory(dir / "E.GEO"));
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"E.GEO"});
    // A missing parent folder is also reported as EStreamError rather than created.
    EXPECT_THROW(Write(dir / "missing" / "F.GEO", "x"), EStreamError);
}

} // namespace
