// The small drawing both term fuzz targets work in: named points, a segment, a line, a circle
// and an angle, as a pupil would name them.
#pragma once

#include "document/geoobjliste.h"
#include "kernel/context.h"
#include "kernel/null_surface.h"
#include "objects/angles.h"
#include "objects/circles.h"
#include "objects/lines.h"
#include "objects/points.h"

struct TTermDrawing {
    TContext Ctx;
    TNullSurface Surface;
    TGeoObjListe Doc{Ctx};
    TGeoObj* Free = nullptr; // a free point that no term names

    TTermDrawing() {
        Ctx.World.SetRect(TRect{0, 0, 800, 600});
        Ctx.Surface = &Surface;
        TGeoObj* a = Add(new TGPoint(Doc, true, 200, 400), "A");
        TGeoObj* b = Add(new TGPoint(Doc, true, 500, 400), "B");
        TGeoObj* c = Add(new TGPoint(Doc, true, 200, 150), "C");
        TGeoObj* d = Add(new TGPoint(Doc, true, 600, 100), "D");
        Add(new TGShortLine(Doc, a->Num, b->Num, true), "s");
        Add(new TGLongLine(Doc, c->Num, d->Num, true), "g");
        Add(new TGCircle(Doc, a->Num, c->Num, true), "k");
        Add(new TGAngle(Doc, b->Num, a->Num, c->Num, true), "w1");
        // Removed objects, one of them named like an active one.
        TGeoObj* gone = Add(new TGPoint(Doc, true, 50, 50), "A");
        Doc.RemoveWithDescendants(gone);
        TGeoObj* gone2 = Add(new TGPoint(Doc, true, 60, 60), "Q");
        Doc.RemoveWithDescendants(gone2);
        Free = Add(new TGPoint(Doc, true, 700, 500), "F");
    }

    TGeoObj* Add(TGeoObj* o, const char* name) {
        Doc.Append(o);
        o->SetName(name);
        return o;
    }
};
