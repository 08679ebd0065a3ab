// The settings file on disk: where it is found, how it is written, the macro list.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "settings/settings_store.h"

namespace {

class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/vorlik-settings-XXXXXX";
        Dir = ::mkdtemp(tmpl);
        ::mkdir((Dir + "/bin").c_str(), 0755);
        ::mkdir((Dir + "/work").c_str(), 0755);
    }
    void TearDown() override {
        const int rc = std::system(("chmod -R u+w '" + Dir + "'; rm -rf '" + Dir + "'").c_str());
        (void)rc;
    }
    void Put(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    TSettingsLocation Locate(bool exeFolderWritable) {
        return LocateSettingsFile(Dir + "/bin/vorlik", Dir + "/work", Dir + "/xdg", Dir + "/home",
                                  [=](const std::string&) { return exeFolderWritable; });
    }
    std::string Dir;
};

} // namespace

TEST_F(SettingsStore, CandidatesInOrder) {
    // Nothing there: beside the program if it takes files, else the XDG folder.
    EXPECT_EQ(Locate(true).Path, Dir + "/bin/vorlik.ini");
    EXPECT_TRUE(Locate(true).FirstRun);
    EXPECT_EQ(Locate(false).Path, Dir + "/xdg/vorlik/vorlik.ini");
    EXPECT_TRUE(Locate(false).FirstRun);

    // The file once saved in the XDG folder is found at the next start.
    TMyIniFile ini(Locate(false).Path);
    ini.WriteString("USER", "Fangbereich", "7");
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(Locate(false).Path, Dir + "/xdg/vorlik/vorlik.ini");
    EXPECT_FALSE(Locate(false).FirstRun);

    Put(Dir + "/bin/vorlik.ini", "[USER]\n");
    EXPECT_EQ(Locate(false).Path, Dir + "/bin/vorlik.ini");
    Put(Dir + "/work/vorlik.ini", "[USER]\n");
    EXPECT_EQ(Locate(false).Path, Dir + "/work/vorlik.ini");
    EXPECT_FALSE(Locate(false).FirstRun);

    // Without XDG_CONFIG_HOME: ~/.config; an extension of the program's name goes.
    const TSettingsLocation home =
        LocateSettingsFile(Dir + "/nirgends/VORLIK.EXE", Dir + "/nirgends", "", Dir + "/home");
    EXPECT_EQ(home.Path, Dir + "/home/.config/vorlik/VORLIK.ini");
    EXPECT_TRUE(home.FirstRun);
}

TEST_F(SettingsStore, ProgramFolderThatTakesNoFilesFallsBackToXdg) {
    ::chmod((Dir + "/bin").c_str(), 0555);
    // Root may write anyway; the probe tells what really happens.
    const bool takes = FolderTakesNewFiles(Dir + "/bin");
    const TSettingsLocation loc =
        LocateSettingsFile(Dir + "/bin/vorlik", Dir + "/work", Dir + "/xdg", "");
    EXPECT_EQ(loc.Path, takes ? Dir + "/bin/vorlik.ini" : Dir + "/xdg/vorlik/vorlik.ini");
    EXPECT_FALSE(FolderTakesNewFiles(Dir + "/fehlt"));
    // A program in a folder that does not take files: the XDG folder.
    EXPECT_EQ(LocateSettingsFile(Dir + "/fehlt/vorlik", Dir + "/work", Dir + "/xdg", "").Path,
              Dir + "/xdg/vorlik/vorlik.ini");
}

TEST_F(SettingsStore, AFailedWriteLeavesTheOldFile) {
    const std::string path = Dir + "/bin/vorlik.ini";
    Put(path, "[USER]\r\nFangbereich=7\r\n");
    TMyIniFile ini(path);
    ASSERT_TRUE(ini.Load());
    EXPECT_EQ(ini.ReadString("user", "fangbereich"), "7");
    ini.WriteString("USER", "Fangbereich", "9");
    // The target's place is taken by a folder: the write fails, nothing half-written.
    TMyIniFile blocked(Dir + "/bin/ordner.ini");
    ::mkdir((Dir + "/bin/ordner.ini").c_str(), 0755);
    blocked.WriteString("USER", "x", "1");
    EXPECT_FALSE(blocked.Save());
    // A folder on the way that is a file: the same.
    TMyIniFile below(path + "/vorlik.ini");
    EXPECT_FALSE(below.Save());
    EXPECT_EQ(Read(path), "[USER]\r\nFangbereich=7\r\n");
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(Read(path), "[USER]\r\nFangbereich=9\r\n");
}

TEST_F(SettingsStore, NoRegularFileIsNeverOpened) {
    const std::string fifo = Dir + "/work/vorlik.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_FALSE(IsRegularFile(fifo));
    EXPECT_FALSE(IsRegularFile("/dev/zero"));
    // A FIFO in the current directory is no candidate; reading it would block.
    EXPECT_EQ(Locate(true).Path, Dir + "/bin/vorlik.ini");
    TMyIniFile ini(fifo);
    EXPECT_FALSE(ini.Load());
}

