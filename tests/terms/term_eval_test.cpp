// Term evaluation: values, units, every message, arithmetic faults, and printing back to text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/german_locale.h"
#include "term_fixture.h"
#include "terms/term_texts.h"

namespace {

using TermEval = TermFixture;

struct TValueCase {
    const char* Text;
    double Value;
};

TEST_F(TermEval, FunctionsAndUnits) {
    const double pi = 3.141592653589793;
    // Trigonometric arguments are in degrees (SIN(30)*COS(60)+TAN(45) = 0.25 + 1). Inverse
    // functions give radians. INT truncates towards zero and FRAC keeps the sign. CS changes the
    // sign. Subtraction groups to the left: 8 - 3 - 2 = 3. Measures come from the fixture in cm,
    // and w(B;A;C) in degrees.
    const std::vector<TValueCase> cases = {
        {"1/0.5", 2},
        {"TAN(45)", 1},
        {"SQRT(0)", 0},
        {"SIN(30)*COS(60)+TAN(45)", 1.25},
        {"ARCSIN(1)", 1.5707963267948966},
        {"ARCSIN(-1)", -1.5707963267948966},
        {"ARCCOS(-1)", pi},
        {"ARCCOS(0.9999995)", 0},
        {"ARCTAN(1)", pi / 4},
        {"INT(-2.5)", -2},
        {"FRAC(-2.5)", -0.5},
        {"NORMAL(0)", 0.3989422804014327},
        {"NORMAL(1)", std::exp(-1.0) / std::sqrt(2 * pi)},
        {"2^0.5", std::sqrt(2.0)},
        {"(-2)^3", -8},
        {"2^-2", 0.25},
        {"LN(E)", 1},
        {"EXP(0)", 1},
        {"LOG(1000)", 3},
        {"ABS(-3)", 3},
        {"CS(3)", -3},
        {"8-3-2", 3},
        {"d(A;B)", 3},
        {"d(B;C)", 5},
        {"d(A;B)/2+1", 2.5},
        {"w(B;A;C)", 90},
        {"SIN(w(B;A;C))", 1},
    };
    // ARCCOS(0.9999995) must give 0 within 1e-9, although the true arccosine is about 0.001, so an
    // argument this close to 1 is taken as 1.
    for (const TValueCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const double v = Eval(c.Text);
        EXPECT_EQ(term.State, tsValid) << term.ErrorText;
        EXPECT_EQ(term.ErrorText, "");
        EXPECT_NEAR(v, c.Value, 1e-9);
    }
    // Beyond the tolerance above, these two must match exactly.
    EXPECT_EQ(Eval("ARCSIN(1)"), 1.5707963267948966);
    EXPECT_EQ(Eval("ARCCOS(-1)"), pi);
}

TEST_F(TermEval, XIsTheCallersValue) {
    // X takes the value passed to Evaluate.
    EXPECT_EQ(Eval("X*2+1", 1), 3);
    EXPECT_EQ(Eval("X*2+1", 0), 1);
}

struct TMessageCase {
    const char* Text;
    std::string Message;
    double Value; // still produced
};

TEST_F(TermEval, MessagesOfFailingNodes) {
    using namespace TermTexts;
    // 10/0.00000000001 also counts as division by zero, and LOG(0) reports the negative-argument
    // message.
    const std::vector<TMessageCase> cases = {
        {"10/0", DivisionDurchNull, 0},
        {"10/0.00000000001", DivisionDurchNull, 0},
        {"TAN(90)", UnzulaessigesArgument, 0},
        {"LOG(0)", NegativesLogArgument, 0},
        {"LOG(-1)", NegativesLogArgument, 0},
        {"LN(-1)", NegativesLnArgument, 0},
        {"SQRT(-1)", NegativerRadikand, 0},
        {"ARCSIN(1.0000001)", UnzulaessigesArgument, 0},
        {"ARCCOS(-1.0000001)", UnzulaessigesArgument, 0},
        {"SQRT(-1)+2", NegativerRadikand, 2},
        // The last failing node names the error.
        {"SQRT(-1)+LN(-1)", NegativesLnArgument, 0},
        {"1/0+SQRT(-4)*3+5", NegativerRadikand, 5},
    };
    // A failing node yields 0 and the rest still adds up: SQRT(-1)+2 gives 2, and 1/0+SQRT(-4)*3+5
    // gives 0 + 0*3 + 5 = 5.
    for (const TMessageCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const double v = Eval(c.Text);
        EXPECT_EQ(term.State, tsEvalError);
        EXPECT_EQ(term.ErrorText, c.Message);
        EXPECT_FALSE(term.IsValid());
        EXPECT_EQ(v, c.Value);
    }
}

TEST_F(TermEval, TheDividendOfAZeroDivisionIsNotEvaluated) {
    // Its own message would win otherwise, as the later failing node.
    Eval("SQRT(-1)/0");
    EXPECT_EQ(term.ErrorText, TermTexts::DivisionDurchNull);
}

TEST_F(TermEval, ArithmeticFaultsAreAStateOfTheirOwn) {
    // Overflow, infinity and NaN are not messages: ErrorText stays empty and the value becomes 0.
    // LN(0) lands here, while LOG(0) gives a message, and the fault wins over the message in
    // SQRT(-1)+LN(0).
    for (const char* text :
         {"LN(0)", "EXP(1000)", "SQR(1E200)", "(-8)^(1/3)", "0^-1", "1E400", "1E300*1E300",
          "NORMAL(1E200)", "SIN(1E308)*0+1", "SQRT(-1)+LN(0)", "2^99999"}) {
        SCOPED_TRACE(text);
        double v = 42;
        term.Parse(text);
        ASSERT_EQ(term.State, tsValid);
        term.Evaluate(v, 1.0);
        EXPECT_EQ(term.State, tsArithFault);
        EXPECT_EQ(term.ErrorText, "");
        EXPECT_EQ(v, 0.0);
        EXPECT_FALSE(term.IsValid());
    }
    // The next evaluation starts afresh.
    term.Parse("X");
    double v = 0;
    // A NaN for X is itself a fault. The next call with 2 comes back valid, so the state is reset
    // on every evaluation.
    term.Evaluate(v, std::nan(""));
    EXPECT_EQ(term.State, tsArithFault);
    term.Evaluate(v, 2);
    EXPECT_EQ(term.State, tsValid);
    EXPECT_EQ(v, 2);
}

TEST_F(TermEval, WithoutATreeNoValue) {
    double v = 7;
    term.Parse("   ");
    // Blank text leaves no tree: the state is tsEmpty and the value keeps its 7.
    term.Evaluate(v, 1);
    EXPECT_EQ(term.State, tsEmpty);
    EXPECT_EQ(v, 7);
}

TEST_F(TermEval, MissingOperandsOfAFailedParseEvaluateQuietlyToZero) {
    // The failed parse still leaves a root. Evaluate runs on it anyway, takes the missing right
    // operand as 0, and gives 3.
    term.Parse("3+");
    ASSERT_NE(term.Root, nullptr);
    double v = 7;
    term.Evaluate(v, 1);
    EXPECT_EQ(term.State, tsEvalError);
    EXPECT_EQ(v, 3);
}

TEST_F(TermEval, NestedLogarithmsEvaluateOnce) {
    // Each LOG used to evaluate its argument twice: 2^60 steps here.
    std::string text = "10";
    // Sixty nested LOG(10+...) terms. The value settles near the solution of x = LOG(10 + x),
    // about 1.04.
    for (int i = 0; i < 60; ++i)
        text = "LOG(10+" + text + ")";
    const double v = Eval(text);
    EXPECT_EQ(term.State, tsValid);
    EXPECT_NEAR(v, 1.04, 0.01);
}

TEST_F(TermEval, GoneOrUndefinedMeasuresFail) {
    // The parse makes the measure d(A;B) as the last active object.
    Eval("d(A;B)+1");
    TGeoObj* m = doc.At(doc.LastActive());
    ASSERT_EQ(m->ObjType, otDistLine);

    m->ClearFlag(gfDefined);
    double v = 0;
    // The gone measure contributes 0, so the term gives 1 with the distance message.
    term.Evaluate(v, 1);
    EXPECT_EQ(term.ErrorText, TermTexts::AbstandNichtGefunden);
    EXPECT_EQ(v, 1);
    m->SetFlag(gfDefined);

    doc.RemoveWithDescendants(m);
    term.Evaluate(v, 1);
    EXPECT_EQ(term.State, tsEvalError);
    EXPECT_EQ(term.ErrorText, TermTexts::AbstandNichtGefunden);

    // A removed angle measure gives its own message.
    Eval("w(B;A;C)");
    doc.RemoveWithDescendants(doc.At(doc.LastActive()));
    term.Evaluate(v, 1);
    EXPECT_EQ(term.ErrorText, TermTexts::WinkelweiteNichtGefunden);
}

TEST_F(TermEval, MeasuresFollowTheirPoints) {
    Eval("d(A;B)");
    TGeoObj* m = doc.At(doc.LastActive());
    // B is moved 400 pixels right of A, so the measure reports 400 pixels in cm.
    doc.MoveAndUpdate(B->Num, static_cast<int>(A->X + 400), static_cast<int>(A->Y));
    ASSERT_TRUE(m->Has(gfDefined));
    double v = 0;
    term.Evaluate(v, 1);
    EXPECT_NEAR(v, 400 / ctx.ScreenScale, 1e-9);
}

// ---- printing -----------------------------------------------------------------------------

struct TPrintCase {
    const char* Text;
    const char* Printed;
};

TEST_F(TermEval, PrintedForms) {
    // Function names print in upper case and tokens are separated by spaces. Bracket kinds are
    // kept and a decimal comma is accepted. Constants print with three decimals, without trailing
    // zeros: 2,50 gives 2.5, PI gives 3.142 and 0.0004 gives 0. Spaces inside a number are
    // dropped.
    const std::vector<TPrintCase> cases = {
        {"sin[30]", "SIN ( 30 )"},
        {"-X", "- X"},
        {"(1+2)*3", "( 1 + 2 ) * 3"},
        {"[1+2]", "[ 1 + 2 ]"},
        {"{1}", "{ 1 }"},
        {"2.5", "2.5"},
        {"2,50", "2.5"},
        {"3", "3"},
        {"PI", "3.142"},
        {"E", "2.718"},
        {"0.0004", "0"},
        {"0.0015", "0.002"},
        // Exact ties go to the even neighbour.
        {"0.0625", "0.062"},
        {"0.1875", "0.188"},
        {"1 000", "1000"},
        {"8-3-2", "8 - 3 - 2"},
        {"2*-3", "2 * - 3"},
        {"2^3^2", "2 ^ 3 ^ 2"},
        {"-2^2", "- 2 ^ 2"},
        {"cos{0}+tan[1]-sqrt(4)*ln(1)/exp(0)^log(1)",
         "COS ( 0 ) + TAN ( 1 ) - SQRT ( 4 ) * LN ( 1 ) / EXP ( 0 ) ^ LOG ( 1 )"},
        {"arctan(1)+abs(1)+sqr(1)+int(1)+frac(1)+normal(1)+arcsin(1)+arccos(1)",
         "ARCTAN ( 1 ) + ABS ( 1 ) + SQR ( 1 ) + INT ( 1 ) + FRAC ( 1 ) + NORMAL ( 1 ) + "
         "ARCSIN ( 1 ) + ARCCOS ( 1 )"},
        // The measure orders its two points: both of type 10, the second given comes first.
        {"d(A;B)^2+1", "d(B;A) ^ 2 + 1"},
        {"w(B;A;C)", "w(B;A;C)"},
        // CS( ): a simple argument prints as a sign, a compound one keeps its word.
        {"CS(2)", "- 2"},
        {"CS(2)^2", "- 2 ^ 2"},
        {"CS(1-3)", "CS ( 1 - 3 )"},
        {"CS(2*3)", "CS ( 2 * 3 )"},
        {"CS(-3)", "CS ( - 3 )"},
        {"CS(CS(3))", "CS ( - 3 )"},
        {"-CS(3)", "- CS ( 3 )"},
        {"-CS(3)^2", "- CS ( 3 ) ^ 2"},
        {"CS(1+1)^2^3", "CS ( 1 + 1 ) ^ 2 ^ 3"},
        {"2*CS(1+1)", "2 * CS ( 1 + 1 )"},
        {"2^CS(1+1)", "2 ^ CS ( 1 + 1 )"},
        // Large constants keep all their digits; infinity reads back as infinity.
        {"1E18", "1000000000000000000"},
        {"123456789012345678901234567890", "123456789012345677877719597056"},
        {"1E400", "1E999"},
    };
    // 0.0625 has the tie 62.5 thousandths and goes to 62; 0.1875 has 187.5 and goes to 188.
    for (const TPrintCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(Printed(c.Text), c.Printed);
    }
}

TEST_F(TermEval, PrintingIsStableUnderReparsing) {
    // One round of print, parse and print must give back the same text, including constants that
    // lost digits on the first print.
    const std::vector<const char*> texts = {
        "sin[30]+X",
        "-X^2",
        "CS(1-3)",
        "CS(2)^2",
        "-CS(3)^2",
        "CS(-3^2)",
        "CS(CS(1+1)^2)",
        "CS(1+1)^2^3*4",
        "2^-3^2",
        "-2^-1",
        "(-2)^2",
        "d(A;B)^2+w(B;A;C)",
        "0.1+0.2",
        "1234567.0005",
        "9007199254740993",
        "98765432109876543210.5",
        "1E300",
        "1E400",
        "1.23456E-5",
        "[2+3]*{4}-(1)",
        "999999999999.9995",
        "4503599627370497.5",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        term.Parse(text);
        ASSERT_EQ(term.State, tsValid) << term.ErrorText;
        TTBaum first(term);
        term.RebuildText();
        const std::string printed = term.Text;
        term.Parse(printed);
        ASSERT_EQ(term.State, tsValid) << printed << ": " << term.ErrorText;
        term.RebuildText();
        EXPECT_EQ(term.Text, printed);
        // Only constants lose digits; every other node stays.
    }
}

// TermsEqual compares the whole tree of the first parse with that of the reparse.
TEST_F(TermEval, ReparsingThePrintedTextGivesTheSameTree) {
    // Without constants that lose digits and measures that order their names.
    for (const char* text : {"sin[30]+X", "-X^2", "CS(1-3)", "CS(2)^2", "-CS(3)^2", "CS(-3^2)",
                             "CS(CS(1+1)^2)", "CS(1+1)^2^3*4", "2^-3^2", "-2^-1", "(-2)^2",
                             "[2+3]*{4}-(1)", "2*CS(3)/CS(4)-CS(5)", "ABS(CS(X)^2)"}) {
        SCOPED_TRACE(text);
        term.Parse(text);
        TTBaum first(term);
        term.RebuildText();
        term.Parse(term.Text);
        ASSERT_EQ(term.State, tsValid);
        EXPECT_TRUE(TermsEqual(first.Root.get(), term.Root.get())) << term.Text;
    }
}

TEST_F(TermEval, PrintingDoesNotFollowTheProcessLocale) {
    TGermanLocale german;
    ASSERT_TRUE(german.Active());
    // With a German locale active, the comma is still read as a decimal and the point is still
    // printed.
    EXPECT_EQ(Printed("2,5+PI"), "2.5 + 3.142");
}

TEST_F(TermEval, AGoneMeasurePrintsFromTheNamesInTheTerm) {
    Eval("d(A;B)+1");
    doc.RemoveWithDescendants(doc.At(doc.LastActive()));
    term.RebuildText();
    // A removed measure prints the names stored in the term, in their given order A;B.
    EXPECT_EQ(term.Text, "d(A;B) + 1");
    term.Parse("d(A;B)+1");
    // Gone names are left out.
    doc.RemoveWithDescendants(doc.At(doc.LastActive()));
    doc.RemoveWithDescendants(B);
    term.RebuildText();
    // With B removed as well, its name is dropped.
    EXPECT_EQ(term.Text, "d(A) + 1");
}

TEST_F(TermEval, AnUndefinedMeasureCannotBePrinted) {
    Eval("d(A;B)+1");
    doc.At(doc.LastActive())->ClearFlag(gfDefined);
    term.RebuildText();
    // The text is emptied and the message set, yet State stays tsValid.
    EXPECT_EQ(term.Text, "");
    EXPECT_EQ(term.ErrorText, TermTexts::AbstandNichtGefunden);
    EXPECT_EQ(term.State, tsValid);
}

TEST_F(TermEval, RebuildTextLeavesInvalidTermsAlone) {
    term.Parse("3+");
    term.RebuildText();
    // A term that did not parse keeps the text it was given.
    EXPECT_EQ(term.Text, "3+");
}

} // namespace
