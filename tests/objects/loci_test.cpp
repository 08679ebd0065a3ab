// Loci: recording by the locus state, drawing the newest dots, detaching and deletion marks.
#include <gtest/gtest.h>

#include <vector>

#include "document/geoobjliste.h"
#include "kernel/mathlib.h"
#include "kernel/recording_surface.h"
#include "objects/lines.h"
#include "objects/loci.h"
#include "objects/points.h"

namespace {

struct LocusFixture : ::testing::Test {
    TContext ctx;
    TRecordingSurface surface;
    TGeoObjListe doc{ctx};
    LocusFixture() {
        ctx.World.SetRect(TRect{0, 0, 800, 600});
        ctx.Surface = &surface;
        ctx.Params.OL_Punktabstand = 5;
    }
    TGPoint* Pt(double x, double y) {
        auto* p = new TGPoint(doc, true, x, y);
        doc.Append(p);
        return p;
    }
    TGLocLine* Locus(const TGPoint* p) {
        auto* l = new TGLocLine(doc, p->Num);
        doc.Append(l);
        return l;
    }
    // The ellipses drawn since the last Clear, as their boxes.
    std::vector<std::vector<int>> Ellipses() const {
        std::vector<std::vector<int>> boxes;
        for (const TDrawRecord& r : surface.OfKind(TDrawKind::Ellipse))
            boxes.push_back(r.Ints);
        return boxes;
    }
    // The box of a dot with the default point size 4.
    static std::vector<int> Dot(int x, int y) { return {x - 3, y - 3, x + 4, y + 4}; }
};

using Loci = LocusFixture;

TEST_F(Loci, ConstructionStartsWithOneDotAndTakesThePointsLook) {
    TGPoint* p = Pt(100.5, 200);
    p->Color = ColorTable[2];
    p->LineStyle = 4;
    p->PenWidth = 3;
    p->PenNum = 7;
    p->BrushNum = 8;
    p->PointStyle = 3;
    p->PenStyle = 1;
    surface.Clear();
    auto* l = new TGLocLine(doc, p->Num);
    EXPECT_TRUE(surface.Records.empty()); // neither computed nor drawn
    doc.Append(l);
    EXPECT_EQ(l->ObjType, 61);
    EXPECT_EQ(l->Points, (std::vector<TOLPoint>{{100.5, 200}}));
    EXPECT_EQ(l->Color, ColorTable[2]);
    EXPECT_EQ(l->LineStyle, 4);
    EXPECT_EQ(l->PenWidth, 3);
    EXPECT_EQ(l->PenNum, 7);
    EXPECT_EQ(l->BrushNum, 8);
    EXPECT_EQ(l->PointStyle, 0);
    EXPECT_EQ(l->PenStyle, 0);
    EXPECT_EQ(l->Flags, 0x3200);
    EXPECT_EQ(l->Name(), "");
    EXPECT_EQ(l->Parents[1], p->Num);
    EXPECT_TRUE(p->Children.Contains(l->Num));
    EXPECT_EQ(l->Describe(), "Eine Ortslinie des Punktes P1");

    // Never picked, not even on a dot.
    EXPECT_EQ(l->DistanceTo(100, 200), FarDistance);
    EXPECT_EQ(doc.FindNearest(100, 200), p->Num);
    p->SetVisible(false);
    EXPECT_EQ(doc.FindNearest(100, 200), -1);
}

TEST_F(Loci, RecordingAddsADotOnlyBeyondTheDotDistance) {
    TGPoint* p = Pt(100, 100);
    TGLocLine* l = Locus(p);
    ctx.LocusState = lsDragging;
    struct Step {
        int X, Y;
        std::size_t Dots;
    };
    const Step steps[] = {
        {105, 100, 1}, // exactly 5 pixels: no dot
        {106, 100, 2}, // 6 pixels: a dot
        {110, 100, 2}, // 4 pixels from the last dot
        {106, 94, 3},  // back, but 6 pixels from the last dot
        {106, 94, 3},  // not moved
    };
    for (const Step& s : steps) {
        surface.Clear();
        doc.MoveAndUpdate(p->Num, s.X, s.Y);
        ASSERT_EQ(l->Points.size(), s.Dots) << s.X << "," << s.Y;
        // Only the newest dots are drawn and nothing is erased.
        const std::size_t shown = l->Points.size() < 2 ? 1 : 2;
        EXPECT_EQ(Ellipses().size(), shown);
    }
    EXPECT_EQ(l->Points, (std::vector<TOLPoint>{{100, 100}, {106, 100}, {106, 94}}));

    // Outside the dragging state the locus records nothing.
    for (const int state : {lsNone, 1, 2, lsAwaitDrag}) {
        ctx.LocusState = state;
        l->Recompute();
        EXPECT_EQ(l->Points.size(), 3u);
    }
}

TEST_F(Loci, RecordingMeasuresFromTheRoundedLastDotAndWithALargerSpacing) {
    ctx.Params.OL_Punktabstand = 12.5;
    TGPoint* p = Pt(100, 100);
    TGLocLine* l = Locus(p);
    l->Points[0] = {100.4, 100.4}; // counts as (100, 100)
    ctx.LocusState = lsDragging;
    doc.MoveAndUpdate(p->Num, 112, 100);
    EXPECT_EQ(l->Points.size(), 1u);
    doc.MoveAndUpdate(p->Num, 113, 100);
    EXPECT_EQ(l->Points.size(), 2u);
    EXPECT_EQ(l->Points.back(), (TOLPoint{113, 100}));
}

TEST_F(Loci, WhileRecordingOnlyTheTwoNewestDotsAreDrawn) {
    TGPoint* p = Pt(500, 500);
    TGLocLine* l = Locus(p);
    l->Color = ColorTable[3];
    l->PenWidth = 2;
    l->Points = {{10, 10}, {20.5, 20}, {30, 30}, {40, 40}, {51.5, 50}};
    p->SetVisible(false); // only the locus draws below

    ctx.LocusState = lsDragging;
    surface.Clear();
    doc.DrawAll(doc.LastActive());
    EXPECT_EQ(Ellipses(), (std::vector<std::vector<int>>{Dot(40, 40), Dot(52, 50)}));
    const std::vector<TDrawRecord> dots = surface.OfKind(TDrawKind::Ellipse);
    EXPECT_EQ(dots[0].Pen, (TPenSpec{psSolid, ColorTable[3], 2}));
    EXPECT_EQ(dots[0].Brush, (TBrushSpec{bsSolid, ColorTable[3]}));

    for (const int state : {lsNone, lsAwaitDrag}) {
        ctx.LocusState = state;
        surface.Clear();
        doc.DrawAll(doc.LastActive());
        // 20.5 and 51.5 round to the even neighbours.
        EXPECT_EQ(Ellipses(), (std::vector<std::vector<int>>{Dot(10, 10), Dot(20, 20), Dot(30, 30),
                                                             Dot(40, 40), Dot(52, 50)}));
    }

    // A single dot is drawn alone while recording.
    l->Points = {{70, 70}};
    ctx.LocusState = lsDragging;
    surface.Clear();
    l->Draw();
    EXPECT_EQ(Ellipses(), (std::vector<std::vector<int>>{Dot(70, 70)}));
}

TEST_F(Loci, ErasingHappensOnlyOutsideARecording) {
    ctx.BackgroundColor = 0xC0FFC0; // tells the background from the white brush
    TGPoint* p = Pt(100, 100);
    TGLocLine* l = Locus(p);
    l->Points.push_back({120, 100});
    for (const int state : {1, 2, lsAwaitDrag, lsDragging}) {
        ctx.LocusState = state;
        surface.Clear();
        l->Erase();
        EXPECT_TRUE(surface.Records.empty()) << state;
    }
    ctx.LocusState = lsNone;
    surface.Clear();
    l->Erase();
    EXPECT_EQ(Ellipses(), (std::vector<std::vector<int>>{Dot(100, 100), Dot(120, 100)}));
    const std::vector<TDrawRecord> dots = surface.OfKind(TDrawKind::Ellipse);
    EXPECT_EQ(dots[0].Pen.Color, 0xC0FFC0u);
    EXPECT_EQ(dots[0].Brush, (TBrushSpec{bsSolid, ColorTable[8]}));

    // A hidden locus neither draws nor erases.
    l->SetVisible(false);
    surface.Clear();
    l->Erase();
    l->Draw();
    EXPECT_TRUE(Ellipses().empty());
}

TEST_F(Loci, DotsOutsideTheWorldStayButAreNotDrawn) {
    TGPoint* p = Pt(100, 100);
    TGLocLine* l = Locus(p);
    l->Points.push_back({2000, 1600});
    surface.Clear();
    l->Draw();
    EXPECT_EQ(Ellipses(), (std::vector<std::vector<int>>{Dot(100, 100)}));
    l->ScaleAbout(0, 0, 0.25); // zooming out brings the far dot into view
    EXPECT_EQ(l->Points, (std::vector<TOLPoint>{{25, 25}, {500, 400}}));
    surface.Clear();
    l->Draw();
    EXPECT_EQ(Ellipses(), (std::vector<std::vector<int>>{Dot(25, 25), Dot(500, 400)}));
    l->Translate(10, -5);
    EXPECT_EQ(l->Points, (std::vector<TOLPoint>{{35, 20}, {510, 395}}));
    EXPECT_EQ(l->Flags, 0x3200);
}

TEST_F(Loci, RecordingStopsAtTheMostDotsAFileCanCount) {
    TGPoint* p = Pt(100, 100);
    TGLocLine* l = Locus(p);
    l->Points.assign(MaxLocusDots - 1, TOLPoint{0, 0});
    ctx.LocusState = lsDragging;
    doc.MoveAndUpdate(p->Num, 200, 100);
    ASSERT_EQ(l->Points.size(), 32767u);
    EXPECT_EQ(l->Points.back(), (TOLPoint{200, 100}));
    doc.MoveAndUpdate(p->Num, 300, 100);
    doc.MoveAndUpdate(p->Num, 400, 100);
    EXPECT_EQ(l->Points.size(), 32767u);
    EXPECT_EQ(l->Points.back(), (TOLPoint{200, 100}));
}

TEST_F(Loci, AWaitingRecordingDrawsTheWholeTrackOnRefresh) {
    TGPoint* p = Pt(100, 100);
    TGLocLine* l = Locus(p);
    l->Points.push_back({150, 100});
    ctx.LocusState = lsAwaitDrag;
    surface.Clear();
    doc.MoveAndUpdate(p->Num, 300, 300);
    EXPECT_EQ(l->Points.size(), 2u); // nothing recorded before the drag starts
    EXPECT_FALSE(l->Has(gfMarked));
    EXPECT_EQ(l->Parents[1], p->Num);
    EXPECT_EQ(Ellipses(), (std::vector<std::vector<int>>{Dot(100, 100), Dot(150, 100)}));
}

TEST_F(Loci, MovingThePointLaterMarksTheLocusForDeletion) {
    ctx.Params.Ortslinien_löschen = true;
    TGPoint* p = Pt(100, 100);
    TGLocLine* l = Locus(p);
    l->Points.push_back({150, 100});
    const std::int32_t num = l->Num;
    surface.Clear();
    doc.MoveAndUpdate(p->Num, 300, 300);
    EXPECT_TRUE(l->Has(gfMarked));
    EXPECT_TRUE(doc.LociToDelete);
    EXPECT_EQ(l->Points.size(), 2u);
    EXPECT_EQ(l->Parents[1], p->Num);
    EXPECT_TRUE(Ellipses().empty()); // neither erased nor drawn

    // On the release of the mouse button.
    doc.DeleteMarkedLoci();
    EXPECT_EQ(doc.FindByNum(num), nullptr);
    EXPECT_FALSE(doc.LociToDelete);
    EXPECT_EQ(doc.FindByNum(p->Num), p);
    EXPECT_FALSE(p->Children.Contains(num));
}

TEST_F(Loci, WithoutAutomaticDeletionTheLocusIsDetachedAndStays) {
    ctx.Params.Ortslinien_löschen = false;
    TGPoint* p = Pt(100, 100);
    TGLocLine* l = Locus(p);
    l->Points.push_back({150, 100});
    doc.MoveAndUpdate(p->Num, 300, 300);
    EXPECT_FALSE(l->Has(gfMarked));
    EXPECT_FALSE(doc.LociToDelete);
    EXPECT_EQ(l->Parents[1], 0);
    EXPECT_EQ(l->Parents[3], p->Num);
    EXPECT_FALSE(p->Children.Contains(l->Num));
    EXPECT_EQ(l->Points, (std::vector<TOLPoint>{{100, 100}, {150, 100}}));
    EXPECT_EQ(l->Describe(), "Eine Ortslinie des Punktes P1");

    // No longer extended, not even in a recording.
    ctx.LocusState = lsDragging;
    doc.MoveAndUpdate(p->Num, 400, 300);
    l->Recompute();
    EXPECT_EQ(l->Points.size(), 2u);
    ctx.LocusState = lsNone;

    // Detaching again changes nothing; deleting the point leaves the track.
    l->Detach();
    EXPECT_EQ(l->Parents[3], p->Num);
    doc.DeleteWithDescendants(p);
    ASSERT_EQ(doc.FindByNum(l->Num), l);
    EXPECT_EQ(l->Describe(), "Eine Ortslinie");
}

TEST_F(Loci, DetachAndDisposalTolerateAMissingPoint) {
    TGPoint* p = Pt(100, 100);
    TGLocLine* l = Locus(p);
    l->RemoveParent(p->Num);
    l->Parents[1] = 999; // as a damaged drawing could hold it
    l->Detach();
    EXPECT_EQ(l->Parents[1], 999);
    EXPECT_EQ(l->Parents[3], 0);
    EXPECT_EQ(l->Describe(), "Eine Ortslinie");
    ctx.LocusState = lsDragging;
    l->Recompute();
    EXPECT_EQ(l->Points.size(), 1u);
    ctx.LocusState = lsNone;

    // Deleting an attached locus takes it out of its point's children.
    TGLocLine* m = Locus(p);
    ASSERT_TRUE(p->Children.Contains(m->Num));
    doc.DeleteWithDescendants(m);
    EXPECT_FALSE(p->Children.Contains(m->Num));
}

TEST_F(Loci, ALocusFollowsAPointOnALine) {
    // The usual case: the traced point is bound to a line and the dragged base point
    // turns the line.
    TGPoint* a = Pt(100, 300);
    TGPoint* b = Pt(500, 300);
    auto* g = new TGLongLine(doc, a->Num, b->Num, true);
    doc.Append(g);
    auto* q = new TGPoint(doc, true, 300, 300);
    q->AddParent(g->Num);
    doc.Append(q);
    TGLocLine* l = Locus(q);
    ctx.LocusState = lsDragging;
    doc.MoveAndUpdate(b->Num, 500, 200);
    ASSERT_EQ(l->Points.size(), 2u);
    EXPECT_NEAR(l->Points[1].X, q->X, 1e-9);
    EXPECT_NEAR(l->Points[1].Y, q->Y, 1e-9);
    EXPECT_LT(q->Y, 300);
}

} // namespace
