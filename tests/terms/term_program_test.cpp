// The compiled program of a term against the walk of its tree: the same value to the bit, the
// same state and message, on a table of tricky terms and on random trees; and the program
// follows every change of the tree.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "term_fixture.h"
#include "terms/term_objects.h"
#include "terms/term_texts.h"

namespace {

std::uint64_t Bits(double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

struct TermProgram : TermFixture {
    std::int32_t Distance = 0; // d(A;B)
    std::int32_t Width = 0;    // w(B;A;C)

    TermProgram() {
        term.Parse("d(A;B)+w(B;A;C)");
        Distance = RoundHalfEven(term.Root->Left->Right->Value);
        Width = RoundHalfEven(term.Root->Right->Right->Value);
    }

    TGeoObj* Measure(std::int32_t num) { return doc.FindByNum(num); }

    // Evaluates `t` both ways on copies and compares everything the caller may read.
    void ExpectSame(const TTBaum& t, double x, const std::string& what) {
        SCOPED_TRACE(what + " at x = " + std::to_string(x));
        TTBaum byProgram(t);
        TTBaum byTree(t);
        double programValue = 42, treeValue = 42;
        byProgram.Evaluate(programValue, x);
        byTree.EvaluateByTree(treeValue, x);
        EXPECT_EQ(Bits(programValue), Bits(treeValue)) << programValue << " / " << treeValue;
        EXPECT_EQ(byProgram.State, byTree.State);
        EXPECT_EQ(byProgram.ErrorText, byTree.ErrorText);
    }
};

TEST_F(TermProgram, TrickyTermsEvaluateAsTheirTrees) {
    const char* texts[] = {
        "d(A;B)/2+1",
        "w(B;A;C)*SIN(30)",
        "10/0",
        "10/0.00000000001",
        "SQRT(-1)/0",
        "1/0+SQRT(-4)*3+5",
        "SQRT(-1)+LN(-1)",
        "LOG(0)",
        "LN(0)",
        "LOG(-1)",
        "LN(-1)",
        "SQRT(-1)+LN(0)",
        "LN(0)+SQRT(-1)",
        "1E400",
        "1E300*1E300",
        "EXP(1000)",
        "SQR(1E200)",
        "NORMAL(1E200)",
        "NORMAL(X)",
        "SIN(1E308)*0+1",
        "(-8)^(1/3)",
        "0^-1",
        "2^99999",
        "2^-2",
        "(-2)^3",
        "X^X",
        "TAN(90)",
        "TAN(X)",
        "ARCSIN(1.0000001)",
        "ARCCOS(X)",
        "ARCSIN(X)/ARCCOS(X)",
        "INT(-2.5)+FRAC(X)",
        "CS(CS(X))",
        "ABS(CS(3))^2",
        "[X]/{X-1}",
        "LOG(LN(SQRT(ABS(SIN(X)))))",
        "1/(X-1)",
        "X/X/X/X",
        // Divisors that are powers of two, divided as multiplications by their inverse.
        "X/2/4/0.5",
        "X/-0.25",
        "1E308/0.5",
        "1E-300/1024/1024/1024",
        "d(A;B)/8+1",
        "1/(1/(1/X))",
        "3+",
        "3*4+",
        "d(A;C)/d(A;B)*w(B;A;C)",
        "d(A;B)^w(B;A;C)",
        "1/(d(A;B)-d(A;B))",
        "EXP(d(A;B)*1000)",
        "ARCTAN(1E308)*X",
    };
    for (const char* text : texts) {
        term.Parse(text);
        ASSERT_NE(term.Root, nullptr) << text;
        for (const double x : {1.0, 0.0, -1.0, 0.5, 90.0, 1e-11, 1e308, -1e308,
                               std::numeric_limits<double>::infinity(), std::nan("")})
            ExpectSame(term, x, text);
    }
}

TEST_F(TermProgram, MeasuresThatBecomeUndefinedOrGoFailAlike) {
    term.Parse("d(A;B)/2+w(B;A;C)/d(A;C)");
    TGeoObj* distance = Measure(Distance);
    TGeoObj* width = Measure(Width);
    ExpectSame(term, 1, "defined");
    distance->ClearFlag(gfDefined);
    ExpectSame(term, 1, "distance undefined");
    width->ClearFlag(gfDefined);
    ExpectSame(term, 1, "both undefined");
    distance->SetFlag(gfDefined);
    width->SetFlag(gfDefined);
    doc.RemoveWithDescendants(width);
    ExpectSame(term, 1, "width removed");
    // Points that coincide: the distance is 0, a divisor no more.
    doc.MoveAndUpdate(C->Num, static_cast<int>(A->X), static_cast<int>(A->Y));
    ExpectSame(term, 1, "zero divisor");
    // Another scale of the screen changes the centimetres.
    ctx.ScreenScale *= 3;
    ExpectSame(term, 1, "another scale");
    // Without a document no measure is found.
    TTBaum alone(term);
    alone.SetDocument(nullptr);
    ExpectSame(alone, 1, "no document");
}

// Random trees, also such as no parser makes: missing operands, unknown node types, measure
// references to nothing, to the wrong kind of measure or to a half number.
class TRandomTrees {
public:
    TRandomTrees(std::int32_t distance, std::int32_t width, std::int32_t point)
        : Distance(distance), Width(width), Point(point) {}

    std::unique_ptr<TKnoten> Tree(int depth) {
        if (depth <= 0 || Pick(5) == 0) return Leaf();
        const int kind = Pick(10);
        if (kind < 5) {
            static constexpr std::uint8_t Binary[] = {ntAdd, ntSub, ntMul, ntDiv, ntPower};
            return std::make_unique<TKnoten>(Binary[Pick(5)], 0.0, Operand(depth), Operand(depth));
        }
        if (kind < 9) {
            // Every function, the bracket and CS among them; now and then the left place
            // filled too, which evaluation ignores.
            const auto type = static_cast<std::uint8_t>(ntBracket + Pick(ntArcCos - ntBracket + 1));
            if (type == ntDist || type == ntAngle) return Reference(type);
            return std::make_unique<TKnoten>(
                type, Pick(3) * 2 + 1.0, Pick(8) == 0 ? Tree(depth - 1) : nullptr, Operand(depth));
        }
        // An unknown operator, with or without operands.
        return std::make_unique<TKnoten>(static_cast<std::uint8_t>(26 + Pick(230)), 0.0,
                                         Operand(depth), Operand(depth));
    }

private:
    std::mt19937 Random{20261217};
    std::int32_t Distance, Width, Point;

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(Random); }

    std::unique_ptr<TKnoten> Operand(int depth) {
        return Pick(30) == 0 ? nullptr : Tree(depth - 1);
    }

    std::unique_ptr<TKnoten> Leaf() {
        static const double Constants[] = {
            0,
            1,
            -1,
            0.5,
            2,
            3,
            90,
            180,
            45,
            1e-10,
            1e-11,
            -0.0,
            1e308,
            1e-300,
            1000,
            0.9999999,
            1.0000001,
            -8,
            1.0 / 3,
            std::numeric_limits<double>::infinity(),
            std::nan(""),
        };
        switch (Pick(6)) {
        case 0:
            return std::make_unique<TKnoten>(ntX, 0.0);
        case 1:
            return Reference(Pick(2) ? ntDist : ntAngle);
        default:
            return std::make_unique<TKnoten>(ntConst, Constants[Pick(std::size(Constants))]);
        }
    }

    std::unique_ptr<TKnoten> Reference(std::uint8_t type) {
        if (Pick(10) == 0) return std::make_unique<TKnoten>(type, 0.0);
        const double numbers[] = {double(Distance), double(Width), double(Point), 9999,
                                  Distance + 0.5,   Width - 0.5,   std::nan(""),  -1e300};
        auto reference = std::make_unique<TKnoten>(ntConst, numbers[Pick(std::size(numbers))]);
        return std::make_unique<TKnoten>(type, 0.0, nullptr, std::move(reference));
    }
};

TEST_F(TermProgram, RandomTreesEvaluateAsTheirTrees) {
    TRandomTrees trees(Distance, Width, A->Num);
    std::mt19937 random(7);
    TGeoObj* measures[] = {Measure(Distance), Measure(Width)};
    int compiled = 0;
    for (int i = 0; i < 20000; ++i) {
        TTBaum t(&doc);
        t.Root = trees.Tree(1 + i % 9);
        t.CompileProgram();
        compiled += t.Program().Ready();
        // Now and then a measure becomes undefined.
        for (TGeoObj* m : measures) {
            if (random() % 4 == 0)
                m->ClearFlag(gfDefined);
            else
                m->SetFlag(gfDefined);
        }
        for (const double x : {1.0, 0.0, -2.5, 1e300})
            ExpectSame(t, x, "tree " + std::to_string(i));
        if (HasFailure()) break;
    }
    EXPECT_EQ(compiled, 20000);
}

TEST_F(TermProgram, TheProgramFollowsEveryChangeOfTheTree) {
    double v = 0;
    term.Parse("2*3");
    term.Evaluate(v, 1);
    EXPECT_EQ(v, 6);
    // A node changed in place.
    term.Root->Right->Value = 5;
    term.Evaluate(v, 1);
    EXPECT_EQ(v, 10);
    // A new tree put in.
    term.Root = std::make_unique<TKnoten>(ntX, 0.0);
    term.Evaluate(v, 7);
    EXPECT_EQ(v, 7);
    // Another term copied over it.
    TTBaum other(&doc);
    other.Parse("SQRT(9)");
    term = other;
    term.Evaluate(v, 1);
    EXPECT_EQ(v, 3);
    term.Clear();
    v = 11;
    term.Evaluate(v, 1);
    EXPECT_EQ(term.State, tsEmpty);
    EXPECT_EQ(v, 11);
}

TEST_F(TermProgram, ACircleOfAPlainNumberKeepsItsRadiusThroughAZoom) {
    auto* circle = new TGXCircle(doc, A->Num, "2", true);
    doc.Append(circle);
    const double radius = circle->Radius;
    circle->ScaleAbout(0, 0, 1.5);
    circle->Recompute();
    EXPECT_DOUBLE_EQ(circle->Radius, radius * 1.5);
    ExpectSame(circle->TermTree, 1, "zoomed");
}

TEST_F(TermProgram, LongAndDeepTermsToo) {
    // Beyond the room inside the term, and as deep as a tree may grow.
    std::string text = "X";
    for (int i = 0; i < 40; ++i)
        text = "LOG(10+" + text + ")/" + std::to_string(i % 3);
    term.Parse(text);
    ASSERT_TRUE(term.IsValid());
    EXPECT_TRUE(term.Program().Ready());
    ExpectSame(term, 1, "long");

    // A right-leaning chain needs a place on the stack for every level.
    const auto chain = [](int height) {
        std::unique_ptr<TKnoten> node = std::make_unique<TKnoten>(ntX, 0.0);
        for (int i = 1; i < height; ++i)
            node =
                std::make_unique<TKnoten>(i % 2 ? ntPower : ntSub, 0.0,
                                          std::make_unique<TKnoten>(ntConst, 1.0), std::move(node));
        return node;
    };
    TTBaum deep(&doc);
    deep.Root = chain(MaxTermHeight);
    deep.CompileProgram();
    EXPECT_TRUE(deep.Program().Ready());
    ExpectSame(deep, 0.5, "deep");
    // One level more: the tree is walked instead.
    deep.Root = chain(MaxTermHeight + 1);
    deep.CompileProgram();
    EXPECT_FALSE(deep.Program().Ready());
    ExpectSame(deep, 0.5, "walked");
    double v = 0;
    deep.Evaluate(v, 0.5);
    EXPECT_EQ(deep.State, tsValid);
}

} // namespace
