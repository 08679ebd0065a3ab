// A small drawing for the macro tests, with recording and playback as the window runs them.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "document/geoobjliste.h"
#include "kernel/null_surface.h"
#include "macros/makro.h"
#include "objects/circles.h"
#include "objects/derived_lines.h"
#include "objects/derived_points.h"
#include "objects/lines.h"
#include "objects/points.h"
#include "terms/term_objects.h"

struct MacroFixture : ::testing::Test {
    TContext ctx;
    TNullSurface surface;
    TGeoObjListe doc{ctx};

    MacroFixture() {
        ctx.World.SetRect(TRect{0, 0, 800, 600});
        ctx.Surface = &surface;
    }

    template <class T> T* Add(T* o) {
        doc.Append(o);
        return o;
    }

    TGPoint* Point(const std::string& name, double x, double y) {
        auto* p = Add(new TGPoint(doc, true, x, y));
        p->SetName(name);
        return p;
    }

    TMakroList& List() { return MacroListOf(ctx); }

    // Recording: the start objects, "Okay, fertig !", the targets. Stops at the first error.
    TMakro& Record(std::initializer_list<TGeoObj*> starts,
                   std::initializer_list<TGeoObj*> targets) {
        TMakro& m = NewRecordedMacro(ctx);
        for (TGeoObj* s : starts)
            AddStartObject(m, doc, s->Num);
        ctx.MacroMode = 2;
        for (TGeoObj* t : targets) {
            DeriveObject(m, doc, t->Num, ctTarget);
            if (m.ErrorCode != 0) break;
        }
        ctx.MacroMode = 0;
        return m;
    }

    // Playback of macro `index` (the last one by default) with the start objects in order,
    // each answering the kind the macro asks for.
    TPlayStep Play(std::initializer_list<TGeoObj*> starts, int index = -1) {
        if (index < 0) index = List().Count() - 1;
        EXPECT_TRUE(StartPlayback(ctx, index));
        TPlayStep result = TPlayStep::Nothing;
        for (TGeoObj* s : starts) {
            int ordinal = 0;
            const std::int32_t kind = NextStartObject(ctx, ordinal);
            EXPECT_TRUE(StartKindAccepts(kind, s->ObjType)) << "kind " << kind;
            result = StartObjectPicked(ctx, doc, s->Num);
        }
        return result;
    }

    TGeoObj* Last() const { return doc.At(doc.LastActive()); }
    TGeoObj* Target(const TMakro& m) const { return doc.FindByNum(m.At(m.Count() - 1).NewNum); }
};
