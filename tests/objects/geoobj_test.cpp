// The base class: parent and child protocol, kinds, colours, naming, pens and marking.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "document/geoobjliste.h"
#include "kernel/recording_surface.h"
#include "kernel/utility.h"
#include "objects/texts.h"

#include "support/german_locale.h"

namespace {

// A minimal object that records what happens to it.
class TProbe : public TGeoObj {
public:
    // Letter is set before the body runs, so the AutoName call there already gets it from the
    // overriding NameLetter; a zero letter skips naming.
    TProbe(TGeoObjListe& doc, bool visible, char letter = 'P')
        : TGeoObj(doc, visible), Letter(letter) {
        ObjType = otMiddlePt;
        if (letter) AutoName();
    }
    char Letter;
    // Counted only while IsDrawable holds, so tests see whether a visibility change really drew or
    // erased.
    int Draws = 0;
    int Erases = 0;
    char NameLetter() const override { return Letter; }
    // Stores 0 in HitDist too, so a probe is hit at zero distance wherever the pointer is.
    double DistanceTo(int, int) override { return HitDist = 0; }
    void Recompute() override {}
    void Translate(double, double) override {}
    void Draw() override {
        if (IsDrawable()) ++Draws;
    }
    void Erase() override {
        if (IsDrawable()) ++Erases;
    }
    void ScaleAbout(double, double, double) override {}
    std::string Describe() override { return Name(); }
    // The order in which the marking walks reach objects, when a test asks for it.
    std::vector<std::int32_t>* Visits = nullptr;
    // Records before the base step, so the list also shows objects that are reached again and left
    // alone.
    void MarkStep(bool flag, TMarkWalk& walk) override {
        if (Visits) Visits->push_back(Num);
        TGeoObj::MarkStep(flag, walk);
    }
    bool UnmarkStep() override {
        if (Visits) Visits->push_back(Num);
        return TGeoObj::UnmarkStep();
    }
};

// ctx is declared before doc, which is built from it; the surface is attached before any test
// creates an object.
struct Fixture : ::testing::Test {
    TContext ctx;
    TRecordingSurface surface;
    TGeoObjListe doc{ctx};
    Fixture() {
        ctx.World.SetRect(TRect{0, 0, 800, 600});
        ctx.Surface = &surface;
    }
    TProbe* Add(bool visible = true, char letter = 'P') {
        auto* o = new TProbe(doc, visible, letter);
        doc.Append(o);
        return o;
    }
    std::vector<std::int32_t> ChildNums(const TGeoObj* o) {
        std::vector<std::int32_t> v;
        for (const TObjNum& c : o->Children)
            v.push_back(c.Num);
        return v;
    }
};

using GeoObj = Fixture;

// The flags of the visible and the hidden object differ only by 0x0200.
TEST_F(GeoObj, NewObjectsTakeNumbersFlagsAndDefaults) {
    TProbe* a = Add(true);
    TProbe* b = Add(false);
    EXPECT_EQ(a->Num, 1);
    EXPECT_EQ(b->Num, 2);
    EXPECT_EQ(doc.NextNum, 3);
    EXPECT_EQ(a->Flags, 0x3200);
    EXPECT_EQ(b->Flags, 0x3000);
    EXPECT_EQ(a->PointStyle, 2);
    EXPECT_EQ(a->PenWidth, 1);
}

// AddParent writes the newest entry into slot 1 and shifts the rest down: 5 then 7 gives 7, 5 and
// a closing 0.
TEST_F(GeoObj, AddParentPutsTheNewestFirstAndRegistersTheChild) {
    for (int i = 0; i < 7; ++i)
        Add();
    TProbe* o = Add(); // number 8
    o->AddParent(5);
    o->AddParent(7);
    EXPECT_EQ(o->Parents[1], 7);
    EXPECT_EQ(o->Parents[2], 5);
    EXPECT_EQ(o->Parents[3], 0);
    EXPECT_EQ(ChildNums(doc.FindByNum(7)), std::vector<std::int32_t>{8});

    // The same object with the other sign is ignored.
    o->AddParent(-7);
    EXPECT_EQ(o->Parents[1], 7);
    EXPECT_EQ(ChildNums(doc.FindByNum(7)).size(), 1u);

    // For object 9 the sign added first stays: -7 enters and the later 7 is dropped.
    TProbe* t = Add(); // number 9
    t->AddParent(-7);
    t->AddParent(7);
    EXPECT_EQ(t->Parents[1], -7);
    EXPECT_EQ(t->Parents[2], 0);
}

// Removing 5 from 7, 5, 3 moves 3 up into slot 2 and writes 0 into slot 3; object 5 is then left
// with no children.
TEST_F(GeoObj, RemoveParentClosesTheGapAndDropsTheChildEntries) {
    for (int i = 0; i < 7; ++i)
        Add();
    TProbe* o = Add(); // 8
    o->AddParent(3);
    o->AddParent(5);
    o->AddParent(7); // (7, 5, 3)
    o->RemoveParent(5);
    EXPECT_EQ(o->Parents[1], 7);
    EXPECT_EQ(o->Parents[2], 3);
    EXPECT_EQ(o->Parents[3], 0);
    EXPECT_TRUE(doc.FindByNum(5)->Children.Empty());
    // A missing object is tolerated.
    o->RemoveParent(99);
    EXPECT_EQ(o->Parents[1], 7);
}

// Slot 2 stays 0, so the marked 9 in slot 3 is never checked and only marking 4 makes the parents
// invalid. The slots are written directly, with no child links.
TEST_F(GeoObj, ParentsValidChecksOnlyTheEntriesBeforeTheFirstGap) {
    for (int i = 0; i < 9; ++i)
        Add();
    TProbe* o = Add();
    o->Parents[1] = 4;
    o->Parents[3] = 9;
    doc.FindByNum(9)->SetFlag(gfMarked);
    EXPECT_TRUE(o->ParentsValid());
    doc.FindByNum(4)->SetFlag(gfMarked);
    EXPECT_FALSE(o->ParentsValid());
}

// Each case pairs a kind with a code and the answer IsOfKind should give; a failure prints both
// numbers.
TEST(Kinds, TableOfKinds) {
    struct Case {
        int kind, code;
        bool expected;
    };
    const Case cases[] = {
        {0, 10, true},   {0, 31, false},  {1, 52, true},   {1, 75, true},   {1, 41, false},
        {17, 16, true},  {17, 11, false}, {20, 29, true},  {28, 11, true},  {28, 20, false},
        {29, 25, true},  {31, 37, true},  {31, 32, false}, {37, 31, true},  {38, 48, true},
        {39, 26, true},  {39, 25, false}, {47, 49, true},  {48, 25, true},  {49, 45, true},
        {49, 48, false}, {59, 52, true},  {69, 69, true},  {69, 72, false}, {77, 78, true},
        {77, 79, false}, {78, 79, true},  {79, 79, true},  {89, 81, true},  {89, 80, false},
        {100, 99, true}, {61, 61, true},  {61, 62, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsOfKind(c.kind, c.code), c.expected) << c.kind << " " << c.code;
}

// The name freed by P2 goes to the next point instead of P4, while NextPointNo counts all four
// names issued and stands at 5.
TEST_F(GeoObj, AutoNameTakesTheFirstFreeNameAndCountsTheFamily) {
    TProbe* p1 = Add();
    TProbe* p2 = Add();
    TProbe* p3 = Add();
    EXPECT_EQ(p1->Name(), "P1");
    EXPECT_EQ(p2->Name(), "P2");
    EXPECT_EQ(p3->Name(), "P3");
    doc.DeleteWithDescendants(p2);
    TProbe* p4 = Add();
    EXPECT_EQ(p4->Name(), "P2");
    EXPECT_EQ(doc.NextPointNo, 5);
    // Another family has its own numbers; a class without a letter is "dummy".
    EXPECT_EQ(Add(true, 's')->Name(), "s1");
    // Letter 0 skips naming in the constructor; only this explicit call names the object.
    TProbe* unnamed = Add(true, 0);
    unnamed->AutoName();
    EXPECT_EQ(unnamed->Name(), "dummy");
    // Names are compared exactly: "p1" and "P01" do not block "P4".
    p1->SetName("p1");
    p3->SetName("P01");
    EXPECT_EQ(Add()->Name(), "P1");
    EXPECT_EQ(Add()->Name(), "P3");
}

TEST_F(GeoObj, ColorIndexOfPrefersTheNearestAndTheLowerIndex) {
    EXPECT_EQ(ColorIndexOf(0x808080), 1);
    EXPECT_EQ(ColorIndexOf(0x0000FE), 2);
    EXPECT_EQ(ColorIndexOf(0xFFFFFF), 8);
}

// The object has ColorTable[2] and a dotted pen. Not drawing keeps the dotted style at width 1 in
// 0xFFFFFF. A delete mark, or selection together with marking, gives a dashed ColorTable[7] pen of
// width 3, and selection alone a solid ColorTable[3] one. With no extra flag the object's own pen
// is used. The brush is solid 0xFFFFFF each time.
TEST_F(GeoObj, SelectPenFollowsTheStateTable) {
    TProbe* o = Add();
    o->Color = ColorTable[2];
    o->PenStyle = psDot;
    struct Case {
        std::uint16_t extra;
        bool drawing;
        int style;
        TColor color;
        int width;
    };
    const Case cases[] = {
        {0, false, psDot, 0xFFFFFF, 1},
        {gfSelected | gfMarked, true, psDash, ColorTable[7], 3},
        {gfSelected, true, psSolid, ColorTable[3], 3},
        {gfDeleteMark, true, psDash, ColorTable[7], 3},
        {0, true, psDot, ColorTable[2], 1},
    };
    for (const Case& c : cases) {
        // Rebuilt from 0x3200 for every row, so no extra flag carries over from an earlier one.
        o->Flags = static_cast<std::uint16_t>(0x3200 | c.extra);
        surface.Clear();
        o->SelectPen(c.drawing);
        EXPECT_EQ(surface.CurrentPen().Style, c.style);
        EXPECT_EQ(surface.CurrentPen().Color, c.color);
        EXPECT_EQ(surface.CurrentPen().Width, c.width);
        EXPECT_EQ(surface.CurrentBrush().Style, bsSolid);
        EXPECT_EQ(surface.CurrentBrush().Color, 0xFFFFFFu);
    }
    o->Flags = 0x3100; // ghost
    o->SelectPen(true);
    EXPECT_EQ(surface.CurrentPen().Style, psDash);
    EXPECT_EQ(surface.CurrentPen().Color, ColorTable[1]);
}

// Switching off an object that is already hidden erases nothing; each real switch draws or erases
// exactly once.
TEST_F(GeoObj, VisibilitySwitch) {
    TProbe* hidden = Add(false);
    hidden->SetVisible(false); // not shown: nothing happens
    EXPECT_EQ(hidden->Erases, 0);
    hidden->SetVisible(true);
    EXPECT_TRUE(hidden->Has(gfVisible));
    EXPECT_EQ(hidden->Draws, 1);
    hidden->SetVisible(false);
    EXPECT_FALSE(hidden->Has(gfVisible));
    EXPECT_EQ(hidden->Erases, 1);

    // Without gfDefined the object is not drawable, though gfVisible stays set.
    TProbe* undefined = Add();
    undefined->ClearFlag(gfDefined);
    EXPECT_FALSE(undefined->IsDrawable());
    EXPECT_TRUE(undefined->Has(gfVisible));
}

TEST_F(GeoObj, HidingEndsOnARingOfLabelsEvenForGhosts) {
    // Two objects that name each other as their label, both ghosts: hiding must end.
    TProbe* a = Add();
    TProbe* b = Add();
    // Only the child lists are linked, with no parent slots; hiding a must reach b and then stop
    // instead of circling.
    a->Children.Add(b->Num);
    b->Children.Add(a->Num);
    a->SetFlag(gfNameShown | gfGhost);
    b->SetFlag(gfNameShown | gfGhost);
    a->SetVisible(false);
    EXPECT_FALSE(a->Has(gfVisible));
    EXPECT_FALSE(b->Has(gfVisible));
}

TEST_F(GeoObj, NameLabelsComeFromTheFactory) {
    TProbe* p = Add();
    p->SetNameVisible(true); // no label class installed: nothing happens
    EXPECT_FALSE(p->Has(gfNameShown));
    // The label is an unnamed probe of type otPointName, placed at index 0 of the owner's
    // children, where ChildAt(1) later finds it, so ChildAt counts from 1.
    doc.NameLabelFactory = [this](TGeoObj& owner) -> TGeoObj* {
        auto* label = new TProbe(doc, true, 0);
        label->ObjType = otPointName;
        owner.Children.Insert(0, label->Num);
        label->Parents[1] = owner.Num;
        owner.SetFlag(gfNameShown);
        return label;
    };
    p->Rename("A");
    EXPECT_EQ(p->Name(), "A");
    ASSERT_TRUE(p->Has(gfNameShown));
    TGeoObj* label = p->ChildAt(1);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->ObjType, otPointName);
    // The first Rename made the label through the factory; this count shows that the second Rename
    // adds no object.
    const int count = doc.Count();
    p->Rename("B"); // the label exists: only redrawn
    EXPECT_EQ(doc.Count(), count);
}

// Both b and base list a as their parent, but the deletion walk from a skips base, which is typed
// otPoint.
TEST_F(GeoObj, DeletionPreviewSkipsBoundBasePointsAndUnmarksEverything) {
    TProbe* a = Add();
    TProbe* b = Add();
    TProbe* base = Add();
    base->ObjType = otPoint;
    b->AddParent(a->Num);
    base->AddParent(a->Num);
    a->MarkForDeletion(true);
    EXPECT_TRUE(a->Has(gfDeleteMark));
    EXPECT_TRUE(b->Has(gfDeleteMark));
    EXPECT_FALSE(base->Has(gfDeleteMark));
    EXPECT_EQ(doc.CountDeleteMarked(), 2);
    a->UnmarkForDeletion();
    EXPECT_EQ(doc.CountDeleteMarked(), 0);
}

TEST_F(GeoObj, MarkingVisitsTheLastChildFirstAndClearsTemporaryPartners) {
    std::vector<std::int32_t> visits;
    TProbe* root = Add();
    TProbe* c1 = Add();
    TProbe* c2 = Add();
    TProbe* c3 = Add();
    TProbe* g = Add(); // below c1 and c3
    // All five probes share one vector, so it holds a single sequence for the whole walk.
    for (TProbe* o : {root, c1, c2, c3, g})
        o->Visits = &visits;
    // Built as: c1, c2 and c3 below root, g below c1 and c3, and c2 also below c1 through the
    // negative entry.
    c1->AddParent(root->Num);
    c2->AddParent(root->Num);
    c3->AddParent(root->Num);
    g->AddParent(c1->Num);
    g->AddParent(c3->Num);
    c2->AddParent(-c1->Num); // a temporary partner
    ASSERT_EQ(ChildNums(root), (std::vector<std::int32_t>{c1->Num, c2->Num, c3->Num}));

    // Depth first, last child first: c3 and g below it before c2, then c1, whose children
    // (g, then c2 as its temporary partner) are already marked: reached, not walked again.
    root->MarkWithDescendants(true);
    EXPECT_EQ(visits, (std::vector<std::int32_t>{root->Num, c3->Num, g->Num, c2->Num, c1->Num,
                                                 c2->Num, g->Num}));
    for (TProbe* o : {root, c1, c2, c3, g})
        EXPECT_TRUE(o->Has(gfMarked)) << o->Name();

    // Unmarking in the same order; c2 drops its partner on the way, so c1 no longer leads
    // to it.
    visits.clear();
    // c1 now leads only to g, because c2 dropped its -c1 entry; this also puts root back in slot
    // 1.
    root->UnmarkWithDescendants();
    EXPECT_EQ(visits,
              (std::vector<std::int32_t>{root->Num, c3->Num, g->Num, c2->Num, c1->Num, g->Num}));
    for (TProbe* o : {root, c1, c2, c3, g})
        EXPECT_FALSE(o->Has(gfMarked)) << o->Name();
    EXPECT_EQ(c2->Parents[1], root->Num);
    EXPECT_FALSE(c1->Children.Contains(c2->Num));
}

TEST_F(GeoObj, WalksSurviveLongChainsAndCycles) {
    // A chain far deeper than any call stack could take.
    TProbe* first = Add();
    TProbe* prev = first;
    // Each unnamed object links to the previous one before it is appended, giving a single chain
    // from first to prev.
    for (int i = 0; i < 200000; ++i) {
        auto* o = new TProbe(doc, true, 0);
        o->AddParent(prev->Num);
        doc.Append(o);
        prev = o;
    }
    first->MarkWithDescendants(true);
    EXPECT_TRUE(prev->Has(gfMarked));
    first->UnmarkWithDescendants();
    EXPECT_FALSE(prev->Has(gfMarked));
    first->MarkForDeletion(true);
    EXPECT_TRUE(prev->Has(gfDeleteMark));
    first->UnmarkForDeletion();
    EXPECT_FALSE(prev->Has(gfDeleteMark));

    // A cycle of links, as only a damaged file holds it.
    TProbe* x = Add();
    TProbe* y = Add();
    x->AddParent(y->Num);
    y->AddParent(x->Num);
    x->MarkForDeletion(true);
    EXPECT_TRUE(y->Has(gfDeleteMark));
    x->UnmarkForDeletion();
    EXPECT_FALSE(x->Has(gfDeleteMark));
}

TEST(Texts, DescriptionRowsAreFilledInOrder) {
    EXPECT_EQ(FormatDescription(2, {"s1", "A", "B"}), "s1  ist die Strecke  [ A ; B ] ");
    EXPECT_EQ(FormatDescription(36, {}), "Text-Box");
    EXPECT_EQ(FixedTrimmed(2.0, 7), "2");
    EXPECT_EQ(FixedTrimmed(-1.5, 7), "-1.5");
}

TEST(Texts, NumbersKeepTheirPointOnAGermanDesktop) {
    TGermanLocale german;
    // Stops here when the locale is absent, since the comma check would otherwise fail for that
    // reason alone.
    ASSERT_TRUE(german.Active()) << "locale de_DE.UTF-8 missing";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 2.5);
    ASSERT_STREQ(probe, "2,5"); // the library itself now writes commas
    // The point stays although the library writes commas: -1234.0626 rounds to three places, 2.500
    // is padded on the left to seven characters, and -0.004 keeps its minus sign.
    EXPECT_EQ(FixedTrimmed(2.5, 7), "2.5");
    EXPECT_EQ(FixedTrimmed(-1234.0626, 8), "-1234.063");
    EXPECT_EQ(FormatFixed(2.5, 3, 7), "  2.500");
    EXPECT_EQ(FormatFixed(-0.004, 2), "-0.00");
}

} // namespace
