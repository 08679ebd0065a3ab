// Name labels: placement for each owner kind, dragging, zooming, picking and the owner's flag.
#include <cmath>
#include <functional>
#include <string>

#include "display_fixture.h"
#include "terms/labels.h"

namespace {

using Labels = DisplayFixture;

// The name label is the owner's child at index 1. The tests check for null before using the
// result.
TGName* LabelOf(TGeoObj& owner) {
    return AsNameLabel(owner.ChildAt(1));
}

TEST_F(Labels, NewLabelsSitWhereTheirOwnerKindPutsThem) {
    struct Case {
        const char* What;
        std::function<TGeoObj*(TDisplayDrawing&)> Owner;
        std::int32_t Type;
        double X, Y;
    };
    // Expected spots: a point's label sits 15 right and 10 below it. A segment's label sits 15 off
    // its middle. For the line, the view centre (400, 300) has its foot at (400, 200), plus (40,
    // 15) gives (440, 215). For the circle, radius 50 plus 10 is 60, at 45 degrees upward.
    const Case cases[] = {
        {"point at (100, 200)", [](TDisplayDrawing& f) { return f.Pt(100, 200); }, otPointName, 115,
         210},
        {"segment to the right: above its middle",
         [](TDisplayDrawing& f) {
             return f.Add<TGShortLine>(f.Pt(0, 0)->Num, f.Pt(100, 0)->Num, true);
         },
         otSLineName, 50, -15},
        {"segment downwards: right of its middle",
         [](TDisplayDrawing& f) {
             return f.Add<TGShortLine>(f.Pt(0, 0)->Num, f.Pt(0, 100)->Num, true);
         },
         otSLineName, 15, 50},
        {"line from left to right: 40 right of the foot of the view centre, 15 below",
         [](TDisplayDrawing& f) { return f.Add<TGBaseLine>(100, 200, 300, 200, true); },
         otLLineName, 440, 215},
        {"circle about (200, 200) with radius 50: upper right",
         [](TDisplayDrawing& f) {
             return f.Add<TGCircle>(f.Pt(200, 200)->Num, f.Pt(250, 200)->Num, true);
         },
         otCircleName, 200 + 60 * std::cos(Pi / 4), 200 - 60 * std::sin(Pi / 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case gets a fresh drawing, so owners and labels never share one list.
        TDisplayDrawing f;
        TGeoObj* owner = c.Owner(f);
        // Showing the name creates the label as a child of the owner and sets gfNameShown on it.
        owner->SetNameVisible(true);
        TGName* label = LabelOf(*owner);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->ObjType, c.Type);
        // The label's second parent is its owner.
        EXPECT_EQ(label->Parents[1], owner->Num);
        EXPECT_TRUE(owner->Has(gfNameShown));
        // A new label is placed last among the active objects.
        EXPECT_EQ(label->ListIndex(), f.doc.LastActive());
        EXPECT_NEAR(label->TextX, c.X, 1e-9);
        EXPECT_NEAR(label->TextY, c.Y, 1e-9);
        // The description holds two blanks after "für".
        EXPECT_EQ(label->Describe(), "Namens-Anzeige für  " + owner->Name());
    }
}

TEST_F(Labels, AnAngleLabelSitsOnTheBisectorAtSevenTenthsOfTheArc) {
    // The vertex is (100, 300), with arms towards (200, 300) and straight up to (100, 200). The
    // right angle's bisector therefore points up-right at 45 degrees.
    auto* w = Add<TGAngle>(Pt(200, 300)->Num, Pt(100, 300)->Num, Pt(100, 200)->Num, true);
    w->SetNameVisible(true);
    TGName* label = LabelOf(*w);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->ObjType, otAngleName);
    const double q = 0.7 * w->ArcRadius;
    EXPECT_NEAR(label->TextX, 100 + q * std::cos(Pi / 4), 1e-9);
    EXPECT_NEAR(label->TextY, 300 - q * std::sin(Pi / 4), 1e-9);
    // Dropped beyond the end direction, it stays outside the sector.
    label->StartDrag(RoundHalfEven(label->TextX), RoundHalfEven(label->TextY));
    // From the vertex, (60, 250) lies past the upward arm, outside the 90-degree sector.
    doc.MoveAndUpdate(label->Num, 60, 250);
    label->EndDrag();
    // The stored Rel2 exceeds 1 for a spot beyond the end direction, and Recompute reproduces the
    // dropped spot from it.
    EXPECT_GT(label->Rel2, 1.0);
    label->Recompute();
    EXPECT_NEAR(label->TextX, 60, 1e-9);
    EXPECT_NEAR(label->TextY, 250, 1e-9);
}

TEST_F(Labels, TheLabelIsDrawnOpaqueInTheOwnersColour) {
    auto* p = Pt(100, 200);
    // The label takes the owner's colour for its text.
    p->Color = ColorTable[2];
    surface.Clear();
    p->SetNameVisible(true);
    const std::vector<TDrawRecord> texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text, "P1");
    EXPECT_EQ(texts[0].Ints, (std::vector<int>{115, 210}));
    EXPECT_TRUE(texts[0].OpaqueText);
    EXPECT_EQ(texts[0].Brush.Color, ctx.BackgroundColor);
    EXPECT_EQ(texts[0].Font.Color, ColorTable[2]);
    EXPECT_EQ(texts[0].Font.Name, ctx.DrawingFont.Name);
    // Opaque text is switched back off after the label is drawn.
    EXPECT_FALSE(surface.TextOpaque()) << "other text stays transparent";
}

