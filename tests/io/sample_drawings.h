// Drawings for the file tests: one object of every class that has a file record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/geoobjliste.h"
#include "io/geofile.h"
#include "kernel/context.h"
#include "kernel/stream.h"
#include "objects/angles.h"
#include "objects/circles.h"
#include "objects/coordpoint.h"
#include "objects/coordsys.h"
#include "objects/derived_lines.h"
#include "objects/derived_points.h"
#include "objects/lines.h"
#include "objects/loci.h"
#include "objects/points.h"
#include "terms/comment.h"
#include "terms/labels.h"
#include "terms/measures.h"
#include "terms/term_objects.h"

// The objects of the drawing that the tests look at afterwards, by number.
struct TSampleNums {
    // Every field is the Num of one object appended by BuildEveryClass; all start at 0, and
    // BuildEveryClass sets each of them before it returns.
    std::int32_t A = 0, B = 0, C = 0, Hidden = 0, Segment = 0, Line = 0, Middle = 0;
    std::int32_t Undefined = 0, Double = 0, Second = 0, Bound = 0, Locus = 0;
    std::int32_t Distance = 0, AngleWidth = 0, TextBox = 0, PointLabel = 0;
};

// Appends o to doc and returns the very pointer it was given, typed as T, so a caller can append
// and keep a typed handle for later Num reads and property changes in one expression.
template <class T> T* AddTo(TGeoObjListe& doc, T* o) {
    doc.Append(o);
    return o;
}

