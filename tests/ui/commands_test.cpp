// The command tables: tool descriptors, hints, repeatable commands and the picking order.
#include <gtest/gtest.h>

#include <iterator>
#include <set>

#include "ui/window/commands.h"
#include "ui/window/texts.h"

// A repeated command makes set::insert return false in .second, so every row must name a different
// command, and every hint must be an index from 0 up to but not including UiTexts::HintCount.
TEST(Commands, ToolTableHasOneRowPerCommandWithValidHints) {
    std::set<int> commands;
    for (const TToolDescriptor& row : InitialToolTable) {
        EXPECT_TRUE(commands.insert(row.Cmd).second) << row.Cmd;
        EXPECT_GE(row.Hint, 0);
        EXPECT_LT(row.Hint, UiTexts::HintCount);
    }
    // 38 distinct commands here, 38 expected rows below, and the static_assert against ToolCount
    // fix the table's size from both sides.
    EXPECT_EQ(commands.size(), 38u);
    // Every row: command, input kinds, created type, hint index.
    const TToolDescriptor expected[] = {
        {112, {100, 0, 0}, 0, 33},  {113, {69, 0, 0}, 0, 31},    {114, {100, 0, 0}, 0, 32},
        {119, {100, 0, 0}, 0, 37},  {121, {0, 0, 0}, 10, 2},     {122, {29, 29, 0}, 31, 3},
        {123, {29, 29, 0}, 32, 4},  {124, {29, 29, 0}, 41, 5},   {125, {31, 31, 29}, 51, 6},
        {126, {0, 0, 0}, 30, 7},    {127, {0, 0, 0}, 40, 8},     {128, {29, 29, 0}, 37, 25},
        {129, {29, 0, 0}, 42, 24},  {131, {29, 0, 0}, 10, 34},   {109, {48, 0, 0}, 10, 29},
        {158, {29, 0, 0}, 0, 20},   {132, {48, 48, 0}, 11, 10},  {133, {31, 29, 0}, 14, 11},
        {134, {29, 38, 0}, 15, 12}, {135, {31, 29, 0}, 33, 11},  {136, {59, 29, 29}, 36, 13},
        {137, {29, 39, 0}, 35, 14}, {138, {29, 39, 0}, 34, 14},  {139, {29, 29, 10}, 38, 28},
        {141, {78, 0, 0}, 0, 1},    {145, {0, 0, 0}, 0, 15},     {152, {10, 48, 0}, 0, 16},
        {153, {10, 0, 0}, 0, 17},   {154, {29, 29, 29}, 52, 13}, {155, {59, 29, 29}, 0, 30},
        {156, {47, 47, 0}, 81, 18}, {89, {31, 10, 0}, 81, 43},   {157, {89, 0, 0}, 0, 35},
        {94, {89, 0, 0}, 0, 35},    {242, {10, 0, 0}, 16, 39},   {243, {16, 0, 0}, 10, 40},
        {244, {17, 0, 0}, 16, 41},  {160, {29, 0, 0}, 0, 44},
    };
    // This is a compile-time check, so a row added to or removed from ToolCount without the
    // matching expected row breaks the build.
    static_assert(std::size(expected) == ToolCount);
    for (const TToolDescriptor& e : expected) {
        const TToolDescriptor* row = FindTool(InitialToolTable, e.Cmd);
        ASSERT_NE(row, nullptr) << e.Cmd;
        // All three slots are compared, so a 0 in an expected row means that slot must be empty in
        // the table too.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(row->Inputs[i], e.Inputs[i]) << e.Cmd << " input " << i + 1;
        EXPECT_EQ(row->Creates, e.Creates) << e.Cmd;
        EXPECT_EQ(row->Hint, e.Hint) << e.Cmd;
    }
    // A few rows in words: how many inputs, and the hint the user reads.
    struct TCase {
        int Cmd;
        int Inputs;
        const char* Hint;
    };
    // The hint for 134 ends in a space, and the comparison is exact, so that space is part of the
    // expected text.
    const TCase cases[] = {
        {121, 0, "Einen Punkt (durch Klicken) erzeugen."},
        {122, 2, "Anfangs- und Endpunkt der Strecke angeben."},
        {125, 3, "Die drei Ecken angeben."},
        {136, 3, "Schenkel-, Scheitel- und Schenkelpunkt angeben."},
        {134, 2, "Den zu spiegelnden Punkt und das Symmetriezentrum bzw. die Achse angeben. "},
        {145, 0, "Die Startobjekte angeben."},
        {89, 2, "Die zu messende Strecke eingeben."},
        {244, 1, "Einen ungebundenen Basispunkt oder einen Koordinatenpunkt angeben."},
        {160, 1, "Einen Punkt auf einer Linie oder einem Kreis angeben."},
    };
    for (const TCase& c : cases) {
        const TToolDescriptor* row = FindTool(InitialToolTable, c.Cmd);
        ASSERT_NE(row, nullptr) << c.Cmd;
        // The counts agree with the number of nonzero input slots in the rows above. For example,
        // 89 has {31, 10, 0} and counts 2, while 121 and 145 have {0, 0, 0} and count 0.
        EXPECT_EQ(InputCount(*row), c.Inputs) << c.Cmd;
        EXPECT_EQ(HintText(row->Hint, 1), c.Hint) << c.Cmd;
    }
    // 117 and 149 have no tool row, yet the repeatable test below lists both, so IsRepeatable does
    // not rely on this table.
    EXPECT_EQ(FindTool(InitialToolTable, 117), nullptr);
    EXPECT_EQ(FindTool(InitialToolTable, 149), nullptr);
}

