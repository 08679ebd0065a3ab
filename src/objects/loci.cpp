// TGLocLine: recording, detaching, drawing and describing a locus.
#include "objects/loci.h"

#include <cstdlib>

#include "document/geoobjliste.h"
#include "kernel/mathlib.h"
#include "objects/points.h"
#include "objects/texts.h"

namespace {
std::int32_t Abs32(std::int32_t v) {
    // INT32_MIN has no positive counterpart; no object can carry that number anyway.
    return v < 0 ? (v == INT32_MIN ? INT32_MAX : -v) : v;
}
} // namespace

TGLocLine::TGLocLine(TGeoObjListe& doc, std::int32_t point) : TGeoObj(doc, true) {
    ObjType = otLocLine;
    AddParent(point);
    const TGeoObj* p = doc.FindByNum(Abs32(point));
    if (p) {
        Color = p->Color;
        LineStyle = p->LineStyle;
        PenWidth = p->PenWidth;
        PenNum = p->PenNum;
        BrushNum = p->BrushNum;
    }
    PointStyle = 0;
    PenStyle = 0;
    if (const TGPoint* pt = AsPoint(p)) Points.push_back({pt->X, pt->Y});
    Flags = gfDefined | gfInWorld | gfVisible;
    HitDist = FarDistance;
}

TGLocLine::TGLocLine(TGeoObjListe& doc, FromStream) : TGeoObj(doc, FromStream{}) {
    ObjType = otLocLine;
}

void TGLocLine::Detach() {
    TGeoObj* p = Doc().FindByNum(Abs32(Parents[1]));
    if (!p) return;
    for (int i = p->Children.Count() - 1; i >= 0; --i)
        if (p->Children[i].Num == Num) p->Children.Delete(i);
    Parents[3] = Parents[1];
    Parents[1] = 0;
    Doc().StructureChanged();
}

void TGLocLine::ReserveForRecording() {
    Points.reserve(static_cast<std::size_t>(MaxLocusDots));
}

void TGLocLine::ReleaseReserve() {
    Points.shrink_to_fit();
}

void ReserveLocusDots(TGeoObjListe& doc) {
    for (int i = 0; i <= doc.LastActive() && i < doc.Count(); ++i) {
        TGeoObj* o = doc.At(i);
        if (o->ObjType == otLocLine && o->Parents[1] != 0)
            static_cast<TGLocLine*>(o)->ReserveForRecording();
    }
}

void ReleaseLocusDots(TGeoObjListe& doc) {
    for (int i = 0; i < doc.Count(); ++i) {
        TGeoObj* o = doc.At(i);
        if (o->ObjType == otLocLine) static_cast<TGLocLine*>(o)->ReleaseReserve();
    }
}

void TGLocLine::Dispose() {
    Detach();
    // Erased while the dots are still there, so that they leave the screen with it.
    TGeoObj::Dispose();
    Points.clear();
    Points.shrink_to_fit();
}

void TGLocLine::Refresh() {
    const int state = Ctx().LocusState;
    if (state == lsAwaitDrag || state == lsDragging) {
        TGeoObj::Refresh();
        return;
    }
    // The point's construction changed outside a recording: the track no longer
    // belongs to it.
    if (Ctx().Params.Ortslinien_löschen) {
        Doc().LociToDelete = true;
        SetFlag(gfMarked);
        Doc().StructureChanged(); // a mark steers the update walk
    } else if (Parents[1] > 0) {
        Detach();
    }
}

double TGLocLine::DistanceTo(int, int) {
    return HitDist;
}

void TGLocLine::Recompute() {
    if (Ctx().LocusState != lsDragging) return;
    TGPoint* p = AsPoint(Doc().FindByNum(Abs32(Parents[1])));
    if (!p) return;
    if (Points.size() >= static_cast<std::size_t>(MaxLocusDots)) return;
    if (Points.empty()) {
        Points.push_back({p->X, p->Y});
        return;
    }
    const TOLPoint& last = Points.back();
    const double d = p->DistanceTo(RoundHalfEven(last.X), RoundHalfEven(last.Y));
    if (d > Ctx().Params.OL_Punktabstand) Points.push_back({p->X, p->Y});
}

void TGLocLine::DrawDots(std::size_t first) {
    // Without a surface (no window yet, text output) there is nothing to draw on.
    if (!Ctx().Surface) return;
    TSurface& s = Surface();
    const TContext& ctx = Ctx();
    const int size = ctx.Params.Punktgröße;
    for (std::size_t i = first; i < Points.size(); ++i) {
        const TOLPoint& d = Points[i];
        if (!ctx.World.InWorld(d.X, d.Y)) continue;
        const int x = RoundHalfEven(d.X);
        const int y = RoundHalfEven(d.Y);
        s.Ellipse(x - size + 1, y - size + 1, x + size, y + size);
    }
}

void TGLocLine::Draw() {
    if (!IsDrawable()) return;
    SelectPen(true);
    ApplyBrush(bsSolid, Color);
    // While recording only the newest dots are drawn, so a move costs the same however
    // long the track has grown.
    std::size_t first = 0;
    if (Ctx().LocusState == lsDragging && Points.size() > 2) first = Points.size() - 2;
    DrawDots(first);
}

void TGLocLine::Erase() {
    // A recording only ever adds dots; erasing waits until it has ended.
    if (!IsDrawable() || Ctx().LocusState != lsNone) return;
    SelectPen(false);
    ApplyBrush(bsSolid, ColorTable[8]);
    DrawDots(0);
}

void TGLocLine::Translate(double dx, double dy) {
    for (TOLPoint& d : Points) {
        d.X += dx;
        d.Y += dy;
    }
}

void TGLocLine::ScaleAbout(double cx, double cy, double factor) {
    for (TOLPoint& d : Points) {
        d.X = cx + (d.X - cx) * factor;
        d.Y = cy + (d.Y - cy) * factor;
    }
}

std::string TGLocLine::Describe() {
    const std::int32_t n = Parents[1] > 0 ? Parents[1] : Parents[3];
    if (const TGeoObj* p = Doc().FindByNum(Abs32(n))) return FormatDescription(31, {p->Name()});
    return FormatDescription(34, {});
}