TEST_F(SettingsStore, MacroListOpensEachFileAndReportsFailures) {
    const std::string a = Dir + "/a.mak", b = Dir + "/b.mak", fifo = Dir + "/fifo.mak";
    Put(a, "x");
    Put(b, "y");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    TIniFile ini;
    // Keys 01 … 10 carry past 09; the gap after 11 ends the list.
    std::string text = "[Makros]\n";
    for (int i = 1; i <= 11; ++i) {
        const std::string key = (i < 10 ? "Makro0" : "Makro") + std::to_string(i);
        const std::string file = i == 3 ? Dir + "/fehlt.mak" : i == 4 ? fifo : i % 2 ? a : b;
        text += key + "=" + file + "\n";
    }
    text += "Makro13=" + a + "\n";
    ini.Parse(text);
    std::vector<std::string> opened, errors;
    LoadMacroList(
        ini,
        [&](const std::string& path) {
            opened.push_back(path);
            return path == b && opened.size() == 2 ? 1 : 0;
        },
        [&](const std::string& m) { errors.push_back(m); });
    EXPECT_EQ(opened.size(), 9u); // eleven keys less the missing file and the FIFO
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "Die Makrodatei \"" + b + "\" hat ein unbekanntes Format !",
                          "Die Makrodatei \"" + Dir + "/fehlt.mak\" konnte nicht gefunden werden !",
                          "Die Makrodatei \"" + fifo + "\" konnte nicht gefunden werden !"}));

    WriteMacroList(ini, {a, "", b});
    EXPECT_EQ(ini.ReadSection("Makros"), (std::vector<std::string>{"Makro01", "Makro02"}));
    EXPECT_EQ(ini.ReadString("Makros", "Makro02"), b);
}

TEST_F(SettingsStore, MacroListReportsABrokenCommandRecord) {
    const std::string a = Dir + "/a.mak";
    Put(a, "x");
    TIniFile ini;
    ini.Parse("[Makros]\nMakro01=" + a + "\n");
    std::vector<std::string> errors;
    LoadMacroList(
        ini, [](const std::string&) { return 3; },
        [&](const std::string& m) { errors.push_back(m); });
    EXPECT_EQ(errors, std::vector<std::string>{"Makro-Kommando erwartet !"});
}

TEST_F(SettingsStore, MacroKeysThatCountRoundEndTheList) {
    const std::string a = Dir + "/a.mak";
    Put(a, "x");
    // Every key the one-carry rule reaches from "Makro90" holds a file: past "Makro\xFF9"
    // the carry wraps round; the list must end instead of going round for ever.
    std::string text = "[Makros]\n";
    for (int tens = 0; tens < 256; ++tens)
        for (char unit = '0'; unit <= '9'; ++unit) {
            const char t = static_cast<char>(tens);
            if (t == '\n' || t == '\r' || t == '=' || t == ' ' || t == '\t') continue;
            text += std::string("Makro") + t + unit + "=" + a + "\n";
        }
    TIniFile ini;
    ini.Parse(text);
    int opened = 0;
    LoadMacroList(
        ini, [&](const std::string&) { return ++opened, 0; }, nullptr);
    EXPECT_GT(opened, 9);
    EXPECT_LT(opened, 2600);
}

TEST_F(SettingsStore, MacroPathsOfEveryKindComeBackFromTheFile) {
    struct Case {
        std::string Path;
        bool Plain; // stored as it is, readable by older versions
    };
    const Case cases[] = {
        {Dir + "/a.MAK", true},
        {Dir + "/Übung für Max/c.MAK", true}, // Windows-1252 holds it
        {Dir + "/şeyma/gross.MAK", false},    // ş is not in Windows-1252
        {Dir + "/日本/%41.MAK", false},       // a '%' inside an encoded path
        {Dir + "/100%/b.MAK", true},          // a '%' in a plain one
        {Dir + "/trailing.MAK ", false},      // the reader trims spaces
        {Dir + "/line\nbreak.MAK", false},    // a line break ends the value
    };
    std::vector<std::string> paths;
    for (const Case& c : cases) {
        paths.push_back(c.Path);
        EXPECT_EQ(SettingsPathValue(c.Path) == c.Path, c.Plain) << c.Path;
        ::mkdir(c.Path.substr(0, c.Path.rfind('/')).c_str(), 0755);
        Put(c.Path, "x");
    }
    TMyIniFile out(Dir + "/vorlik.ini");
    WriteMacroList(out, paths);
    ASSERT_TRUE(out.Save());
    // The file holds no '?' for what Windows-1252 lacks.
    EXPECT_EQ(Read(Dir + "/vorlik.ini").find('?'), std::string::npos);
    TMyIniFile in(Dir + "/vorlik.ini");
    ASSERT_TRUE(in.Load());
    std::vector<std::string> opened, errors;
    LoadMacroList(
        in,
        [&](const std::string& path) {
            opened.push_back(path);
            return 0;
        },
        [&](const std::string& m) { errors.push_back(m); });
    EXPECT_EQ(opened, paths);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsStore, MacroPathValuesDecodeOnlyBehindTheirMarker) {
    // Every path comes back, also one that looks like the encoded form.
    for (const std::string p : {" /lead.MAK", "<utf-8>/x/%C5%9F.MAK", "/x/%C5%9F.MAK", "/ş/%"})
        EXPECT_EQ(PathFromSettingsValue(SettingsPathValue(p)), p) << p;
    // Without the marker a value is a path, escapes and all, as older files hold it; a
    // damaged escape keeps the value whole, and the file is then simply not found.
    for (const std::string v :
         {"/x/%C5%9F.MAK", "<utf-8>/x/%C5%9.MAK", "<utf-8>/x/%", "<utf-8>/%G1", "<utf-8"})
        EXPECT_EQ(PathFromSettingsValue(v), v) << v;
    EXPECT_EQ(PathFromSettingsValue("<utf-8>/x/%c5%9f.MAK"), "/x/ş.MAK");
}
