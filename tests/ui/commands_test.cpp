// The command tables: tool descriptors, hints, repeatable commands and the picking order.
#include <gtest/gtest.h>

#include <set>

#include "ui/commands.h"
#include "ui/texts.h"

TEST(Commands, ToolTableHasOneRowPerCommandWithValidHints) {
    std::set<int> commands;
    for (const TToolDescriptor& row : InitialToolTable) {
        EXPECT_TRUE(commands.insert(row.Cmd).second) << row.Cmd;
        EXPECT_GE(row.Hint, 0);
        EXPECT_LT(row.Hint, UiTexts::HintCount);
    }
    EXPECT_EQ(commands.size(), 37u);
    struct TCase {
        int Cmd;
        int Inputs;
        int Creates;
        const char* Hint;
    };
    const TCase cases[] = {
        {121, 0, 10, "Einen Punkt (durch Klicken) erzeugen."},
        {122, 2, 31, "Anfangs- und Endpunkt der Strecke angeben."},
        {125, 3, 51, "Die drei Ecken angeben."},
        {129, 1, 42, "Den Mittelpunkt angeben."},
        {136, 3, 36, "Schenkel-, Scheitel- und Schenkelpunkt angeben."},
        {134, 2, 15, "Den zu spiegelnden Punkt und das Symmetriezentrum bzw. die Achse angeben. "},
        {145, 0, 0, "Die Startobjekte angeben."},
        {89, 2, 81, "Die zu messende Strecke eingeben."},
        {244, 1, 16, "Einen ungebundenen Basispunkt oder einen Koordinatenpunkt angeben."},
    };
    for (const TCase& c : cases) {
        const TToolDescriptor* row = FindTool(InitialToolTable, c.Cmd);
        ASSERT_NE(row, nullptr) << c.Cmd;
        EXPECT_EQ(InputCount(*row), c.Inputs) << c.Cmd;
        EXPECT_EQ(row->Creates, c.Creates) << c.Cmd;
        EXPECT_EQ(HintText(row->Hint, 1), c.Hint) << c.Cmd;
    }
    EXPECT_EQ(FindTool(InitialToolTable, 117), nullptr);
    EXPECT_EQ(FindTool(InitialToolTable, 149), nullptr);
}

TEST(Commands, HintsAndMacroPrompts) {
    EXPECT_EQ(HintText(0, 1), "Zugmodus");
    EXPECT_EQ(HintText(43, 1), "Die zu messende Strecke eingeben.");
    EXPECT_EQ(HintText(-1, 1), " 1. Startobjekt: Geben Sie einen Punkt ein !");
    EXPECT_EQ(HintText(-4, 12), "12. Startobjekt: Geben Sie einen Kreis ein !");
    EXPECT_EQ(HintText(-5, 3), " 3. Startobjekt: Unbekannter Objekttyp !");
    EXPECT_EQ(HintText(44, 1), "");
    EXPECT_EQ(HintText(-6, 1), "");
}

TEST(Commands, RepeatableCommands) {
    for (int cmd : {109, 112, 113, 114, 115, 116, 117, 119, 121, 128,
                    139, 149, 152, 153, 154, 155, 156, 242, 243, 244})
        EXPECT_TRUE(IsRepeatable(cmd)) << cmd;
    for (int cmd : {0, 101, 103, 107, 111, 118, 120, 140, 141, 145, 151, 157, 158, 241})
        EXPECT_FALSE(IsRepeatable(cmd)) << cmd;
}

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
