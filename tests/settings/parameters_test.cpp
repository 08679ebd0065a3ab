// The parameter sets in the settings file: round trips, factory values, range checks.
#include <gtest/gtest.h>

#include <cmath>

#include "settings/ini_file.h"
#include "settings/parameters.h"

namespace {

// Parses the text into a fresh TIniFile, the way the bytes of a settings file are read.
TIniFile Ini(const std::string& text) {
    TIniFile ini;
    ini.Parse(text);
    return ini;
}

// Degrees to radians. Winkelgenauigkeit is held in radians but written in degrees, so the factory
// line Winkelgenauigkeit=0,5 stands for 0.5 * kDeg.
constexpr double kDeg = 3.141592653589793 / 180.0;

} // namespace

TEST(SettingsParameters, EveryParameterSurvivesAWriteAndARead) {
    TParams p;
    p.Winkelorientierung = false;
    p.Ortslinien_löschen = false;
    p.RechterWinkelPunkt = true;
    p.Internes_Clipping = true;
    p.Interner_Geradenstil = true;
    p.Interner_Kurvenstil = true;
    p.ZoomFaktor = 2.25;
    p.Punktgröße = 7;
    p.Fangbereich = 9;
    p.Winkelbogenradius = 44.5;
    // A hundred-thousandth of a degree passes the range check, while 0,000001 in the range test
    // fails it and falls back.
    p.Winkelgenauigkeit = 0.00001 * kDeg;
    p.OL_Punktabstand = 17.125;
    p.DruckerSkalierung = 0.75;
    p.DruckerRandbreite = 12.5;
    p.Koordsystem_sichtbar = true;
    p.Koordsystem_Typ = 3;
    p.Profilnummer = 6;
    p.Linienstärke = 2.5;
    p.Schriftgröße = 28;
    p.DruckerEinpassen = true;
    p.PdfEinpassen = true;
    p.TikzFolien = true;
    TIniFile ini;
    // Written as "user" and read as "USER": the section name matches without case, so it stays the
    // user set and does not fall to the factory set.
    WriteParameters(ini, "user", p);
    // Through the file's bytes, as the next start reads them.
    TIniFile again = Ini(ini.Serialize());
    TParams q;
    ASSERT_TRUE(ReadParameters(again, "USER", q));
    EXPECT_EQ(q.Winkelorientierung, false);
    EXPECT_EQ(q.Ortslinien_löschen, false);
    EXPECT_EQ(q.RechterWinkelPunkt, true);
    EXPECT_EQ(q.Internes_Clipping, true);
    EXPECT_EQ(q.Interner_Geradenstil, true);
    EXPECT_EQ(q.Interner_Kurvenstil, true);
    EXPECT_DOUBLE_EQ(q.ZoomFaktor, 2.25);
    EXPECT_EQ(q.Punktgröße, 7);
    EXPECT_EQ(q.Fangbereich, 9);
    EXPECT_DOUBLE_EQ(q.Winkelbogenradius, 44.5);
    // The value goes to degrees and back through formatted text, so its last bits may differ; a
    // tolerance replaces exact equality.
    EXPECT_NEAR(q.Winkelgenauigkeit, 0.00001 * kDeg, 1e-15);
    EXPECT_DOUBLE_EQ(q.OL_Punktabstand, 17.125);
    EXPECT_DOUBLE_EQ(q.DruckerSkalierung, 0.75);
    EXPECT_DOUBLE_EQ(q.DruckerRandbreite, 12.5);
    EXPECT_EQ(q.Koordsystem_sichtbar, true);
    EXPECT_EQ(q.Koordsystem_Typ, 3);
    EXPECT_EQ(q.Profilnummer, 6);
    EXPECT_DOUBLE_EQ(q.Linienstärke, 2.5);
    EXPECT_EQ(q.Schriftgröße, 28);
    EXPECT_EQ(q.DruckerEinpassen, true);
    EXPECT_EQ(q.PdfEinpassen, true);
    EXPECT_EQ(q.TikzFolien, true);
    // The factory set is another section: untouched.
    EXPECT_FALSE(again.HasKey("STANDARD", "Zoomfaktor"));
}