TEST_F(Labels, ADraggedPointLabelKeepsItsNewOffset) {
    auto* p = Pt(100, 200);
    p->SetNameVisible(true);
    TGName* label = LabelOf(*p);
    // (117, 212) lies (2, 2) inside the text at (115, 210), so the pointer at 147 puts the text at
    // 145.
    label->StartDrag(117, 212);
    doc.MoveAndUpdate(label->Num, 147, 212);
    EXPECT_DOUBLE_EQ(label->TextX, 145);
    label->EndDrag();
    EXPECT_FALSE(label->Has(gfDragging));
    // The new offset from the point (100, 200) is stored as Rel1 45 and Rel2 10.
    EXPECT_DOUBLE_EQ(label->Rel1, 45);
    EXPECT_DOUBLE_EQ(label->Rel2, 10);
    doc.MoveAndUpdate(p->Num, 300, 100);
    // Moving the point to (300, 100) carries the label along by the same offset: (345, 110).
    EXPECT_DOUBLE_EQ(label->TextX, 345);
    EXPECT_DOUBLE_EQ(label->TextY, 110);
}

TEST_F(Labels, DroppedLabelsAreFoundAgainAfterTheOwnerMoves) {
    // Segment, line and circle: drop the label somewhere, move the owner's points by the
    // same offset, and the label follows by that offset.
    auto* a = Pt(100, 100);
    // The segment runs from a to b, and the circle has centre a and passes through b.
    auto* b = Pt(300, 200);
    auto* s = Add<TGShortLine>(a->Num, b->Num, true);
    auto* k = Add<TGCircle>(a->Num, b->Num, true);
    for (TGeoObj* owner : {static_cast<TGeoObj*>(s), static_cast<TGeoObj*>(k)}) {
        owner->SetNameVisible(true);
        TGName* label = LabelOf(*owner);
        ASSERT_NE(label, nullptr);
        label->StartDrag(RoundHalfEven(label->TextX), RoundHalfEven(label->TextY));
        doc.MoveAndUpdate(label->Num, 250, 90);
        label->EndDrag();
        label->Recompute();
        EXPECT_NEAR(label->TextX, 250, 1e-9) << owner->Name();
        EXPECT_NEAR(label->TextY, 90, 1e-9) << owner->Name();
    }
    // Both defining points move 10 right, so each label's stored relation moves it from 250 to
    // 260.
    doc.MoveAndUpdate(a->Num, 110, 100);
    doc.MoveAndUpdate(b->Num, 310, 200);
    EXPECT_NEAR(LabelOf(*s)->TextX, 260, 1e-9);
    EXPECT_NEAR(LabelOf(*s)->TextY, 90, 1e-9);
    EXPECT_NEAR(LabelOf(*k)->TextX, 260, 1e-9);
    EXPECT_NEAR(LabelOf(*k)->TextY, 90, 1e-9);
}

TEST_F(Labels, ALineLabelDroppedElsewhereStaysThereWhileTheViewStays) {
    // The label of a line dropped away from its default place stays at the dropped spot as long as
    // the view does not change.
    auto* g = Add<TGBaseLine>(100, 200, 300, 260, true);
    g->SetNameVisible(true);
    TGName* label = LabelOf(*g);
    label->StartDrag(RoundHalfEven(label->TextX), RoundHalfEven(label->TextY));
    doc.MoveAndUpdate(label->Num, 500, 250);
    label->EndDrag();
    label->Recompute();
    EXPECT_NEAR(label->TextX, 500, 1e-9);
    EXPECT_NEAR(label->TextY, 250, 1e-9);
}

TEST_F(Labels, ACircleLabelDroppedBelowTheCentreStaysBelowIt) {
    auto* k = Add<TGCircle>(Pt(200, 200)->Num, Pt(250, 200)->Num, true);
    k->SetNameVisible(true);
    TGName* label = LabelOf(*k);
    label->StartDrag(RoundHalfEven(label->TextX), RoundHalfEven(label->TextY));
    // (200, 280) lies straight below the centre at distance 80, which is radius 50 plus 30.
    doc.MoveAndUpdate(label->Num, 200, 280);
    label->EndDrag();
    // Rel2 stores the direction and Rel1 the 30-pixel gap beyond the radius.
    EXPECT_NEAR(label->Rel2, -3 * Pi / 2, 1e-12);
    EXPECT_NEAR(label->Rel1, 30, 1e-9);
    label->Recompute();
    EXPECT_NEAR(label->TextX, 200, 1e-9);
    EXPECT_NEAR(label->TextY, 280, 1e-9);
}

