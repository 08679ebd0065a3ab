// The term parser: results, every message with its character position, names and measures.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "objects/angles.h"
#include "term_fixture.h"
#include "terms/term_texts.h"

namespace {

using TermParse = TermFixture;

struct TParseCase {
    const char* Text;
    double Value; // checked when the parse succeeds
};

// Each text must parse to tsValid with no error text or position, and evaluate to its value. Some
// cases pin rules down: "-2^2" is -4 because the power binds tighter than the sign. "2^3^2" is 64,
// so powers associate to the left ((2^3)^2, not 2^9 = 512). "1 000" is 1000 and "P I" is pi, so
// blanks inside numbers and names are skipped. "2,5" takes the comma as a decimal point, and
// "sin(30)" is 0.5, so angles are in degrees.
TEST_F(TermParse, ValidTermsAndTheirValues) {
    const double pi = 3.141592653589793;
    const std::vector<TParseCase> cases = {
        {"  2", 2},       {"1 000", 1000},       {"2,5", 2.5},     {"2.5", 2.5},
        {"3.", 3},        {"1E3", 1000},         {"2E-2", 0.02},   {"2E+2", 200},
        {"1E 3", 1000},   {"-2^2", -4},          {"(-2)^2", 4},    {"CS(2)^2", -4},
        {"2^-1", 0.5},    {"2^3^2", 64},         {"8-3-2", 3},     {"2*-3", -6},
        {"+-3", -3},      {"[2+3]*{4}", 20},     {"sin(30)", 0.5}, {"SIN[30]", 0.5},
        {"Sin{30}", 0.5}, {"SQRT(4)", 2},        {"SQR(4)", 16},   {"E", std::exp(1.0)},
        {"PI", pi},       {"P I", pi},           {"X*3", 3},       {"CS(1-3)", 2},
        {"1+2*3^2", 19},  {"1E-99999999999", 0},
    };
    for (const TParseCase& c : cases) {
        SCOPED_TRACE(c.Text);
        // "X*3" evaluating to 3 shows that Eval puts X at 1.
        const double v = Eval(c.Text);
        EXPECT_EQ(term.State, tsValid) << term.ErrorText;
        EXPECT_EQ(term.ErrorPos, 0);
        EXPECT_EQ(term.ErrorText, "");
        // The tolerance is relative above 1 and absolute below it. For 1000 the allowed error is
        // 1e-12 * 1000 = 1e-9; for 0.02 it is 1e-12.
        EXPECT_NEAR(v, c.Value, 1e-12 * std::max(1.0, std::fabs(c.Value)));
    }
    // The text of this parse keeps its leading blanks as given.
    term.Parse("  2");
    EXPECT_EQ(term.Text, "  2");
}

// Blank input is not an error: the term is empty, carries no message or position and has no tree.
TEST_F(TermParse, EmptyTextsAreEmptyTermsWithoutError) {
    for (const char* text : {"", "   "}) {
        term.Parse(text);
        EXPECT_EQ(term.State, tsEmpty);
        EXPECT_EQ(term.ErrorText, "");
        EXPECT_EQ(term.ErrorPos, 0);
        EXPECT_EQ(term.Root, nullptr);
    }
}

// One failing input, with the message and the 1-based character position it must report.
struct TErrorCase {
    const char* Text;
    std::string Message;
    int Pos;
};

// Positions are 1-based and can point one past the end: "1E" reports at 3 and "SIN(30" at 7. ".5"
// fails at 1, so a number cannot start with a point. "1e3" fails at 2, so only the capital E marks
// an exponent. "pi" is no factor at all, while "PX" is an unknown name. Closing brackets must
// match the opening kind. Some expected messages are literal strings rather than TermTexts
// constants.
TEST_F(TermParse, ErrorsWithTheirPositions) {
    using namespace TermTexts;
    const std::vector<TErrorCase> cases = {
        {".5", FaktorErwartet, 1},
        {"1e3", Syntaxfehler, 2},
        {"1E", ExponentErwartet, 3},
        {"1E+", ExponentErwartet, 4},
        {"--2", FaktorErwartet, 2},
        {"-+3", FaktorErwartet, 2},
        {"+ +3", FaktorErwartet, 3},
        {"SIN 30", KlammerAufErwartet, 5},
        {"SIN", KlammerAufErwartet, 4},
        {"SIN)", KlammerAufErwartet, 4},
        {"SIN(30", "')' erwartet !", 7},
        {"(1+2]", "')' erwartet !", 5},
        {"[1+2)", "']' erwartet !", 5},
        {"{1", "'}' erwartet !", 3},
        {"SIN(", Syntaxfehler, 5},
        {"x", FaktorErwartet, 1},
        {"pi", FaktorErwartet, 1},
        {"PX", UnbekannterBezeichner, 2},
        {"3)", Syntaxfehler, 2},
        {"3+", FaktorErwartet, 3},
        {"2*", FaktorErwartet, 3},
        {"2^", ExponentErwartet, 3},
        {"2^)", ExponentErwartet, 3},
        // A missing exponent replaces an earlier message.
        {"2^SIN", ExponentErwartet, 6},
        {"d(A,B)", SemikolonErwartet, 4},
        {"d(Z;B)", UnbekanntesObjekt, 3},
        {"d(A;)", UnbekanntesObjekt, 5},
        {"dA", KlammerAufErwartet, 2},
        {"w(A;B)", SemikolonErwartet, 6},
        // Positions count characters, not the bytes of UTF-8.
        {"2 € 3", Syntaxfehler, 3},
        {"ÄÖÜ+1", FaktorErwartet, 1},
        {"(ä)", FaktorErwartet, 2},
        {"1+ü", FaktorErwartet, 3},
        {"d(Ü1;Z)", UnbekanntesObjekt, 6},
    };
    // The point named "Ü1" lets "d(Ü1;Z)" get past its first name and fail at Z. Counted in
    // characters, Z is the sixth (d, (, Ü, 1, ;, Z), although Ü takes two bytes in UTF-8.
    Point("Ü1", 10, 10);
    for (const TErrorCase& c : cases) {
        SCOPED_TRACE(c.Text);
        term.Parse(c.Text);
        EXPECT_EQ(term.State, tsSyntaxError);
        EXPECT_EQ(term.ErrorText, c.Message);
        EXPECT_EQ(term.ErrorPos, c.Pos);
        // A failed parse leaves Text exactly as it was given.
        EXPECT_EQ(term.Text, c.Text);
    }
}

// A minus sign becomes ntNeg with Value 0 and its operand on Right, and so does CS. In both, Value
// records the written form: 5 for curly braces, 3 for square brackets. Functions keep their
// argument on Right and leave Left empty. A power chain nests to the left.
TEST_F(TermParse, TreeShapes) {
    term.Parse("-2^2");
    ASSERT_EQ(term.Root->NodeType, ntNeg);
    EXPECT_EQ(term.Root->Value, 0);
    EXPECT_EQ(term.Root->Right->NodeType, ntPower);

    term.Parse("CS{2}");
    EXPECT_EQ(term.Root->NodeType, ntNeg);
    EXPECT_EQ(term.Root->Value, 5);

    term.Parse("2^3^2");
    ASSERT_EQ(term.Root->NodeType, ntPower);
    EXPECT_EQ(term.Root->Left->NodeType, ntPower);

    term.Parse("SIN[30]");
    EXPECT_EQ(term.Root->NodeType, ntSin);
    EXPECT_EQ(term.Root->Value, 3);
    EXPECT_EQ(term.Root->Left, nullptr);

    term.Parse("ARCCOS(1)");
    EXPECT_EQ(term.Root->NodeType, ntArcCos);
}

// Exponents far beyond the double range must finish at once instead of stepping once per unit. Any
// nonzero mantissa overflows to HUGE_VAL, while a zero mantissa stays 0.
TEST_F(TermParse, ExponentsThatCouldHangEndAtOnce) {
    for (const char* text : {"1E99999999999", "1E9999999999999999999999999", "0E99999999999"}) {
        SCOPED_TRACE(text);
        term.Parse(text);
        ASSERT_EQ(term.State, tsValid);
        EXPECT_EQ(term.Root->Value, text[0] == '0' ? 0.0 : HUGE_VAL);
    }
    // Stepwise rounding stays: the same double as ten multiplications by 10.
    term.Parse("1.1E10");
    // 1.1E10 must equal 1.1 multiplied by 10 ten times in double arithmetic. This fixes the
    // rounding of a stepwise scaling, which can differ from a single multiplication by 1e10.
    double stepwise = 1.1;
    for (int i = 0; i < 10; ++i)
        stepwise *= 10.0;
    EXPECT_EQ(term.Root->Value, stepwise);
}

TEST_F(TermParse, NestingIsBoundedWithASyntaxError) {
    const auto nested = [](int n) {
        return std::string(static_cast<std::size_t>(n), '(') + "1" +
               std::string(static_cast<std::size_t>(n), ')');
    };
    // One level below MaxFactorNesting is accepted. Deeper nesting fails at position
    // MaxFactorNesting + 1, the first '(' past the limit.
    term.Parse(nested(MaxFactorNesting - 1));
    EXPECT_EQ(term.State, tsValid);
    term.Parse(nested(MaxFactorNesting + 40));
    EXPECT_EQ(term.State, tsSyntaxError);
    EXPECT_EQ(term.ErrorText, TermTexts::Syntaxfehler);
    EXPECT_EQ(term.ErrorPos, MaxFactorNesting + 1);
    // Far deeper than any stack would hold.
    term.Parse(std::string(200000, '(') + "1");
    EXPECT_EQ(term.State, tsSyntaxError);
    term.Parse(std::string(200000, '-'));
    EXPECT_EQ(term.State, tsSyntaxError);

    // Long chains make high trees too: bounded as well.
    std::string sum = "1";
    // 1 plus 999 terms of "+1" makes 1000 ones, still within bounds, so the sum evaluates to 1000.
    // Adding 100000 more terms makes a tree too high and is refused.
    for (int i = 1; i < 1000; ++i)
        sum += "+1";
    EXPECT_EQ(Eval(sum), 1000);
    for (int i = 0; i < 100000; ++i)
        sum += "+1";
    term.Parse(sum);
    EXPECT_EQ(term.State, tsSyntaxError);
    EXPECT_EQ(term.ErrorText, TermTexts::Syntaxfehler);
}

// ---- names and measures -------------------------------------------------------------------

TEST_F(TermParse, DistanceNamesFindOrCreateOneInvisibleMeasure) {
    // The first "d(A;B)" appends one invisible otDistLine as the last active object. The tree is
    // an ntDist node (Value 1 for the round bracket) whose Right is an ntConst holding the
    // measure's Num. That constant's Right holds the argument numbers A, B, 0, 0.
    term.Parse("d(A;B)");
    ASSERT_EQ(term.State, tsValid);
    ASSERT_EQ(CountOfType(otDistLine), 1);
    TGeoObj* m = doc.At(doc.LastActive());
    EXPECT_EQ(m->ObjType, otDistLine);
    EXPECT_FALSE(m->Has(gfVisible));
    ASSERT_EQ(term.Root->NodeType, ntDist);
    EXPECT_EQ(term.Root->Value, 1);
    const TKnoten& reference = *term.Root->Right;
    EXPECT_EQ(reference.NodeType, ntConst);
    EXPECT_EQ(reference.Value, m->Num);
    ASSERT_NE(reference.Right, nullptr);
    EXPECT_TRUE(reference.Right->HoldsObjNums);
    EXPECT_EQ(reference.Right->ObjNums, (std::array<std::int32_t, 4>{A->Num, B->Num, 0, 0}));

    // Spacing, a capital D, swapped points and other brackets all find the same measure, so d(B;A)
    // counts as the same distance and no second line is made.
    for (const char* again : {"d(A;B)", "D( A ; B )", "d(B;A)*2", "d[A;B]"}) {
        term.Parse(again);
        EXPECT_EQ(term.State, tsValid) << again;
    }
    EXPECT_EQ(CountOfType(otDistLine), 1);
}

TEST_F(TermParse, AFailedParseKeepsTheMeasureItMade) {
    // The measure for d(A;C) is made before the trailing '+' fails, and the error does not undo
    // it.
    term.Parse("d(A;C)+");
    EXPECT_EQ(term.State, tsSyntaxError);
    EXPECT_EQ(CountOfType(otDistLine), 1);
}

TEST_F(TermParse, ARemovedMeasureComesBack) {
    term.Parse("d(A;B)");
    TGeoObj* m = doc.At(doc.LastActive());
    // Removal moves the measure past LastActive. Parsing the swapped name must bring the same
    // object back into the active range rather than make a new one.
    doc.RemoveWithDescendants(m);
    ASSERT_GT(m->ListIndex(), doc.LastActive());
    term.Parse("d(B;A)");
    EXPECT_EQ(term.State, tsValid);
    EXPECT_LE(m->ListIndex(), doc.LastActive());
    EXPECT_EQ(CountOfType(otDistLine), 1);
}

TEST_F(TermParse, NamesAreLookedUpAmongActiveObjectsOnly) {
    // A removed object later in the list with the same name must not hide the active one.
    TGPoint* old = Point("P3", 50, 50);
    doc.RemoveWithDescendants(old);
    TGPoint* p3 = Point("P3", 60, 60);
    ASSERT_LT(p3->ListIndex(), old->ListIndex());
    term.Parse("d(P3;A)");
    ASSERT_EQ(term.State, tsValid) << term.ErrorText;
    EXPECT_EQ(term.Root->Right->Right->ObjNums[0], p3->Num);

    // Only removed: unknown. Letter case matters.
    TGPoint* gone = Point("Q", 70, 70);
    doc.RemoveWithDescendants(gone);
    term.Parse("d(Q;A)");
    EXPECT_EQ(term.ErrorText, TermTexts::UnbekanntesObjekt);
    term.Parse("d(a;B)");
    EXPECT_EQ(term.ErrorText, TermTexts::UnbekanntesObjekt);

    // Name characters include + - * / and the German letters.
    Point("s+1", 80, 80);
    Point("Maß", 90, 90);
    term.Parse("d(s+1;Maß)");
    EXPECT_EQ(term.State, tsValid) << term.ErrorText;
}

TEST_F(TermParse, WithoutADocumentNamesAreUnknown) {
    // A term with no document still evaluates arithmetic but can resolve no name.
    TTBaum loose;
    loose.Parse("d(A;B)");
    EXPECT_EQ(loose.ErrorText, TermTexts::UnbekanntesObjekt);
    loose.Parse("1+2");
    EXPECT_TRUE(loose.IsValid());
}

TEST_F(TermParse, AngleNamesMakeAnInvisibleAngleAndWidth) {
    // "w(B;A;C)" makes two invisible objects: an otAngle and an otAngleWidth. The width is the
    // last active object and names the angle in Parents[1]. The term's reference holds the width's
    // Num, and the arguments keep their written order B, A, C.
    term.Parse("w(B;A;C)");
    ASSERT_EQ(term.State, tsValid) << term.ErrorText;
    ASSERT_EQ(CountOfType(otAngle), 1);
    ASSERT_EQ(CountOfType(otAngleWidth), 1);
    const TGeoObj* width = doc.At(doc.LastActive());
    EXPECT_EQ(width->ObjType, otAngleWidth);
    EXPECT_FALSE(width->Has(gfVisible));
    const TGeoObj* angle = doc.FindByNum(width->Parents[1]);
    ASSERT_NE(angle, nullptr);
    EXPECT_EQ(angle->ObjType, otAngle);
    EXPECT_FALSE(angle->Has(gfVisible));
    EXPECT_EQ(term.Root->Right->Value, width->Num);
    EXPECT_EQ(term.Root->Right->Right->ObjNums,
              (std::array<std::int32_t, 4>{B->Num, A->Num, C->Num, 0}));

    // A capital W and curly braces find both existing objects again.
    term.Parse("W{B;A;C}");
    EXPECT_EQ(term.State, tsValid);
    EXPECT_EQ(CountOfType(otAngle), 1);
    EXPECT_EQ(CountOfType(otAngleWidth), 1);
    // Another order is another angle.
    term.Parse("w(C;A;B)");
    EXPECT_EQ(CountOfType(otAngle), 2);
}

TEST_F(TermParse, AngleOfObjectsThatAreNotPointsIsRefused) {
    auto* s = new TGShortLine(doc, A->Num, B->Num, true);
    doc.Append(s);
    s->SetName("s");
    // "s" is a line, not a point. The refusal is reported at 8, the closing bracket after the
    // third name, and no angle is made.
    term.Parse("w(A;B;s)");
    EXPECT_EQ(term.ErrorText, TermTexts::UngueltigesWinkelmass);
    EXPECT_EQ(term.ErrorPos, 8);
    EXPECT_EQ(CountOfType(otAngle), 0);
}

TEST_F(TermParse, AnExistingAngleIsUsedAndBroughtBack) {
    // A removed angle on the same points in the same order is restored and reused, so no second
    // angle appears.
    auto* w = new TGAngle(doc, B->Num, A->Num, C->Num, true);
    doc.Append(w);
    doc.RemoveWithDescendants(w);
    term.Parse("w(B;A;C)");
    ASSERT_EQ(term.State, tsValid);
    EXPECT_EQ(CountOfType(otAngle), 1);
    EXPECT_LE(w->ListIndex(), doc.LastActive());
}

} // namespace