TEST(Commands, HintsAndMacroPrompts) {
    EXPECT_EQ(HintText(0, 1), "Zugmodus");
    EXPECT_EQ(HintText(43, 1), "Die zu messende Strecke eingeben.");
    // A negative index gives a numbered macro prompt. The second argument is the number,
    // right-aligned in two places, so 1 prints as " 1." and 12 as "12.".
    EXPECT_EQ(HintText(-1, 1), " 1. Startobjekt: Geben Sie einen Punkt ein !");
    EXPECT_EQ(HintText(-4, 12), "12. Startobjekt: Geben Sie einen Kreis ein !");
    // -5 still gives a numbered prompt, but with the unknown-type text.
    EXPECT_EQ(HintText(-5, 3), " 3. Startobjekt: Unbekannter Objekttyp !");
    EXPECT_EQ(HintText(44, 1), "Einen Punkt auf einer Linie oder einem Kreis angeben.");
    // An index past either end gives an empty string and does not fail.
    EXPECT_EQ(HintText(45, 1), "");
    EXPECT_EQ(HintText(-6, 1), "");
}

TEST(Commands, RepeatableCommands) {
    for (int cmd : {109, 112, 113, 114, 115, 116, 117, 119, 121, 128,
                    139, 149, 152, 153, 154, 155, 156, 242, 243, 244})
        EXPECT_TRUE(IsRepeatable(cmd)) << cmd;
    for (int cmd : {0, 101, 103, 107, 111, 118, 120, 140, 141, 145, 151, 157, 158, 241})
        EXPECT_FALSE(IsRepeatable(cmd)) << cmd;
}

// RanksBefore is strict: equal codes and codes of one rank compare false both ways, as 10/10,
// 11/10 and 31/37 show. Codes of different ranks follow rank rather than size, as 37 before 32
// shows.
TEST(Commands, RankPutsPointsFirstThenSegmentsThenTheRestByCode) {
    struct TCase {
        int A;
        int B;
        bool Before;
    };
    const TCase cases[] = {
        {10, 31, true},  {29, 31, true},  {31, 29, false}, {31, 30, true},  {30, 31, false},
        {37, 32, true},  {32, 37, false}, {31, 37, false}, {37, 31, false}, {31, 82, true},
        {40, 32, false}, {32, 40, true},  {10, 10, false}, {11, 10, false}, {52, 72, true},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(RanksBefore(c.A, c.B), c.Before) << c.A << " vs " << c.B;
}

// A code maps to the category of its group, not always its own value: 16 and 29 give 10, 37 gives
// 20, 38 gives 30, 61 gives 40, 79 gives 70 and 89 gives 82.
TEST(Commands, CategoriesForTheHideAndEditTools) {
    struct TCase {
        int Code;
        int Category;
    };
    const TCase cases[] = {{10, 10}, {16, 10}, {29, 10}, {31, 20}, {37, 20},
                           {30, 30}, {38, 30}, {41, 40}, {52, 40}, {61, 40},
                           {72, 70}, {79, 70}, {81, 81}, {82, 82}, {89, 82}};
    for (const TCase& c : cases)
        EXPECT_EQ(CategoryOf(c.Code), c.Category) << c.Code;
}