TEST(SettingsParameters, FactorySetIsWrittenAsTheFileShowsIt) {
    TIniFile ini;
    WriteParameters(ini, "STANDARD", TParams{});
    const std::string text = ini.Serialize();
    // Keys keep their Windows-1252 spelling, and reals use a decimal comma with no needless zeros.
    // OL_Punktabstand's factory value 10 is not the 5 that a missing key gives.
    for (const char* line :
         {"[STANDARD]\r\n", "Winkelorientierung=1\r\n", "Zoomfaktor=1,5\r\n",
          "Punktgr\xF6\xDF"
          "e=4\r\n",
          "Fangbereich=5\r\n", "Winkelbogenradius=30\r\n", "Winkelgenauigkeit=0,5\r\n",
          "OL_Punktabstand=10\r\n", "DruckerSkalierung=1\r\n", "DruckerRandbreite=0\r\n",
          "Koordsystem_Typ=1\r\n", "Profilnummer=0\r\n", "Linienst\xE4rke=1\r\n",
          "Schriftgr\xF6\xDF"
          "e=13\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // Any other name than USER selects the factory set.
    TParams p;
    p.ZoomFaktor = 3;
    // The factory section is overwritten in place, and 3 is written with no decimal part.
    WriteParameters(ini, "irgendwas", p);
    EXPECT_EQ(ini.ReadString("standard", "ZOOMFAKTOR"), "3");
}

TEST(SettingsParameters, GeneralFormat) {
    // Decimal comma, no trailing zeros, a bare E with no plus sign or padding for very small and
    // very large values, and ten digits for 1/3.
    const std::pair<double, const char*> cases[] = {{1.5, "1,5"},   {30, "30"},
                                                    {0.5, "0,5"},   {1e-5, "1E-5"},
                                                    {1e12, "1E12"}, {1.0 / 3.0, "0,3333333333"},
                                                    {0, "0"},       {-2.5, "-2,5"}};
    for (const auto& [v, text] : cases)
        EXPECT_EQ(FormatGeneral(v), text);
}

TEST(SettingsParameters, ReadingRules) {
    // Missing keys give their missing values; OL_Punktabstand's differs from its built-in.
    TParams p;
    // A file from before the page fitting and the slides prints and exports as it did then.
    p.DruckerEinpassen = p.PdfEinpassen = p.TikzFolien = true;
    // The section is empty, so each checked parameter takes its missing value rather than the
    // value p held before.
    ASSERT_TRUE(ReadParameters(Ini("[USER]\r\n"), "USER", p));
    EXPECT_DOUBLE_EQ(p.OL_Punktabstand, 5.0);
    EXPECT_DOUBLE_EQ(p.ZoomFaktor, 1.5);
    EXPECT_TRUE(p.Winkelorientierung);
    // A file from before the projector settings: thin lines and the text size of old.
    p.Linienstärke = 3;
    p.Schriftgröße = 30;
    ASSERT_TRUE(ReadParameters(Ini("[USER]\r\nZoomfaktor=2\r\nProfilnummer=1\r\n"), "USER", p));
    EXPECT_DOUBLE_EQ(p.Linienstärke, 1.0);
    EXPECT_EQ(p.Schriftgröße, 13);
    EXPECT_FALSE(p.DruckerEinpassen);
    EXPECT_FALSE(p.PdfEinpassen);
    EXPECT_FALSE(p.TikzFolien);

    // A switch is on only for 1; both separators read; keys compare without case.
    ASSERT_TRUE(ReadParameters(
        Ini("[user]\nwinkelorientierung=2\nZOOMFAKTOR = 1.5\nOrtslinien_l\xF6schen=1\n"
            "RechterWinkelPunkt=1\n"),
        "User", p));
    EXPECT_FALSE(p.Winkelorientierung);
    EXPECT_TRUE(p.Ortslinien_löschen);
    EXPECT_TRUE(p.RechterWinkelPunkt);
    EXPECT_DOUBLE_EQ(p.ZoomFaktor, 1.5);
    ASSERT_TRUE(ReadParameters(Ini("[USER]\nZoomFaktor=2,5\n"), "USER", p));
    EXPECT_DOUBLE_EQ(p.ZoomFaktor, 2.5);
}

TEST(SettingsParameters, ValuesOutsideTheDialogsRangeCountAsMissing) {
    // Each case names a line, the real field it hits through a member pointer, and the value that
    // field takes when the line is rejected.
    struct TCase {
        const char* Line;
        double TParams::*Real;
        double Missing;
    };
    const TCase cases[] = {
        {"ZoomFaktor=0,000001", &TParams::ZoomFaktor, 1.5},
        {"ZoomFaktor=11", &TParams::ZoomFaktor, 1.5},
        {"ZoomFaktor=1E999", &TParams::ZoomFaktor, 1.5},
        {"Winkelbogenradius=4,9", &TParams::Winkelbogenradius, 30},
        {"Winkelbogenradius=-30", &TParams::Winkelbogenradius, 30},
        {"OL_Punktabstand=0", &TParams::OL_Punktabstand, 5},
        {"OL_Punktabstand=21", &TParams::OL_Punktabstand, 5},
        {"DruckerSkalierung=0,01", &TParams::DruckerSkalierung, 1},
        {"DruckerRandbreite=-1", &TParams::DruckerRandbreite, 0},
        {"DruckerRandbreite=51", &TParams::DruckerRandbreite, 0},
        {"Linienst\xE4rke=0,5", &TParams::Linienstärke, 1},
        {"Linienst\xE4rke=4,01", &TParams::Linienstärke, 1},
    };
    for (const TCase& c : cases) {
        TParams p;
        // Every real under test starts at 7, which no missing value equals, so a pass shows that
        // the rejected line replaced it.
        p.ZoomFaktor = p.Winkelbogenradius = p.OL_Punktabstand = 7;
        p.DruckerSkalierung = p.DruckerRandbreite = p.Linienstärke = 7;
        // Reading goes on after the bad value: the catch radius behind it is read.
        ASSERT_TRUE(ReadParameters(
            Ini(std::string("[USER]\n") + c.Line + "\nFangbereich=8\nProfilnummer=3\n"), "USER", p))
            << c.Line;
        EXPECT_DOUBLE_EQ(p.*c.Real, c.Missing) << c.Line;
        EXPECT_EQ(p.Fangbereich, 8) << c.Line;
        EXPECT_EQ(p.Profilnummer, 3) << c.Line;
    }
    TParams p;
    // Integers out of range fall back too: the catch radius 0 to 5 and the point size 99 to 4. The
    // angle precision 0,000001 falls back to 0.5 degrees.
    ASSERT_TRUE(ReadParameters(Ini("[USER]\nFangbereich=0\nPunktgr\xF6\xDF"
                                   "e=99\nWinkelgenauigkeit=0,000001\n"),
                               "USER", p));
    EXPECT_EQ(p.Fangbereich, 5);
    EXPECT_EQ(p.Punktgröße, 4);
    EXPECT_NEAR(p.Winkelgenauigkeit, 0.5 * kDeg, 1e-15);
    // Too small, too large, negative or not a number: each gives 13, and the read still returns
    // true.
    for (const char* size : {"5", "73", "-13", "gross"}) {
        p.Schriftgröße = 40;
        ASSERT_TRUE(ReadParameters(Ini(std::string("[USER]\nSchriftgr\xF6\xDF"
                                                   "e=") +
                                       size + "\n"),
                                   "USER", p));
        EXPECT_EQ(p.Schriftgröße, 13) << size;
    }
}

TEST(SettingsParameters, TextThatIsNoNumberStopsTheReading) {
    TParams p;
    p.Winkelbogenradius = 12;
    p.Profilnummer = 4;
    // Only a real that is no number makes the read return false; range failures and bad integers
    // return true.
    EXPECT_FALSE(ReadParameters(
        Ini("[USER]\nZoomFaktor=2\nWinkelbogenradius=abc\nFangbereich=9\nProfilnummer=1\n"), "USER",
        p));
    EXPECT_DOUBLE_EQ(p.ZoomFaktor, 2);         // read before the failure
    EXPECT_EQ(p.Fangbereich, 9);               // read before it in the fixed order
    EXPECT_DOUBLE_EQ(p.Winkelbogenradius, 12); // kept
    EXPECT_EQ(p.Profilnummer, 4);              // after the failure: kept
    // An integer that is no number reads as missing and does not stop.
    ASSERT_TRUE(ReadParameters(Ini("[USER]\nFangbereich=x\nProfilnummer=2\n"), "USER", p));
    EXPECT_EQ(p.Fangbereich, 5);
    EXPECT_EQ(p.Profilnummer, 2);
}

TEST(SettingsParameters, HalvesRoundToTheEvenNeighbour) {
    // Exact halves go to the even integer, 4.5 to 4 and 5.5 to 6; anything else rounds to the
    // nearest, so 4.6 gives 5.
    EXPECT_EQ(RoundHalfEven(4.5), 4);
    EXPECT_EQ(RoundHalfEven(4.6), 5);
    EXPECT_EQ(RoundHalfEven(5.5), 6);
}
