// The term record of drawing and macro files, copies, TermsEqual and the links of a term's owner.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kernel/mathlib.h"
#include "kernel/stream.h"
#include "term_fixture.h"
#include "terms/term_texts.h"

namespace {

using TermRecord = TermFixture;

// Writes the term to a memory stream and returns the bytes written.
std::vector<std::uint8_t> Saved(TTBaum& t) {
    TMemoryStream s;
    t.SaveToStream(s);
    return s.Bytes();
}

// The record holds a state byte, a length byte and a fixed 255-byte text area padded with zeros.
// Then comes a two-byte marker: 141,0 announces a node and 0,0 means none. Each node is a type
// byte and an 8-byte double, followed by the markers for Left and Right. Here that is 257 + 2 + 3
// nodes × 13 = 298 bytes. The text stored is the printed form with blanks around the operator.
TEST_F(TermRecord, Layout) {
    term.Parse("2.5*X");
    const std::vector<std::uint8_t> b = Saved(term);
    ASSERT_EQ(b.size(), 2u + 255 + 2 + (1 + 8 + 2 + 2) + 2 * (1 + 8 + 2 + 2));
    EXPECT_EQ(b[0], tsValid);
    EXPECT_EQ(b[1], 7); // "2.5 * X"
    EXPECT_EQ(std::string(b.begin() + 2, b.begin() + 9), "2.5 * X");
    for (std::size_t i = 9; i < 257; ++i)
        EXPECT_EQ(b[i], 0) << i;
    // Root marker, then the pre-order node records.
    EXPECT_EQ(b[257], 141);
    EXPECT_EQ(b[258], 0);
    EXPECT_EQ(b[259], ntMul);
    EXPECT_EQ(b[268], 141); // Left: the constant
    EXPECT_EQ(b[270], ntConst);
    double v;
    std::memcpy(&v, &b[271], 8);
    EXPECT_EQ(v, 2.5);
    EXPECT_EQ(b[279], 0); // its Left and Right are empty
    EXPECT_EQ(b[281], 0);
}

// An empty term writes no text even though Text holds "leftover": length 0, a zero-filled text
// area, and a 0,0 root marker, for 259 bytes in all.
TEST_F(TermRecord, AnEmptyTermHasNoRootAndNoText) {
    term.Text = "leftover";
    const std::vector<std::uint8_t> b = Saved(term);
    ASSERT_EQ(b.size(), 259u);
    EXPECT_EQ(b[0], tsEmpty);
    EXPECT_EQ(b[1], 0);
    EXPECT_EQ(b[257], 0);
    EXPECT_EQ(b[258], 0);
}

// The reader must consume exactly the bytes written and restore state, text and an equal tree. It
// clears the error fields, and writing the result again gives identical bytes. "3+" fails to
// parse, yet its record still round-trips.
TEST_F(TermRecord, RoundTripsBitForBit) {
    for (const char* text : {"0.1+PI*X", "d(A;B)^2+w(B;A;C)", "CS(1-3)", "1E400", "sin[30]",
                             "{1}/[2]", "ARCCOS(0.5)-INT(2.7)", "3+"}) {
        SCOPED_TRACE(text);
        term.Parse(text);
        const std::vector<std::uint8_t> first = Saved(term);
        TMemoryStream in(first);
        TTBaum loaded(&doc);
        loaded.LoadFromStream(in);
        EXPECT_EQ(in.Position(), first.size());
        EXPECT_EQ(loaded.State, term.State);
        EXPECT_EQ(loaded.Text, term.Text);
        EXPECT_EQ(loaded.ErrorText, "");
        EXPECT_EQ(loaded.ErrorPos, 0);
        EXPECT_TRUE(TermsEqual(loaded.Root.get(), term.Root.get()));
        EXPECT_EQ(Saved(loaded), first);
    }
    // Constants keep full precision although the text shows three decimals.
    term.Parse("0.1+PI");
    TMemoryStream in(Saved(term));
    TTBaum loaded(&doc);
    loaded.LoadFromStream(in);
    EXPECT_EQ(loaded.Text, "0.1 + 3.142");
    EXPECT_EQ(loaded.Root->Right->Value, 3.141592653589793);
    EXPECT_EQ(loaded.Root->Left->Value, 0.1);
}

TEST_F(TermRecord, ArgumentNodesHoldSixteenBitNumbers) {
    term.Parse("d(A;B)");
    const std::vector<std::uint8_t> b = Saved(term);
    // Root ntDist at 259; its Right marker at 270, the reference at 272, the reference's
    // Right marker at 283 and the argument node at 285.
    ASSERT_EQ(b[285], ntConst);
    // The argument node's 8 bytes hold four object numbers, two bytes each, low byte first. Here A
    // and B fit one byte, so their high bytes are 0.
    const std::uint8_t expected[8] = {
        static_cast<std::uint8_t>(A->Num), 0, static_cast<std::uint8_t>(B->Num), 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(&b[286], expected, 8), 0);

    // Numbers beyond 16 bits are refused before anything is written.
    term.Root->Right->Right->ObjNums[1] = 40000;
    TMemoryStream s;
    try {
        term.SaveToStream(s);
        FAIL() << "saved a number beyond 16 bits";
    } catch (const EStreamError& e) {
        EXPECT_EQ(std::string(e.what()), TermTexts::TermNummerZuGross);
    }
    EXPECT_EQ(s.Size(), 0u);
    EXPECT_FALSE(TermNumbersFit(term.Root.get()));
}

TEST_F(TermRecord, LoadingSkipsALeadingTermTagAndKeepsTheStoredText) {
    term.Parse("1+2");
    std::vector<std::uint8_t> b = Saved(term);
    // The patched digit shows that the stored text is kept as it is, while the tree comes from the
    // node records.
    b[2] = '7'; // the stored text is not parsed again
    // The record is preceded by a 140,0 tag, which the reader skips.
    b.insert(b.begin(), {140, 0});
    TMemoryStream in(b);
    TTBaum loaded(&doc);
    loaded.LoadFromStream(in);
    EXPECT_EQ(loaded.Text, "7 + 2");
    EXPECT_EQ(loaded.State, tsValid);
    ASSERT_NE(loaded.Root, nullptr);
    EXPECT_EQ(loaded.Root->NodeType, ntAdd);
}

TEST_F(TermRecord, TextIsCutAt255Characters) {
    // "ä+1" plus 200 terms of "+1" makes 403 characters. The syntax-error state keeps the text
    // unprinted. The record holds one Windows-1252 byte per character, cut at 255. Read back into
    // UTF-8, ä takes two bytes, so those 255 characters are 256 bytes.
    std::string sum = "ä+1";
    for (int i = 0; i < 200; ++i)
        sum += "+1";
    term.Parse("1");
    term.Text = sum;
    term.State = tsSyntaxError; // keeps the text as it is
    const std::vector<std::uint8_t> b = Saved(term);
    EXPECT_EQ(b[1], 255);
    EXPECT_EQ(b[2], 0xE4); // ä, one Windows-1252 character
    TMemoryStream in(b);
    TTBaum loaded(&doc);
    loaded.LoadFromStream(in);
    EXPECT_EQ(loaded.Text, sum.substr(0, 256)); // ä is two bytes in UTF-8

    // A valid term prints whole in memory; the record keeps the first 255 characters.
    std::string longSum = "1";
    for (int i = 0; i < 200; ++i)
        longSum += "+1";
    term.Parse(longSum);
    const std::vector<std::uint8_t> c = Saved(term);
    EXPECT_EQ(term.Text.size(), 801u);
    EXPECT_EQ(c[1], 255);
    TMemoryStream in2(c);
    loaded.LoadFromStream(in2);
    EXPECT_EQ(loaded.Text, term.Text.substr(0, 255));
    EXPECT_EQ(Saved(loaded), c);
}

TEST_F(TermRecord, BrokenRecordsRaiseStreamErrors) {
    term.Parse("SIN(1+2)");
    const std::vector<std::uint8_t> b = Saved(term);
    // Cut anywhere: a short read.
    for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{100}, std::size_t{258},
                          std::size_t{262}, b.size() - 1}) {
        SCOPED_TRACE(n);
        TMemoryStream in(std::vector<std::uint8_t>(b.begin(), b.begin() + static_cast<long>(n)));
        TTBaum loaded(&doc);
        EXPECT_THROW(loaded.LoadFromStream(in), EStreamError);
    }
    // A chain of nodes deeper than any parse makes: refused before the stack runs out.
    std::vector<std::uint8_t> deep(257, 0);
    deep[0] = tsValid;
    for (int i = 0; i < 100000; ++i) {
        deep.insert(deep.end(), {141, 0, ntNeg, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    }
    TMemoryStream in(deep);
    TTBaum loaded(&doc);
    try {
        loaded.LoadFromStream(in);
        FAIL() << "a too deep tree was read";
    } catch (const EStreamError& e) {
        EXPECT_EQ(std::string(e.what()), TermTexts::TermObjektErwartet);
    }
}

// The first chains stay just under MaxTermHeight and must read back as equal trees. The chains at
// the full height are refused by the parser, so any tree a parse makes is one the reader accepts.
TEST_F(TermRecord, EveryParsedTreeReadsBack) {
    // The highest trees a parse can make stay within what the reader takes.
    const auto chain = [](const std::string& head, const std::string& link, int n) {
        std::string s = head;
        for (int i = 0; i < n; ++i)
            s += link;
        return s;
    };
    for (const std::string& text :
         {chain("-2", "^2", MaxTermHeight - 2), chain("1", "+1", MaxTermHeight - 1),
          chain("CS(1+1)", "^2", MaxTermHeight - 3), chain("-X", "^-X", MaxTermHeight / 2 - 2)}) {
        term.Parse(text);
        ASSERT_EQ(term.State, tsValid) << text.substr(0, 12);
        TMemoryStream in(Saved(term));
        TTBaum loaded(&doc);
        loaded.LoadFromStream(in);
        EXPECT_TRUE(TermsEqual(loaded.Root.get(), term.Root.get()));
    }
    for (const std::string& text :
         {chain("-2", "^2", MaxTermHeight), chain("1", "+1", MaxTermHeight),
          chain("-X", "^-X", MaxTermHeight)}) {
        term.Parse(text);
        EXPECT_EQ(term.State, tsSyntaxError) << text.substr(0, 12);
        EXPECT_EQ(term.ErrorText, TermTexts::Syntaxfehler);
    }
}

TEST_F(TermRecord, OtherChildMarkersMeanNoChild) {
    std::vector<std::uint8_t> b(257, 0);
    b[0] = tsValid;
    // After the value bytes come a Left marker of 7,0 and a Right marker of 0,0. A marker other
    // than 141 leaves the child empty.
    b.insert(b.end(), {141, 0, ntNeg, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0});
    TMemoryStream in(b);
    term.LoadFromStream(in);
    ASSERT_NE(term.Root, nullptr);
    EXPECT_EQ(term.Root->Left, nullptr);
    EXPECT_EQ(term.Root->Right, nullptr);
    double v = 5;
    // An ntNeg without an operand evaluates to 0 and overwrites the 5.
    term.Evaluate(v, 1); // a missing operand must not fail
    EXPECT_EQ(v, 0);
}

// ---- copies and comparison ----------------------------------------------------------------

TEST_F(TermRecord, CopiesAreDeepAndComplete) {
    // The copy takes text, error text, state and document, and gets its own equal tree. Clearing
    // the original empties its root, state and text but leaves the copy whole.
    term.Parse("d(A;B)*SIN[X]");
    term.ErrorText = "x";
    TTBaum copy(term);
    EXPECT_EQ(copy.Text, term.Text);
    EXPECT_EQ(copy.ErrorText, "x");
    EXPECT_EQ(copy.State, term.State);
    EXPECT_EQ(copy.Document(), &doc);
    ASSERT_NE(copy.Root.get(), term.Root.get());
    EXPECT_TRUE(TermsEqual(copy.Root.get(), term.Root.get()));
    EXPECT_EQ(copy.Root->Right->Value, 3); // bracket kind copied
    term.Clear();
    EXPECT_EQ(term.Root, nullptr);
    EXPECT_EQ(term.State, tsEmpty);
    EXPECT_EQ(term.Text, "");
    EXPECT_NE(copy.Root, nullptr);
}

struct TEqualCase {
    const char* A;
    const char* B;
    bool Equal;
};

// Terms that differ only in spacing, in bracket kind, or in '-' versus CS compare equal. Operand
// order, argument order, any change of a constant, and an extra bracket node make them differ.
// Each case is checked in both directions, and a null tree equals only another null tree.
TEST_F(TermRecord, TermsEqual) {
    const std::vector<TEqualCase> cases = {
        {"d(A;B)+1", "d( A ; B ) + 1", true},
        {"d(A;B)", "d(B;A)", false},
        {"SIN(30)", "SIN[30]", true},
        {"SIN(30)", "COS(30)", false},
        {"-2", "CS(2)", true},
        {"1+2", "2+1", false},
        {"1+2", "1+2.0001", false},
        {"(1)", "1", false},
        {"w(B;A;C)", "w(B;A;C)", true},
        {"w(B;A;C)", "w(C;A;B)", false},
        {"X", "X", true},
    };
    for (const TEqualCase& c : cases) {
        SCOPED_TRACE(std::string(c.A) + " | " + c.B);
        TTBaum a(&doc), b(&doc);
        a.Parse(c.A);
        b.Parse(c.B);
        ASSERT_TRUE(a.IsValid() && b.IsValid());
        EXPECT_EQ(TermsEqual(a.Root.get(), b.Root.get()), c.Equal);
        EXPECT_EQ(TermsEqual(b.Root.get(), a.Root.get()), c.Equal);
    }
    EXPECT_TRUE(TermsEqual(nullptr, nullptr));
    term.Parse("1");
    EXPECT_FALSE(TermsEqual(term.Root.get(), nullptr));
    EXPECT_FALSE(TermsEqual(nullptr, term.Root.get()));
}

// ---- links of a term's owner --------------------------------------------------------------

// An object that owns a term and follows it, as the term-driven circle and line do.
class TTermOwner : public TGeoObj {
public:
    // Term must be parsed before LinkTermParents walks its tree. Recompute then sets the value and
    // the defined flag.
    TTermOwner(TGeoObjListe& doc, const std::string& text) : TGeoObj(doc, true), Term(&doc) {
        ObjType = otXCircle;
        Term.Parse(text);
        LinkTermParents(*this, Term.Root.get());
        Recompute();
    }
    TTBaum Term;
    double Value = 0;
    int Recomputed = 0;

    // The owner's parents count as valid only while the measures its term names are valid too.
    bool ParentsValid() const override {
        return TGeoObj::ParentsValid() && TermParentsValid(*this, Term.Root.get());
    }
    // Reports FarDistance, so the owner is never hit by a pointer.
    double DistanceTo(int, int) override { return HitDist = FarDistance; }
    // Evaluates at x = 1. The object is defined exactly while its term stays valid, and the
    // counter tracks how often the document recomputes it.
    void Recompute() override {
        ++Recomputed;
        Term.Evaluate(Value, 1);
        if (Term.IsValid())
            SetFlag(gfDefined);
        else
            ClearFlag(gfDefined);
    }
    void Translate(double, double) override {}
    void Draw() override {}
    void Erase() override {}
    void ScaleAbout(double, double, double) override {}
    std::string Describe() override { return Term.Text; }
};

TEST_F(TermRecord, TheOwnerBecomesAChildOfEveryMeasureItsTermUses) {
    // d(A;B) and d(B;A) share one measure, so that measure lists the owner twice among its
    // children. The measures stay out of the owner's own Parents.
    auto* owner = new TTermOwner(doc, "d(A;B)+d(B;A)*w(B;A;C)");
    doc.Append(owner);
    const TGeoObj* dist = doc.FindByNum(RoundHalfEven(owner->Term.Root->Left->Right->Value));
    ASSERT_NE(dist, nullptr);
    ASSERT_EQ(dist->ObjType, otDistLine);
    // Named twice, linked twice.
    int entries = 0;
    for (const TObjNum& c : dist->Children)
        entries += c.Num == owner->Num;
    EXPECT_EQ(entries, 2);
    EXPECT_EQ(owner->Parents[1], 0); // the measures stay out of the owner's parents

    EXPECT_TRUE(TermParentsValid(*owner, owner->Term.Root.get()));
    // A marked measure makes the term's parents invalid.
    doc.At(dist->ListIndex())->SetFlag(gfMarked);
    EXPECT_FALSE(TermParentsValid(*owner, owner->Term.Root.get()));
    doc.At(dist->ListIndex())->ClearFlag(gfMarked);

    // After unlinking, no object in the document still lists the owner as a child.
    UnlinkTermParents(*owner, owner->Term.Root.get());
    for (int i = 0; i < doc.Count(); ++i)
        EXPECT_FALSE(doc.At(i)->Children.Contains(owner->Num)) << i;
}

TEST_F(TermRecord, MovingAPointRecomputesTheOwnerAfterTheMeasure) {
    auto* owner = new TTermOwner(doc, "d(A;B)*2");
    doc.Append(owner);
    // d(A;B) is 3 centimetres here, so the owner starts at 2 × 3 = 6.
    EXPECT_NEAR(owner->Value, 6, 1e-9);
    // Moving B 10 screen-scale units right of A must update the distance first and then the owner.
    // The new value is twice the distance in centimetres, just over 20.
    doc.MoveAndUpdate(B->Num, static_cast<int>(A->X + 10 * ctx.ScreenScale),
                      static_cast<int>(A->Y));
    EXPECT_NEAR(owner->Value, 2 * (B->X - A->X) / ctx.ScreenScale, 1e-9);
    EXPECT_GT(owner->Value, 19);
}

TEST_F(TermRecord, RemovingAMeasureTakesTheOwnerAlongAndUndoBringsBothBack) {
    auto* owner = new TTermOwner(doc, "d(A;B)+1");
    doc.Append(owner);
    TGeoObj* dist = doc.FindByNum(RoundHalfEven(owner->Term.Root->Left->Right->Value));
    ASSERT_NE(dist, nullptr);

    // Removing the measure also moves its descendant, the owner, past LastActive.
    doc.RemoveWithDescendants(dist);
    EXPECT_GT(dist->ListIndex(), doc.LastActive());
    EXPECT_GT(owner->ListIndex(), doc.LastActive());

    // Restoring every removed object brings both back, and the owner again reads d(A;B) + 1 = 4.
    while (doc.LastActive() + 1 < doc.Count())
        doc.Restore(doc.At(doc.LastActive() + 1));
    EXPECT_LE(dist->ListIndex(), doc.LastActive());
    EXPECT_LE(owner->ListIndex(), doc.LastActive());
    owner->Recompute();
    EXPECT_TRUE(owner->Term.IsValid());
    EXPECT_NEAR(owner->Value, 4, 1e-9);

    // Deleting a measured point for good deletes measure and owner.
    const std::int32_t ownerNum = owner->Num;
    // Deleting a measured point for good removes its distance line and, through it, the owner.
    doc.DeleteWithDescendants(A);
    EXPECT_EQ(doc.FindByNum(ownerNum), nullptr);
    EXPECT_EQ(CountOfType(otDistLine), 0);
}

TEST_F(TermRecord, LinksSkipNumbersNotInTheDrawing) {
    auto* owner = new TTermOwner(doc, "d(A;B)");
    doc.Append(owner);
    // 9999 names no object: linking and unlinking skip it, and the parents still count as valid.
    owner->Term.Root->Right->Value = 9999;
    LinkTermParents(*owner, owner->Term.Root.get());
    UnlinkTermParents(*owner, owner->Term.Root.get());
    EXPECT_TRUE(TermParentsValid(*owner, owner->Term.Root.get()));
    // Negative numbers name the same object.
    owner->Term.Root->Right->Value = -static_cast<double>(B->Num);
    LinkTermParents(*owner, owner->Term.Root.get());
    EXPECT_TRUE(B->Children.Contains(owner->Num));
}

} // namespace
