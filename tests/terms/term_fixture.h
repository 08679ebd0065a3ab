// A small drawing for the term tests: named points, a segment, a circle and a right angle.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "document/geoobjliste.h"
#include "kernel/null_surface.h"
#include "objects/circles.h"
#include "objects/lines.h"
#include "objects/points.h"
#include "terms/term.h"

struct TermFixture : ::testing::Test {
    TContext ctx;
    TNullSurface surface;
    TGeoObjListe doc{ctx};
    TGPoint* A = nullptr;
    TGPoint* B = nullptr;
    TGPoint* C = nullptr;
    TTBaum term{&doc};

    TermFixture() {
        ctx.World.SetRect(TRect{0, 0, 800, 600});
        ctx.Surface = &surface;
        // A at the origin of the drawing, B 3 cm to the right, C 4 cm above A: |AB| = 3,
        // |AC| = 4, |BC| = 5 cm and a right angle at A.
        const double cm = ctx.ScreenScale;
        A = Point("A", 100, 400);
        B = Point("B", 100 + 3 * cm, 400);
        C = Point("C", 100, 400 - 4 * cm);
    }

    TGPoint* Point(const std::string& name, double x, double y) {
        auto* p = new TGPoint(doc, true, x, y);
        doc.Append(p);
        p->SetName(name);
        return p;
    }

    int CountOfType(std::int32_t type) const {
        int n = 0;
        for (int i = 0; i < doc.Count(); ++i)
            if (doc.At(i)->ObjType == type) ++n;
        return n;
    }

    // Parses and evaluates with x = 1; the value is NaN when none was produced.
    double Eval(const std::string& text, double x = 1.0) {
        term.Parse(text);
        double value = std::nan("");
        if (term.State == tsValid) term.Evaluate(value, x);
        return value;
    }

    // The text printed from the parse of `text`.
    std::string Printed(const std::string& text) {
        term.Parse(text);
        if (term.State != tsValid) return "<" + term.ErrorText + ">";
        term.RebuildText();
        return term.Text;
    }
};
