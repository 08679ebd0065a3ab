// A drawing on the recording surface for the tests of measures, labels and text boxes.
#pragma once

#include <gtest/gtest.h>

#include <utility>

#include "document/geoobjliste.h"
#include "kernel/mathlib.h"
#include "kernel/recording_surface.h"
#include "objects/angles.h"
#include "objects/circles.h"
#include "objects/lines.h"
#include "objects/points.h"
#include "terms/labels.h"

struct TDisplayDrawing {
    TContext ctx;
    TRecordingSurface surface;
    TGeoObjListe doc{ctx};
    TDisplayDrawing() {
        ctx.World.SetRect(TRect{0, 0, 800, 600});
        ctx.Surface = &surface;
        // 40 pixels to the centimetre keeps the expected values readable.
        ctx.ScreenScale = 40.0;
        InstallNameLabels(doc);
    }
    template <class T, class... A> T* Add(A&&... args) {
        auto* o = new T(doc, std::forward<A>(args)...);
        doc.Append(o);
        return o;
    }
    TGPoint* Pt(double x, double y) { return Add<TGPoint>(true, x, y); }
    // The text records the surface kept since the last Clear.
    std::vector<TDrawRecord> Texts() const { return surface.OfKind(TDrawKind::TextOut); }
};

struct DisplayFixture : ::testing::Test, TDisplayDrawing {};
