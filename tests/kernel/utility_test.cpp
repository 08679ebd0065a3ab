// Text routines for numbers and settings keys.
#include <gtest/gtest.h>

#include <string>

#include "kernel/utility.h"

// Each case trims a copy in place. Leading blanks go, and zeros after a decimal point are cut back
// to the last nonzero digit, taking the point too when nothing is left after it ("3.000" gives
// "3"). A number without a point keeps its digits ("100", "1200"), and blank input ends up empty.
TEST(Utility, TrimNumberText) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"  2.500", "2.5"}, {"  -0.500", "-0.5"}, {"3.000", "3"},
        {"100.000", "100"}, {"   0.000", "0"},    {"100", "100"},
        {"  1200", "1200"}, {"12.340", "12.34"},  {"   ", ""},
        {"", ""},           {"1.05", "1.05"},     {"-2.000", "-2"},
    };
    for (const Case& c : cases) {
        std::string t = c.in;
        TrimNumberText(t);
        // The input is streamed in quotes so that leading blanks show in a failure message.
        EXPECT_EQ(t, c.out) << '"' << c.in << '"';
    }
}

// The last character is raised by one. A '9' becomes '0' and carries into the character before it,
// but only once, so "Makro99" gives "Makro:0" and a lone "9" gets a new leading '1'.
TEST(Utility, IncrementKeyName) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"Makro01", "Makro02"},
        {"Makro09", "Makro10"},
        {"Makro19", "Makro20"},
        {"9", "10"},
        {"", ""},
        {"a", "b"},
        {"Makro99", "Makro:0"}, // one carry only
        {"x9", "y0"},
    };
    for (const Case& c : cases) {
        std::string t = c.in;
        IncrementKeyName(t);
        EXPECT_EQ(t, c.out) << '"' << c.in << '"';
    }
}

TEST(Utility, StrToFloatTolerantAcceptsPointAndCommaWithEitherSeparator) {
    struct Case {
        std::string text;
        double value;
    };
    const Case cases[] = {
        {"1,5", 1.5},
        {"1.5", 1.5},
        {"  -2.25 ", -2.25},
        {"+3", 3},
        {"0", 0},
        {",5", 0.5},
        {"7.", 7},
        {"1e3", 1000},
        {"2,5E-2", 0.025},
        {"-0.0", -0.0},
        {"12345678.125", 12345678.125},
    };
    // Each case must give the same value whichever separator is passed, so point and comma are
    // both read as the decimal mark.
    for (char sep : {',', '.'}) {
        for (const Case& c : cases)
            EXPECT_EQ(StrToFloatTolerant(c.text, sep), c.value) << c.text << " sep " << sep;
    }
    EXPECT_EQ(StrToFloatTolerant("3,75"), 3.75); // the German user interface
    EXPECT_EQ(DecimalSeparator(), ',');
}

TEST(Utility, StrToFloatTolerantRefusesWhatIsNoNumber) {
    // Each text must throw EConvertError under both separators; "1e999" is refused too, so a value
    // beyond the double range counts as no number.
    for (const std::string text : {"abc", "", "   ", "1,5x", "1.2.3", "1,2,3", "e5", "1e", "--1",
                                   "+-1", "inf", "nan", "0x10", ".", "-", "1 2", "1e999"}) {
        for (char sep : {',', '.'}) {
            try {
                StrToFloatTolerant(text, sep);
                ADD_FAILURE() << "accepted \"" << text << '"';
            } catch (const EConvertError& e) {
                EXPECT_NE(std::string(e.what()).find("ist kein gültiger Gleitkommawert"),
                          std::string::npos);
            }
        }
    }
    try {
        StrToFloatTolerant("abc");
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'abc' ist kein gültiger Gleitkommawert");
    }
}

TEST(Utility, ReplaceAndRemoveChars) {
    std::string t = "1.234.5";
    // Each '.' becomes the separator, which by default is ','; the three-argument call below names
    // the replacement itself.
    ReplaceByDecimalSeparator('.', t);
    EXPECT_EQ(t, "1,234,5");
    ReplaceByDecimalSeparator(',', t, '.');
    EXPECT_EQ(t, "1.234.5");

    std::string r = " 12 ab.3c ";
    // Every character of the set " abc" is removed wherever it occurs; an empty set removes
    // nothing.
    RemoveChars(" abc", r);
    EXPECT_EQ(r, "12.3");
    RemoveChars("", r);
    EXPECT_EQ(r, "12.3");
}
