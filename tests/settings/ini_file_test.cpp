// The settings text: sections, keys without regard to case, Windows-1252 bytes.
#include <gtest/gtest.h>

#include "settings/ini_file.h"

TEST(IniFile, ParsesWritesAndKeepsOrder) {
    TIniFile ini;
    // The text mixes CRLF and LF endings, puts a key above any section, has a line without '=' and
    // repeats the first section in another case. Spaces around keys and values are trimmed.
    ini.Parse(std::string("vorher=1\r\n[Eins]\r\n a = b c \r\nohne Gleich\r\n[ZWEI]\nx=\xE4\xF6\n"
                          "[eins]\nA=zweiter\nneu=3\n"));
    EXPECT_EQ(ini.ReadString("EINS", "A"), "b c");
    EXPECT_EQ(ini.ReadString("eins", "neu"), "3"); // a section twice is one section
    EXPECT_EQ(ini.ReadString("Zwei", "X"), "äö");
    EXPECT_EQ(ini.ReadString("Zwei", "fehlt", "def"), "def");
    // A key above the first section belongs to no section; Serialize below drops it, as it drops
    // the line without '='.
    EXPECT_FALSE(ini.HasKey("keine", "vorher"));
    // The repeated section's keys join the first one. A overwrites a but keeps the spelling first
    // seen, and keys stay in the order they first appear.
    EXPECT_EQ(ini.ReadSection("Eins"), (std::vector<std::string>{"a", "neu"}));

    ini.WriteString("Zwei", "Ü", "Grüße");
    ini.WriteString("Zwei", "x", "neu\r\nzeile");
    ini.DeleteKey("EINS", "neu");
    ini.WriteString("Drei", "k", "");
    // Output uses CRLF and a blank line between sections and keeps the names as first seen. It
    // appends new keys and sections at the end, turns each CR or LF inside a value into a space,
    // and writes the text back as Windows-1252 bytes.
    EXPECT_EQ(ini.Serialize(), std::string("[Eins]\r\na=b c\r\n\r\n[ZWEI]\r\nx=neu  zeile\r\n"
                                           "\xDC=Gr\xFC\xDF"
                                           "e\r\n\r\n[Drei]\r\nk=\r\n"));
    ini.EraseSection("zwei");
    EXPECT_TRUE(ini.ReadSection("ZWEI").empty());
    EXPECT_EQ(ini.Serialize().find("ZWEI"), std::string::npos);
}
