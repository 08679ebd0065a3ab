// Term-driven circles and lines: following measures, zooming, descriptions, records, duplicates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "io/geofile.h"
#include "io/io_texts.h"
#include "kernel/records.h"
#include "objects/coordsys.h"
#include "term_fixture.h"
#include "terms/term_objects.h"

namespace {

struct TermObjects : TermFixture {
    TGPoint* M = nullptr;
    TermObjects() {
        doc.EnsureCoordSystem(1, false, 400, 300);
        M = Point("M", 400, 300);
    }

    double Cm(double pixels) const { return pixels / ctx.ScreenScale; }

    TGXCircle* Circle(const std::string& text, TGPoint* centre = nullptr) {
        auto* c = new TGXCircle(doc, (centre ? centre : M)->Num, text, true);
        doc.Append(c);
        return c;
    }

    TGXLine* Line(TGPoint* r, TGPoint* v, const std::string& text) {
        auto* l = new TGXLine(doc, r->Num, v->Num, text, true);
        doc.Append(l);
        return l;
    }

    void Drag(TGPoint* p, double x, double y) {
        doc.MoveAndUpdate(p->Num, static_cast<std::int32_t>(std::lround(x)),
                          static_cast<std::int32_t>(std::lround(y)));
    }

    TGeoObj* FirstOfType(std::int32_t type) const {
        for (int i = 0; i < doc.Count(); ++i)
            if (doc.At(i)->ObjType == type) return doc.At(i);
        return nullptr;
    }
};

TEST_F(TermObjects, ConstantRadiusAndZoomScalesTheConstant) {
    TGXCircle* c = Circle("2");
    EXPECT_EQ(c->ObjType, otXCircle);
    ASSERT_TRUE(c->IsDefined());
    EXPECT_NEAR(c->Radius, 2 * ctx.ScreenScale, 1e-9);
    EXPECT_EQ(c->X1, M->X);
    doc.ZoomAbout(400, 300, 2.0);
    EXPECT_EQ(c->TermTree.Text, "4");
    EXPECT_NEAR(c->Radius, 4 * ctx.ScreenScale, 1e-9);
    // Rescaling for another screen changes the pixels, never the term.
    c->Rescale(0, 0, 0.5);
    EXPECT_EQ(c->TermTree.Text, "4");
    EXPECT_NEAR(c->Radius, 2 * ctx.ScreenScale, 1e-9);
}

TEST_F(TermObjects, CircleFollowsItsMeasureWhileAPointIsDragged) {
    TGXCircle* c = Circle("d(A;B)/2");
    // The measure was made by the parse and comes before the circle.
    TGeoObj* measure = FirstOfType(otDistLine);
    ASSERT_NE(measure, nullptr);
    EXPECT_LT(measure->ListIndex(), c->ListIndex());
    EXPECT_NEAR(Cm(c->Radius), 1.5, 1e-9);
    // A goes 3 cm to the left of its place: |AB| = 6 cm.
    Drag(A, A->X - 3 * ctx.ScreenScale, A->Y);
    EXPECT_NEAR(Cm(c->Radius), 3.0, 1e-2);
    EXPECT_TRUE(c->IsDefined());
    // Deleting the measure takes the circle with it.
    const std::int32_t circleNum = c->Num;
    doc.DeleteWithDescendants(measure);
    EXPECT_EQ(doc.FindByNum(circleNum), nullptr);
}

// An undelete brings a term-driven object back as if it had never gone, also when its
// centre moved while it was removed (it was recomputed then with its measure gone).
TEST_F(TermObjects, UndeletedTermCircleIsDefinedAgain) {
    TGXCircle* c = Circle("d(A;B)", C);
    ASSERT_TRUE(c->IsDefined());
    doc.RemoveWithDescendants(B);
    ASSERT_GT(c->ListIndex(), doc.LastActive());
    Drag(C, C->X + 10, C->Y);
    while (doc.LastActive() < doc.Count() - 1)
        doc.Restore(doc.At(doc.LastActive() + 1));
    EXPECT_TRUE(c->IsDefined());
    EXPECT_NEAR(Cm(c->Radius), 3.0, 1e-9);
    EXPECT_NEAR(c->X1, C->X, 1e-9) << "the circle stands about its centre's new place";
    // So it is saved.
    TMemoryStream s;
    WriteDrawing(s, doc);
    s.Seek(0);
    TLoadResult r = ReadDrawing(ctx, s);
    ASSERT_TRUE(r.Read()) << r.StreamError;
    ASSERT_TRUE(r.Doc->FindByNum(c->Num));
    EXPECT_TRUE(r.Doc->FindByNum(c->Num)->IsDefined());
    // And it follows its points from now on.
    Drag(A, A->X - 3 * ctx.ScreenScale, A->Y);
    EXPECT_TRUE(c->IsDefined());
    EXPECT_NEAR(Cm(c->Radius), 6.0, 0.05);
}

TEST_F(TermObjects, NonPositiveRadiusHidesTheCircleUntilItGrows) {
    // A and B 2 cm apart: d(A;B)-3 is negative.
    Drag(B, A->X + 2 * ctx.ScreenScale, A->Y);
    TGXCircle* c = Circle("d(A;B)-3");
    EXPECT_FALSE(c->IsDefined());
    Drag(B, A->X + 4 * ctx.ScreenScale, A->Y);
    ASSERT_TRUE(c->IsDefined());
    EXPECT_NEAR(Cm(c->Radius), 1.0, 1e-2);
    Drag(B, A->X + 3 * ctx.ScreenScale, A->Y);
    EXPECT_FALSE(c->IsDefined()) << "a radius of 0 is no circle";
}

TEST_F(TermObjects, LineAngleTurnsCounterClockwiseOnTheScreen) {
    // V = A, R = B to the right of A; the screen's y axis points down.
    struct Case {
        const char* Term;
        double DirX, DirY;
    };
    const double s30 = 0.5, c30 = std::sqrt(3.0) / 2;
    const Case cases[] = {
        {"90", 0, -1}, {"-90", 0, 1}, {"30", c30, -s30}, {"-30", c30, s30}, {"0", 1, 0}};
    for (const Case& k : cases) {
        TGXLine* l = Line(B, A, k.Term);
        ASSERT_TRUE(l->IsDefined()) << k.Term;
        const double dx = l->X2 - l->X1, dy = l->Y2 - l->Y1;
        const double len = std::hypot(dx, dy);
        // Parallel to the expected direction (a line has no sense of direction).
        EXPECT_NEAR((dx * k.DirY - dy * k.DirX) / len, 0.0, 1e-9) << k.Term;
        // And it passes through V.
        const double cross = (A->X - l->X1) * dy - (A->Y - l->Y1) * dx;
        EXPECT_NEAR(cross / len, 0.0, 1e-6) << k.Term;
    }
}

TEST_F(TermObjects, LineFollowsAMeasuredAngleAndFailsWithoutIt) {
    // The right angle at A between B and C, as a term: the line through A at w(B;A;C)
    // from AB is the line AC.
    TGXLine* l = Line(B, A, "w(B;A;C)");
    ASSERT_TRUE(l->IsDefined());
    const double dx = l->X2 - l->X1, dy = l->Y2 - l->Y1;
    EXPECT_NEAR(dx / std::hypot(dx, dy), 0.0, 1e-9);
    const std::int32_t lineNum = l->Num;
    doc.DeleteWithDescendants(C);
    EXPECT_EQ(doc.FindByNum(lineNum), nullptr);
}

TEST_F(TermObjects, DescriptionShowsTheCurrentNames) {
    TGXCircle* c = Circle("d(A;B)/2");
    A->Rename("Z");
    const std::string described = c->Describe();
    EXPECT_EQ(described, c->Name() + "  ist ein Kreis mit Mittelpunkt M und Radius = " +
                             c->TermTree.Text + " (cm)");
    EXPECT_NE(described.find('Z'), std::string::npos) << described;
    EXPECT_EQ(described.find("A;"), std::string::npos);
    EXPECT_EQ(described.find(";A"), std::string::npos);
    TGXLine* l = Line(B, A, "30");
    EXPECT_EQ(l->Describe(),
              l->Name() + "  ist eine Gerade durch Z im Winkel  w = 30 (°)  zur Geraden ( B ; Z )");
    // Printed again also while its last evaluation failed.
    TGXCircle* d = Circle("d(Z;C)");
    d->TermTree.State = tsEvalError;
    C->Rename("Y");
    const std::string again = d->Describe();
    EXPECT_NE(again.find('Y'), std::string::npos) << again;
    EXPECT_EQ(again.find("C)"), std::string::npos) << again;
}

TEST_F(TermObjects, RecordsRoundTrip) {
    // Measures are not stored yet: terms of numbers only.
    TGXCircle* c = Circle("2*3+1");
    TGXLine* l = Line(B, A, "-30");
    const std::int32_t cNum = c->Num, lNum = l->Num;
    TMemoryStream s;
    WriteDrawing(s, doc);
    s.Seek(0);
    TLoadResult r = ReadDrawing(ctx, s);
    ASSERT_TRUE(r.Read()) << r.StreamError;
    ASSERT_TRUE(r.Doc);
    auto* c2 = dynamic_cast<TGXCircle*>(r.Doc->FindByNum(cNum));
    auto* l2 = dynamic_cast<TGXLine*>(r.Doc->FindByNum(lNum));
    ASSERT_TRUE(c2 && l2);
    EXPECT_TRUE(TermsEqual(c2->TermTree.Root.get(), c->TermTree.Root.get()));
    EXPECT_TRUE(TermsEqual(l2->TermTree.Root.get(), l->TermTree.Root.get()));
    EXPECT_EQ(c2->TermTree.Text, c->TermTree.Text);
    EXPECT_NEAR(c2->Radius, c->Radius, 1e-9);
    EXPECT_NEAR(l2->Angle, l->Angle, 1e-12);
}

TEST_F(TermObjects, RecordWithoutTheTermMarkerIsAStreamError) {
    TGXCircle* c = Circle("2");
    TMemoryStream s;
    WriteDrawing(s, doc);
    std::vector<std::uint8_t> bytes(s.Bytes().begin(), s.Bytes().end());
    // The marker follows the circle record: find "140" followed by the term record of
    // "2" and break it.
    bool broken = false;
    for (std::size_t i = 0; i + 1 < bytes.size() && !broken; ++i) {
        if (bytes[i] == 140 && bytes[i + 1] == 0 && i + 3 < bytes.size() &&
            bytes[i + 2] == tsValid && bytes[i + 3] == 1) {
            bytes[i] = 141;
            broken = true;
        }
    }
    ASSERT_TRUE(broken);
    (void)c;
    TMemoryStream in(bytes);
    TLoadResult r = ReadDrawing(ctx, in);
    EXPECT_EQ(r.StreamError, IoTexts::TermObjektErwartet);
    EXPECT_FALSE(r.Doc);
}

TEST_F(TermObjects, Version13ReferencesGetTheirArguments) {
    TGXCircle* c = Circle("d(A;B)+w(B;A;C)");
    const std::string printed = c->TermTree.Text;
    // What a 1.3 file holds: the references without their argument nodes.
    TKnoten* root = c->TermTree.Root.get();
    ASSERT_EQ(root->NodeType, ntAdd);
    root->Left->Right->Right.reset();
    root->Right->Right->Right.reset();
    AddMissingTermArguments(doc);
    const TKnoten* dArgs = root->Left->Right->Right.get();
    const TKnoten* wArgs = root->Right->Right->Right.get();
    ASSERT_TRUE(dArgs && wArgs);
    const TGeoObj* measure = doc.FindByNum(static_cast<std::int32_t>(root->Left->Right->Value));
    EXPECT_EQ(dArgs->ObjNums[0], measure->Parents[1]);
    EXPECT_EQ(dArgs->ObjNums[1], measure->Parents[2]);
    EXPECT_EQ(wArgs->ObjNums[0], B->Num);
    EXPECT_EQ(wArgs->ObjNums[1], A->Num);
    EXPECT_EQ(wArgs->ObjNums[2], C->Num);
    RebuildObjectTermText(c->TermTree);
    EXPECT_EQ(c->TermTree.Text, printed);
}

TEST_F(TermObjects, DuplicatesCompareWholeTrees) {
    // Two texts that agree in their first 80 characters.
    std::string common;
    while (common.size() < 80)
        common += "1+";
    TGXCircle* c = Circle(common + "d(A;B)");
    TGXLine* l = Line(B, A, "d(A;C)*10");
    TGeoObj* found = nullptr;
    EXPECT_TRUE(FindTermDuplicate(doc, otXCircle, M->Num, 0, common + "d(A;B)", found));
    EXPECT_EQ(found, c);
    EXPECT_FALSE(FindTermDuplicate(doc, otXCircle, M->Num, 0, common + "d(A;C)", found));
    EXPECT_FALSE(FindTermDuplicate(doc, otXCircle, A->Num, 0, common + "d(A;B)", found));
    EXPECT_TRUE(FindTermDuplicate(doc, otXLine, B->Num, A->Num, "d(A;C) * 10", found));
    EXPECT_EQ(found, l);
    EXPECT_FALSE(FindTermDuplicate(doc, otXLine, A->Num, B->Num, "d(A;C)*10", found));
    // A parse that makes a new measure (d(B;C) did not exist) happens before the scan.
    const int before = CountOfType(otDistLine);
    EXPECT_FALSE(FindTermDuplicate(doc, otXCircle, M->Num, 0, "d(B;C)", found));
    EXPECT_EQ(CountOfType(otDistLine), before + 1);
    EXPECT_FALSE(FindTermDuplicate(doc, otXCircle, M->Num, 0, "d(A;", found));
}

TEST_F(TermObjects, RefersToMeasureComesFromTheTree) {
    struct Case {
        const char* Text;
        bool Measured;
    };
    const Case cases[] = {{"W(B;A;C)", true}, {"w(B;A;C)", true}, {"D(A;B)/2", true},
                          {"SQRT(2)", false}, {"2^3", false},     {"ARCCOS(0)", false}};
    for (const Case& k : cases) {
        term.Parse(k.Text);
        ASSERT_EQ(term.State, tsValid) << k.Text;
        EXPECT_EQ(TermRefersToMeasure(term.Root.get()), k.Measured) << k.Text;
    }
}

} // namespace