TEST_F(Labels, ZoomingKeepsEveryLabelsPixelOffset) {
    auto* p = Pt(100, 200);
    auto* q = Pt(200, 200);
    auto* k = Add<TGCircle>(p->Num, q->Num, true);
    p->SetNameVisible(true);
    k->SetNameVisible(true);
    // Scaling by 1.5 about the origin moves p to (150, 300) and the circle's radius to 150. The
    // labels keep their pixel offsets: (15, 10) for the point, and 150+10 = 160 at 45 degrees for
    // the circle.
    doc.RescaleAll(0, 0, 1.5);
    EXPECT_NEAR(LabelOf(*p)->TextX, 150 + 15, 1e-9);
    EXPECT_NEAR(LabelOf(*p)->TextY, 300 + 10, 1e-9);
    EXPECT_NEAR(LabelOf(*k)->TextX, 150 + 160 * std::cos(Pi / 4), 1e-9);
}

TEST_F(Labels, PickedOnlyOnTheText) {
    auto* p = Pt(100, 200);
    p->SetNameVisible(true);
    TGName* label = LabelOf(*p);
    // "P1": 14 by 13 pixels from (115, 210).
    EXPECT_EQ(label->DistanceTo(115, 210), 0.0);
    EXPECT_EQ(label->DistanceTo(128, 222), 0.0);
    EXPECT_EQ(label->DistanceTo(129, 215), FarDistance);
    EXPECT_EQ(label->DistanceTo(120, 223), FarDistance);
    EXPECT_EQ(label->DistanceTo(114, 215), FarDistance);
    // The nearest-object search finds the label itself, not its owner.
    EXPECT_EQ(doc.FindNearest(120, 215), label->Num);
}

TEST_F(Labels, HidingTheOwnerLeavesTheLabelHiddenAndRenamingMakesANewOne) {
    auto* p = Pt(100, 200);
    p->SetNameVisible(true);
    TGName* old = LabelOf(*p);
    old->StartDrag(115, 210);
    doc.MoveAndUpdate(old->Num, 145, 210);
    old->EndDrag();
    // Hiding the owner hides its label and clears gfNameShown, and showing the owner again
    // restores neither.
    p->SetVisible(false);
    EXPECT_FALSE(old->Has(gfVisible));
    EXPECT_FALSE(p->Has(gfNameShown));
    p->SetVisible(true);
    EXPECT_FALSE(old->Has(gfVisible));
    EXPECT_FALSE(p->Has(gfNameShown));

    // Renaming makes a new visible label at the default place. The dragged old label stays hidden.
    p->Rename("Q");
    TGName* fresh = LabelOf(*p);
    ASSERT_NE(fresh, old);
    EXPECT_TRUE(fresh->Has(gfVisible));
    EXPECT_DOUBLE_EQ(fresh->TextX, 115) << "at the default place";
    EXPECT_FALSE(old->Has(gfVisible));
    EXPECT_TRUE(p->Has(gfNameShown));
    surface.Clear();
    fresh->Draw();
    EXPECT_EQ(Texts()[0].Text, "Q");

    // The old hidden label going for good does not make the owner forget the new one.
    doc.DeleteWithDescendants(old);
    EXPECT_TRUE(p->Has(gfNameShown));
    doc.DeleteWithDescendants(fresh);
    EXPECT_FALSE(p->Has(gfNameShown));
}

TEST_F(Labels, RenamingAnOwnerWithoutLabelShowsOneAndAnUndoneLabelComesBack) {
    auto* p = Pt(100, 200);
    // Renaming an owner that has no label creates a drawable one.
    p->Rename("A");
    TGName* label = LabelOf(*p);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->IsDrawable());
    // Removing the label keeps gfNameShown set, unlike deleting it.
    doc.RemoveWithDescendants(label);
    EXPECT_TRUE(p->Has(gfNameShown));
    // Showing the name again reactivates the same label object rather than creating another.
    p->SetNameVisible(true);
    EXPECT_TRUE(label->IsActive());
    EXPECT_EQ(LabelOf(*p), label);
}

TEST_F(Labels, ALabelOfAHiddenOwnerIsUndefinedAndKindsWithoutLabelGetNone) {
    auto* p = Pt(100, 200);
    p->SetNameVisible(true);
    TGName* label = LabelOf(*p);
    // The flag is cleared directly, and Recompute then marks the label undefined.
    p->ClearFlag(gfVisible);
    label->Recompute();
    EXPECT_FALSE(label->Has(gfDefined));
    EXPECT_FALSE(label->IsDrawable());
    // A name label cannot get a label of its own, so MakeNameLabel returns null.
    EXPECT_EQ(MakeNameLabel(*label), nullptr);
}

} // namespace
