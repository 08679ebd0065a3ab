// The document and the coordinate system: creating it, zooming, converting points.
#include <gtest/gtest.h>

#include <vector>

#include "document/geoobjliste.h"
#include "kernel/recording_surface.h"
#include "objects/coordpoint.h"
#include "objects/coordsys.h"
#include "objects/lines.h"
#include "objects/points.h"

namespace {

struct CoordDocFixture : ::testing::Test {
    TContext ctx;
    TRecordingSurface surface;
    TGeoObjListe doc{ctx};
    CoordDocFixture() {
        // 40 pixels per coordinate unit, as the conversions below show: x = 464 is (464 − 400) /
        // 40 = 1.6.
        ctx.ScreenScale = 40;
        ctx.World.SetRect(TRect{0, 0, 800, 600});
        ctx.Surface = &surface;
    }
    // After EnsureCoordSystem the origin is always list index 0.
    TGOrigin* Origin() { return dynamic_cast<TGOrigin*>(doc.At(0)); }
    TGPoint* AddPoint(double x, double y, bool visible = true) {
        auto* p = new TGPoint(doc, visible, x, y);
        doc.Append(p);
        return p;
    }
    std::vector<std::int32_t> ChildNums(const TGeoObj* o) {
        std::vector<std::int32_t> v;
        for (const TObjNum& c : o->Children)
            v.push_back(c.Num);
        return v;
    }
};

using CoordDocument = CoordDocFixture;

TEST_F(CoordDocument, EnsureCoordSystemMakesFiveObjectsOnce) {
    // An empty document has no active object: -1.
    EXPECT_EQ(doc.LastActive(), -1);
    // Grid step 1, visible, origin at (400, 300), as the checks at the end of this test confirm.
    doc.EnsureCoordSystem(1, true, 400, 300);
    ASSERT_EQ(doc.Count(), 5);
    EXPECT_EQ(doc.LastActive(), 4);
    const char* names[] = {"O", "xa", "ya", "X_1", "Y_1"};
    const int types[] = {otOrigin, otAxis, otAxis, otGaugePoint, otGaugePoint};
    // The axes hang on the origin (number 1), and each unit point on its axis (numbers 2 and 3).
    // The child lists checked below mirror these links.
    const std::int32_t parents[] = {0, 1, 1, 2, 3};
    std::vector<TGeoObj*> objects;
    for (int i = 0; i < 5; ++i) {
        TGeoObj* o = doc.At(i);
        objects.push_back(o);
        EXPECT_EQ(o->Num, i + 1) << i;
        EXPECT_EQ(o->Name(), names[i]) << i;
        EXPECT_EQ(o->ObjType, types[i]) << i;
        EXPECT_EQ(o->Parents[1], parents[i]) << i;
        EXPECT_EQ(o->Parents[2], 0) << i;
    }
    EXPECT_EQ(ChildNums(doc.At(0)), (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(ChildNums(doc.At(1)), (std::vector<std::int32_t>{4}));
    EXPECT_EQ(ChildNums(doc.At(2)), (std::vector<std::int32_t>{5}));
    // The origin and axes show; the unit points never do.
    EXPECT_TRUE(doc.At(0)->IsDrawable());
    EXPECT_TRUE(doc.At(1)->IsDrawable());
    EXPECT_TRUE(doc.At(2)->IsDrawable());
    EXPECT_FALSE(doc.At(3)->Has(gfVisible));
    EXPECT_FALSE(doc.At(4)->Has(gfVisible));

    // A second call with other arguments changes nothing: the same five objects, NextNum 6, grid
    // step 1 and origin x 400.
    doc.EnsureCoordSystem(5, false, 0, 0);
    ASSERT_EQ(doc.Count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(doc.At(i), objects[static_cast<std::size_t>(i)]);
    EXPECT_EQ(doc.NextNum, 6);
    EXPECT_EQ(Origin()->GridStep, 1);
    EXPECT_DOUBLE_EQ(Origin()->X, 400);
}

TEST_F(CoordDocument, EnsureCoordSystemPutsTheSystemInFrontOfExistingObjects) {
    TGPoint* p = AddPoint(10, 20);
    // The system goes in front of the existing point, which moves to index 5. The false argument
    // hides the origin and the axes.
    doc.EnsureCoordSystem(2, false, 100, 50);
    ASSERT_EQ(doc.Count(), 6);
    EXPECT_EQ(doc.LastActive(), 5);
    EXPECT_EQ(doc.At(0)->ObjType, otOrigin);
    EXPECT_EQ(doc.At(5), p);
    EXPECT_FALSE(doc.At(0)->Has(gfVisible));
    EXPECT_FALSE(doc.At(1)->Has(gfVisible));
    EXPECT_EQ(Origin()->GridStep, 2);
    // The unit points tell the axes apart by their list index.
    EXPECT_EQ(static_cast<TGaugePoint*>(doc.At(3))->Axis, 1);
    EXPECT_EQ(static_cast<TGaugePoint*>(doc.At(4))->Axis, 2);
}

TEST_F(CoordDocument, FixingAPointKeepsItsPlaceNumberNameChildrenAndLook) {
    doc.EnsureCoordSystem(1, true, 400, 300);
    // Pixel (464, 400) is ((464 − 400) / 40 | (300 − 400) / 40), that is (1.6 | −2.5) with y
    // pointing up.
    TGPoint* a = AddPoint(464, 400); // (1.6 | -2.5)
    TGPoint* b = AddPoint(600, 300);
    auto* s = new TGShortLine(doc, a->Num, b->Num, true);
    doc.Append(s);
    const std::int32_t n = a->Num;
    const std::string name = a->Name();
    const int index = a->ListIndex();
    const std::int32_t lastActive = doc.LastActive();
    const std::int32_t nextPointNo = doc.NextPointNo;

    // Converted in place: same list index, number, name and children. The new parent is the unit
    // point at index 4. Eight objects remain: the five of the system, a, b and s.
    doc.ConvertToCoordPoint(n);
    auto* c = dynamic_cast<TGCoordPt*>(doc.At(index));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(doc.FindByNum(n), c);
    EXPECT_EQ(c->Num, n);
    EXPECT_EQ(c->Name(), name);
    EXPECT_EQ(c->ObjType, otCoordPt);
    EXPECT_EQ(c->PointStyle, 3);
    EXPECT_TRUE(c->Has(gfVisible));
    EXPECT_EQ(ChildNums(c), (std::vector<std::int32_t>{s->Num}));
    EXPECT_EQ(c->Parents[1], doc.At(4)->Num);
    EXPECT_EQ(ChildNums(doc.At(4)), (std::vector<std::int32_t>{n}));
    EXPECT_DOUBLE_EQ(c->CoordX, 1.6);
    EXPECT_DOUBLE_EQ(c->CoordY, -2.5);
    EXPECT_EQ(doc.Count(), 8);
    EXPECT_EQ(doc.LastActive(), lastActive);
    EXPECT_EQ(doc.NextPointNo, nextPointNo);
    EXPECT_EQ(doc.FindByNum(30000), nullptr); // the old point is gone
    EXPECT_TRUE(doc.CheckLinks());

    // Rounded to (2 | −2), which is pixel (400 + 2·40, 300 + 2·40) = (480, 380).
    c->RoundCoords();
    EXPECT_EQ(c->CoordX, 2);
    EXPECT_EQ(c->CoordY, -2);
    EXPECT_DOUBLE_EQ(c->X, 480);
    EXPECT_DOUBLE_EQ(c->Y, 380);
    EXPECT_EQ(c->Describe(), name + "  ist ein Punkt mit den festen Koordinaten  ( 2 | -2 ) ");

    // The segment follows when the point is updated, and when the system moves.
    doc.MoveAndUpdate(n, 0, 0);
    EXPECT_DOUBLE_EQ(s->X1, 480);
    EXPECT_DOUBLE_EQ(s->Y1, 380);
    doc.MoveAndUpdate(Origin()->Num, 300, 300);
    EXPECT_DOUBLE_EQ(c->X, 380);
    EXPECT_DOUBLE_EQ(s->X1, 380);

    // Back as a free point at its current pixel place (380, 380), with no parent; the unit point
    // loses its child.
    doc.ConvertToFreePoint(n);
    TGeoObj* f = doc.At(index);
    EXPECT_EQ(f->ObjType, otPoint);
    EXPECT_EQ(f->Num, n);
    EXPECT_EQ(f->Name(), name);
    EXPECT_EQ(f->Parents[1], 0);
    EXPECT_TRUE(f->Has(gfVisible));
    EXPECT_EQ(ChildNums(f), (std::vector<std::int32_t>{s->Num}));
    EXPECT_TRUE(ChildNums(doc.At(4)).empty());
    EXPECT_DOUBLE_EQ(static_cast<TGPoint*>(f)->X, 380);
    EXPECT_DOUBLE_EQ(static_cast<TGPoint*>(f)->Y, 380);
    EXPECT_EQ(doc.Count(), 8);
    EXPECT_EQ(doc.LastActive(), lastActive);
    EXPECT_TRUE(doc.CheckLinks());
}

TEST_F(CoordDocument, ConversionKeepsAHiddenPointHiddenAndTheLastActiveObjectActive) {
    doc.EnsureCoordSystem(1, true, 400, 300);
    TGPoint* p = AddPoint(440, 260, false);
    const std::int32_t n = p->Num;
    ASSERT_EQ(p->ListIndex(), doc.LastActive());
    // The surface is cleared first, so the zero shape counts show that neither conversion drew the
    // hidden point.
    surface.Clear();
    doc.ConvertToCoordPoint(n);
    TGeoObj* c = doc.At(doc.LastActive());
    EXPECT_EQ(c->Num, n);
    EXPECT_EQ(c->ObjType, otCoordPt);
    EXPECT_FALSE(c->Has(gfVisible));
    EXPECT_EQ(surface.Shapes().size(), 0u);
    doc.ConvertToFreePoint(n);
    c = doc.At(doc.LastActive());
    EXPECT_EQ(c->Num, n);
    EXPECT_EQ(c->ObjType, otPoint);
    EXPECT_FALSE(c->Has(gfVisible));
    EXPECT_EQ(surface.Shapes().size(), 0u);
}

TEST_F(CoordDocument, FixingABoundPointReleasesItsLine) {
    doc.EnsureCoordSystem(1, true, 400, 300);
    TGPoint* a = AddPoint(100, 100);
    TGPoint* b = AddPoint(200, 100);
    auto* g = new TGLongLine(doc, a->Num, b->Num, true);
    doc.Append(g);
    TGPoint* q = AddPoint(150, 100);
    // q is bound to line g directly through AddParent.
    q->AddParent(g->Num);
    const std::int32_t n = q->Num;
    // Fixing q drops the binding: Parents[1] becomes the unit point and Parents[2] is 0.
    doc.ConvertToCoordPoint(n);
    EXPECT_FALSE(g->Children.Contains(n));
    TGeoObj* c = doc.FindByNum(n);
    EXPECT_EQ(c->ObjType, otCoordPt);
    EXPECT_EQ(c->Parents[1], doc.At(4)->Num);
    EXPECT_EQ(c->Parents[2], 0);
    EXPECT_TRUE(doc.CheckLinks());
}

TEST_F(CoordDocument, ConversionsBindSegmentsOfFixedLengthAgain) {
    doc.EnsureCoordSystem(1, true, 400, 300);
    TGPoint* a = AddPoint(400, 300);
    TGPoint* b = AddPoint(440, 300);
    auto* f = new TGFixLine(doc, a->Num, b->Num, 40, true);
    doc.Append(f);
    f->BindEndpoints();
    ASSERT_TRUE(a->HasFriend(b->Num));
    const std::int32_t na = a->Num;
    const std::int32_t nb = b->Num;

    // Fixing a turns the friendship of the fixed segment into a parent link. Freeing it again
    // restores the friendship on both points.
    doc.ConvertToCoordPoint(na);
    // The fixed point leads, the free one follows; no stale friendship is left.
    EXPECT_EQ(b->Parents[1], na);
    EXPECT_TRUE(b->Friends.Empty());
    EXPECT_TRUE(static_cast<TGPoint*>(doc.FindByNum(na))->Friends.Empty());

    doc.ConvertToFreePoint(na);
    EXPECT_EQ(b->Parents[1], 0);
    EXPECT_TRUE(b->HasFriend(na));
    EXPECT_TRUE(static_cast<TGPoint*>(doc.FindByNum(na))->HasFriend(nb));
    EXPECT_TRUE(doc.CheckLinks());
}

TEST_F(CoordDocument, ConversionsIgnoreOtherObjects) {
    doc.EnsureCoordSystem(1, true, 400, 300);
    TGPoint* a = AddPoint(100, 100);
    // Calls on the wrong kind of object, or on a number with no object, leave the document
    // unchanged: six objects, the five of the system plus a.
    doc.ConvertToFreePoint(a->Num); // not a point with fixed coordinates
    doc.ConvertToFreePoint(999);
    doc.ConvertToCoordPoint(doc.At(0)->Num); // the origin is no base point
    doc.ConvertToCoordPoint(999);
    EXPECT_EQ(doc.At(5), a);
    EXPECT_EQ(a->ObjType, otPoint);
    EXPECT_EQ(doc.At(0)->ObjType, otOrigin);
    EXPECT_EQ(doc.Count(), 6);

    // Without a coordinate system there are no coordinates to fix a point to.
    TGeoObjListe bare{ctx};
    auto* p = new TGPoint(bare, true, 5, 5);
    bare.Append(p);
    bare.ConvertToCoordPoint(p->Num);
    EXPECT_EQ(bare.At(0), p);
    EXPECT_EQ(p->ObjType, otPoint);
}

TEST_F(CoordDocument, ZoomScalesTheConstructionAndLeavesTheSystemInPlace) {
    doc.EnsureCoordSystem(1, true, 400.25, 300);
    TGPoint* p = AddPoint(500, 350);
    auto* c = new TGCoordPt(doc, true, 1, 1);
    doc.Append(c);
    // Zoom by 2 about (400, 300): p at (500, 350) goes to (400 + 200, 300 + 100) = (600, 400). The
    // origin at 400.25 rounds to 400 and keeps 40 px per unit, so the unit points and c at (1 | 1)
    // sit at (440, 260).
    doc.ZoomAbout(400, 300, 2);
    EXPECT_DOUBLE_EQ(p->X, 600);
    EXPECT_DOUBLE_EQ(p->Y, 400);
    // The origin goes to its rounded position and keeps its units.
    EXPECT_DOUBLE_EQ(Origin()->X, 400);
    EXPECT_DOUBLE_EQ(Origin()->Y, 300);
    EXPECT_DOUBLE_EQ(Origin()->UnitX.X, 40);
    EXPECT_DOUBLE_EQ(Origin()->UnitY.Y, -40);
    EXPECT_DOUBLE_EQ(static_cast<TGPoint*>(doc.At(3))->X, 440);
    EXPECT_DOUBLE_EQ(static_cast<TGPoint*>(doc.At(4))->Y, 260);
    // The point with fixed coordinates stays at its coordinates.
    EXPECT_DOUBLE_EQ(c->X, 440);
    EXPECT_DOUBLE_EQ(c->Y, 260);
    EXPECT_DOUBLE_EQ(c->CoordX, 1);
}

TEST_F(CoordDocument, PointWithFixedCoordinatesNearTheEdgeStaysInViewWhenZooming) {
    doc.EnsureCoordSystem(1, true, 400, 300);
    // 360 px right of the origin: in view, but scaled twice as far it would leave the world.
    auto* c = new TGCoordPt(doc, true, 9, 0);
    doc.Append(c);
    const std::int32_t n = c->Num;
    ASSERT_TRUE(c->IsDrawable());
    doc.ZoomAbout(400, 300, 2);
    // 9 units at 40 px is 360 px, so c stays at 400 + 360 = 760, inside the 800-wide world.
    EXPECT_DOUBLE_EQ(c->X, 760);
    EXPECT_TRUE(c->IsDrawable());
    // Released, it is a visible free point at the same place.
    doc.ConvertToFreePoint(n);
    const TGeoObj* p = doc.FindActiveByNum(n);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->ObjType, otPoint);
    EXPECT_TRUE(p->IsDrawable());
    // And a point the zoom really takes out of the world is out of it.
    auto* far = new TGCoordPt(doc, true, -9, 0);
    doc.Append(far);
    doc.ZoomAbout(400, 300, 2); // the system keeps its units: still 360 px left
    EXPECT_TRUE(far->IsDrawable());
    // After shifting everything 300 px left the origin is at 100, and the update puts far at 100 −
    // 360 = −260, left of the world, so it is no longer drawable.
    doc.TranslateAll(-300, 0);
    doc.MoveAndUpdate(doc.At(0)->Num, 100, 300);
    EXPECT_DOUBLE_EQ(far->X, -260);
    EXPECT_FALSE(far->IsDrawable());
}

} // namespace
