// Menu profiles: keys, applying a profile, saving, editing and deleting.
#include <gtest/gtest.h>

#include "settings/ini_file.h"
#include "settings/profiles.h"

namespace {

// Runs ApplyProfile and collects each command number it hands to the callback, in the order given.
// ApplyProfile's boolean result goes through `ok` only when a caller passes one; the others pass
// nullptr.
std::vector<int> Applied(const TIniFile& ini, const std::string& key, bool* ok = nullptr) {
    std::vector<int> off;
    const bool result = ApplyProfile(ini, key, [&](int cmd) { off.push_back(cmd); });
    if (ok) *ok = result;
    return off;
}

} // namespace

// A key is "P" plus two digits, so 9 gives "P09". Numbers outside 1 to 99 have no key and give the
// empty string.
TEST(MenuProfiles, Keys) {
    EXPECT_EQ(ProfileKey(0), "");
    EXPECT_EQ(ProfileKey(1), "P01");
    EXPECT_EQ(ProfileKey(9), "P09");
    EXPECT_EQ(ProfileKey(10), "P10");
    EXPECT_EQ(ProfileKey(99), "P99");
    EXPECT_EQ(ProfileKey(100), "");
}

TEST(MenuProfiles, BuiltInProfilesSwitchOffTheirCommands) {
    TIniFile ini;
    WriteDefaultProfiles(ini);
    // WriteDefaultProfiles writes these five names in order. The expected lists below give the
    // commands P01 and P04 switch off, in the order their lines hold them.
    EXPECT_EQ(ProfileNames(ini),
              (std::vector<std::string>{"Standard  ( Alle Befehle verfügbar )",
                                        "Nur Zirkel und Lineal, verriegelt",
                                        "Nur affine Objekte, verriegelt", "Nur Zirkel und Lineal",
                                        "Nur affine Objekte"}));
    EXPECT_EQ(Applied(ini, "P01"),
              (std::vector<int>{91, 149, 133, 134, 128, 135, 136, 137, 138, 139, 129, 154, 241, 242,
                                243, 244, 155, 156, 157}));
    EXPECT_EQ(Applied(ini, "P04"),
              (std::vector<int>{149, 128, 139, 129, 154, 241, 242, 243, 244, 155, 156, 157}));
    EXPECT_TRUE(Applied(ini, "P07").empty()); // no lines: nothing off
}

TEST(MenuProfiles, AnyNonDigitSeparatesAndTooManyDigitsStop) {
    TIniFile ini;
    // "x" and "," act as separators, and the leading zero in "091" still reads as 91. Lines are
    // read in key order, so P0502's 7 comes after P0501's numbers.
    ini.Parse(std::string("[PROFILE]\nP0501=x091 149,133\nP0502=;;7\n"
                          "P0601=12 99999999999 13\nP0602=14\n"));
    EXPECT_EQ(Applied(ini, "P05"), (std::vector<int>{91, 149, 133, 7}));
    // Starting at true proves that ApplyProfile itself reports the failure.
    bool ok = true;
    // The overlong number stops reading, so only 12 is kept. The 13 after it and P0602's 14 are
    // never read, and the result is false.
    EXPECT_EQ(Applied(ini, "P06", &ok), (std::vector<int>{12}));
    EXPECT_FALSE(ok);
}

TEST(MenuProfiles, LinesThatCountRoundDoNotLoopForever) {
    // Every fifth character has a line: the key wraps round past 255.
    std::string text = "[PROFILE]\n";
    // Leaves out characters that would break a key or a line of the parsed text, so each remaining
    // character gives exactly one "P050<c>" line.
    for (int c = 1; c < 256; ++c)
        if (c != '\n' && c != '\r' && c != '[' && c != '=' && c != ' ' && c != ';' && c != '\t')
            text += std::string("P05") + "0" + static_cast<char>(c) + "=1\n";
    TIniFile ini;
    ini.Parse(text);
    const std::vector<int> off = Applied(ini, "P05");
    // At least one line is read, and fewer than 256 commands come back, so the walk over keys ends
    // instead of cycling.
    EXPECT_FALSE(off.empty());
    EXPECT_LT(off.size(), 256u);
    // Loading for the editor and deleting end as well.
    LoadProfile(ini, "P05");
    // After deletion the profile has no lines left to apply.
    DeleteProfile(ini, "P05");
    EXPECT_TRUE(Applied(ini, "P05").empty());
}

TEST(MenuProfiles, SavingWritesTenEntriesALineAndDropsOldLines) {
    TIniFile ini;
    TProfileContent c;
    c.Name = "Klasse 7";
    // 45 rows is four full lines of ten plus five, so P0505 holds the last five entries. Each
    // entry is three digits, zero-padded as in "092", and ends with a blank.
    c.Checked.fill(true); // 45 rows: five lines
    SaveProfile(ini, "P05", c);
    EXPECT_EQ(ini.ReadString("PROFILE", "P0505"), "153 160 092 091 231 ");
    // Eleven rows: ten entries (40 characters, trailing blank) and one.
    c.Checked.fill(false);
    // Eleven rows fill P0501 with ten entries and put the eleventh in P0502. Saving again removes
    // P0503 to P0505 left over from the 45-row save.
    for (int r = 0; r < 11; ++r)
        c.Checked[r] = true;
    SaveProfile(ini, "P05", c);
    EXPECT_EQ(ini.ReadString("PROFILE", "P0501"), "102 103 104 105 106 115 116 117 118 109 ");
    EXPECT_EQ(ini.ReadString("PROFILE", "P0502"), "149 ");
    EXPECT_FALSE(ini.HasKey("PROFILE", "P0503"));
    EXPECT_FALSE(ini.HasKey("PROFILE", "P0505"));
    // LoadProfile reads back both the name and the checked rows written by SaveProfile.
    const TProfileContent back = LoadProfile(ini, "P05");
    EXPECT_EQ(back.Name, "Klasse 7");
    EXPECT_EQ(back.Checked, c.Checked);
    // No row: one empty line, which switches nothing off.
    c.Checked.fill(false);
    SaveProfile(ini, "P05", c);
    // The key exists but holds an empty value.
    EXPECT_TRUE(ini.HasKey("PROFILE", "P0501"));
    EXPECT_EQ(ini.ReadString("PROFILE", "P0501"), "");
    EXPECT_FALSE(ini.HasKey("PROFILE", "P0502"));
    EXPECT_TRUE(Applied(ini, "P05").empty());

    DeleteProfile(ini, "P05");
    // Deleting also removes the profile's entry from the PROFILNAMEN section.
    EXPECT_FALSE(ini.HasKey("PROFILNAMEN", "P05"));
}
