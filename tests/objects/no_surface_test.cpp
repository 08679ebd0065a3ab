// Every drawable class works in a context without a drawing surface (no window yet, text output).
#include <gtest/gtest.h>

#include "document/geoobjliste.h"
#include "kernel/mathlib.h"
#include "objects/angles.h"
#include "objects/circles.h"
#include "objects/coordsys.h"
#include "objects/derived_points.h"
#include "objects/lines.h"
#include "objects/loci.h"
#include "objects/points.h"

namespace {

// Builds a small construction of three base points, a segment, a line, a circle, a midpoint, an
// angle and a locus in a context whose Surface stays null. It then drags two base points, erases
// and redraws every object and hides the angle and the locus. The test passes only if all of these
// calls run without a drawing surface and still update geometry and flags.
TEST(NoSurface, ObjectsAreBuiltDraggedAndErasedWithoutASurface) {
    TContext ctx;
    ctx.World.SetRect(TRect{0, 0, 800, 600});
    ASSERT_EQ(ctx.Surface, nullptr);
    TGeoObjListe doc(ctx);
    doc.EnsureCoordSystem(1, true, 400, 300);

    auto add = [&doc](auto* o) {
        doc.Append(o);
        return o;
    };
    TGPoint* a = add(new TGPoint(doc, true, 100, 100));
    TGPoint* v = add(new TGPoint(doc, true, 200, 100));
    TGPoint* c = add(new TGPoint(doc, true, 200, 50));
    add(new TGShortLine(doc, a->Num, v->Num, true));
    add(new TGLongLine(doc, v->Num, c->Num, true));
    add(new TGCircle(doc, v->Num, a->Num, true));
    add(new TGMiddlePt(doc, a->Num, c->Num, true));
    auto* w = add(new TGAngle(doc, a->Num, v->Num, c->Num, true));
    auto* l = add(new TGLocLine(doc, c->Num));
    EXPECT_TRUE(w->IsDrawable());
    EXPECT_TRUE(l->IsDrawable());

    // Dragging a base point refreshes (erases and draws) everything built on it.
    doc.MoveAndUpdate(v->Num, 220, 120);
    EXPECT_DOUBLE_EQ(v->X, 220);
    // The dragging state is on only for the second move; with it, the locus is expected to hold
    // exactly two points afterwards. Turning it back to lsNone keeps later calls from adding to
    // it.
    ctx.LocusState = lsDragging;
    doc.MoveAndUpdate(c->Num, 260, 40);
    ctx.LocusState = lsNone;
    EXPECT_EQ(l->Points.size(), 2u);
    // The angle's PtX[3] is expected to follow C's new x of 260.
    EXPECT_DOUBLE_EQ(w->PtX[3], 260);

    // Every object in the list is erased and then drawn by index, up to Count(), with no surface
    // to draw on.
    for (int i = 0; i < doc.Count(); ++i) {
        doc.At(i)->Erase();
        doc.At(i)->Draw();
    }
    doc.DrawAll(doc.LastActive());
    w->SetVisible(false);
    EXPECT_FALSE(w->Has(gfVisible));
    l->SetVisible(false);
    EXPECT_FALSE(l->Has(gfVisible));
}

} // namespace
