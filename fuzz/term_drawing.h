// The small drawing both term fuzz targets work in: named points, a segment, a line, a circle
// and an angle, as a pupil would name them. Built once per process (building it for every
// input would take most of the fuzzing time); Reset takes back what an input added.
#pragma once

#include <array>
#include <cstdint>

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
    std::int32_t FirstAdded = 0;
    int Count = 0;
    std::array<std::int32_t, 5> Counters{};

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
        FirstAdded = Doc.NextNum;
        Count = Doc.Count();
        Counters = {Doc.NextPointNo, Doc.NextSegmentNo, Doc.NextLineNo, Doc.NextCircleNo,
                    Doc.NextAngleNo};
    }

    // Deletes the measures and angles an input made and sets the counters back, so that
    // every input meets the same drawing with the same numbers.
    void Reset() {
        for (int i = Doc.Count() - 1; i >= 0; --i) {
            if (i >= Doc.Count()) continue;
            if (Doc.At(i)->Num >= FirstAdded) Doc.DeleteWithDescendants(Doc.At(i));
        }
        Doc.NextNum = FirstAdded;
        Doc.NextPointNo = Counters[0];
        Doc.NextSegmentNo = Counters[1];
        Doc.NextLineNo = Counters[2];
        Doc.NextCircleNo = Counters[3];
        Doc.NextAngleNo = Counters[4];
        if (Doc.Count() != Count) __builtin_trap();
    }

    static TTermDrawing& Shared() {
        static TTermDrawing* drawing = new TTermDrawing;
        return *drawing;
    }

    TGeoObj* Add(TGeoObj* o, const char* name) {
        Doc.Append(o);
        o->SetName(name);
        return o;
    }
};