// A coordinate system and one object of every class that has a file record, with a
// hidden point, an undefined intersection, a bound point, a fixed-length pair and a locus.
inline TSampleNums BuildEveryClass(TGeoObjListe& doc) {
    TSampleNums n;
    doc.EnsureCoordSystem(1, true, 400, 300);
    // Every construction below names its parents by the Num of objects appended earlier, so the
    // appends run parents first.
    auto* a = AddTo(doc, new TGPoint(doc, true, 300, 200));
    auto* b = AddTo(doc, new TGPoint(doc, true, 500, 220));
    auto* c = AddTo(doc, new TGPoint(doc, true, 420, 380));
    // Unlike the other points, this one passes false as the second constructor argument and gets
    // its own colour and pen width; its Num is kept as Hidden.
    auto* hidden = AddTo(doc, new TGPoint(doc, false, 100, 100));
    hidden->Color = ColorTable[2];
    hidden->PenWidth = 3;
    AddTo(doc, new TGCoordPt(doc, true, 2, -1.5));
    auto* s = AddTo(doc, new TGShortLine(doc, a->Num, b->Num, true));
    s->PenStyle = psDash;
    auto* g = AddTo(doc, new TGLongLine(doc, b->Num, c->Num, true));
    g->Color = ColorTable[3];
    AddTo(doc, new TGBaseLine(doc, 50, 500, 150, 450, true));
    AddTo(doc, new TGDirLine(doc, a->Num, c->Num, 0.5, true));
    auto* ms = AddTo(doc, new TGMSenkr(doc, a->Num, c->Num, true));
    AddTo(doc, new TGLot(doc, c->Num, s->Num, true));
    auto* par = AddTo(doc, new TGParall(doc, a->Num, g->Num, true));
    AddTo(doc, new TGWHalb(doc, a->Num, b->Num, c->Num, true));
    AddTo(doc, new TGCircle(doc, a->Num, c->Num, true));
    AddTo(doc, new TGBaseCircle(doc, 600, 450, 650, 450, true));
    auto* fk = AddTo(doc, new TGFixCircle(doc, b->Num, 80, true));
    auto* w = AddTo(doc, new TGAngle(doc, a->Num, b->Num, c->Num, true));
    auto* mid = AddTo(doc, new TGMiddlePt(doc, a->Num, b->Num, true));
    AddTo(doc, new TGMirrorPt(doc, c->Num, s->Num, true));
    AddTo(doc, new TGLxLPt(doc, g->Num, ms->Num, true));
    // The second TGLxLPt takes g and par, and par was built on a and g; its Num is kept as
    // Undefined, the undefined intersection named above the function.
    auto* undefined = AddTo(doc, new TGLxLPt(doc, g->Num, par->Num, true));
    auto* dp = AddTo(doc, new TGDoublePt(doc, g->Num, fk->Num, true));
    auto* sp = AddTo(doc, new TGSecondPt(doc, dp->Num, true));

    auto* e = AddTo(doc, new TGPoint(doc, true, 200, 420));
    auto* f = AddTo(doc, new TGPoint(doc, true, 260, 420));
    // e and f get the length 60 through fl; after BindEndpoints, f is moved to the coordinates it
    // was built with, so the update runs with no change in its requested position.
    auto* fl = AddTo(doc, new TGFixLine(doc, e->Num, f->Num, 60, true));
    fl->BindEndpoints();
    doc.MoveAndUpdate(f->Num, 260, 420);

    auto* bound = AddTo(doc, new TGPoint(doc, true, 400, 230));
    // The parent s is added after the point is appended, and the point is then moved to its own
    // place, (400, 230), so the update runs with the new parent in place.
    bound->AddParent(s->Num);
    doc.MoveAndUpdate(bound->Num, 400, 230);

    // Term-driven objects with terms of numbers (measures have no record yet).
    AddTo(doc, new TGXCircle(doc, c->Num, "SQRT(2)+1", true));
    AddTo(doc, new TGXLine(doc, a->Num, b->Num, "-30", true));

    // Both dots are pushed before AddTo, so Points already holds them when the locus is appended.
    auto* locus = new TGLocLine(doc, mid->Num);
    locus->Points.push_back({410, 215});
    locus->Points.push_back({420, 219.5});
    AddTo(doc, locus);

    // Every label class, both measures and a text box.
    auto* pointLabel = AddTo(doc, new TGPointName(doc, a->Num));
    pointLabel->Rel1 = 20;
    AddTo(doc, new TGSLineName(doc, s->Num));
    AddTo(doc, new TGLLineName(doc, g->Num));
    AddTo(doc, new TGCircleName(doc, fk->Num));
    AddTo(doc, new TGAngleName(doc, w->Num));
    auto* distance = AddTo(doc, new TGDistLine(doc, a->Num, g->Num, true));
    distance->LabelDX = 30;
    auto* width = AddTo(doc, new TGAngleWidth(doc, w->Num, true));
    // The TikZ test looks for these two lines, joined by a line break, in the exported document.
    const std::vector<std::string> lines = {"Ein Kommentar", "über zwei Zeilen"};
    auto* box = AddTo(doc, new TGComment(doc, TPoint{40, 60}, &lines));

    n.A = a->Num;
    n.B = b->Num;
    n.C = c->Num;
    n.Hidden = hidden->Num;
    n.Segment = s->Num;
    n.Line = g->Num;
    n.Middle = mid->Num;
    n.Undefined = undefined->Num;
    n.Double = dp->Num;
    n.Second = sp->Num;
    n.Bound = bound->Num;
    n.Locus = locus->Num;
    n.Distance = distance->Num;
    n.AngleWidth = width->Num;
    n.TextBox = box->Num;
    n.PointLabel = pointLabel->Num;
    return n;
}

// The bytes a drawing is saved as.
inline std::vector<std::uint8_t> SavedBytes(TGeoObjListe& doc) {
    // Writes the whole drawing through WriteDrawing into a memory stream and returns what the
    // stream holds; LoadBytes is the reading half for the same bytes.
    TMemoryStream s;
    WriteDrawing(s, doc);
    return s.Bytes();
}

// Wraps the bytes in a memory stream, reads them with ReadDrawing into ctx and returns its result
// unchanged.
inline TLoadResult LoadBytes(TContext& ctx, const std::vector<std::uint8_t>& bytes) {
    TMemoryStream s(bytes);
    return ReadDrawing(ctx, s);
}
