// The seeded random construction: every class of object, built on what is already there.
#include "generators/random_construction.h"

#include <cstdio>
#include <random>
#include <string>

#include "document/document_binding.h"
#include "document/geoobjliste.h"
#include "objects/angles.h"
#include "objects/circles.h"
#include "objects/coordpoint.h"
#include "objects/derived_lines.h"
#include "objects/derived_points.h"
#include "objects/lines.h"
#include "objects/loci.h"
#include "objects/points.h"
#include "terms/comment.h"
#include "terms/labels.h"
#include "terms/measures.h"
#include "terms/term_objects.h"

namespace {

// Draws every choice from one seeded engine. Picks depend on the document's contents, so the same
// seed on the same starting document yields the same call sequence.
class TBuilder {
public:
    TBuilder(TGeoObjListe& doc, std::uint32_t seed) : FDoc(doc), FRandom(seed) {}

    // Both ends are included; Real draws from [lo, hi).
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(FRandom); }
    double Real(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(FRandom);
    }

    // A random active object of a kind (IsOfKind), 0 when there is none; `other` excluded.
    std::int32_t Pick(int kind, std::int32_t other = 0, std::int32_t other2 = 0) {
        FCandidates.clear();
        // Objects at indices below 5 and past LastActive are never candidates.
        for (int i = 5; i <= FDoc.LastActive(); ++i) {
            const TGeoObj* o = FDoc.At(i);
            // Loci are skipped whatever the kind, so nothing is ever built on a locus.
            if (o->ObjType == otLocLine || !IsOfKind(kind, o->ObjType)) continue;
            if (o->Num == other || o->Num == other2) continue;
            FCandidates.push_back(o->Num);
        }
        if (FCandidates.empty()) return 0;
        // Recent objects more often, so that chains grow deep.
        const int n = static_cast<int>(FCandidates.size());
        // One time in three, k is uniform over all candidates; otherwise it is uniform over the
        // last six, or all of them when there are fewer. For n = 10, the late branch draws from 4
        // … 9.
        const int k = Int(0, 2) == 0 ? Int(0, n - 1) : Int(std::max(0, n - 6), n - 1);
        return FCandidates[static_cast<std::size_t>(k)];
    }

    template <class T, class... A> T* Add(A&&... args) {
        auto* o = new T(FDoc, std::forward<A>(args)...);
        FDoc.Append(o);
        return o;
    }

    std::int32_t FreePoint() {
        // Free points fall within x 150 … 650 and y 120 … 480.
        auto* p = Add<TGPoint>(true, Real(150, 650), Real(120, 480));
        return p->Num;
    }

    TGeoObjListe& FDoc;
    std::mt19937 FRandom;
    std::vector<std::int32_t> FCandidates;
};

// Both numbers must exist, since they are dereferenced. Names P and Q with rest "/2+0.5" give
// "d(P;Q)/2+0.5".
std::string MeasureTerm(TGeoObjListe& doc, std::int32_t a, std::int32_t b, const char* rest) {
    const TGeoObj* pa = doc.FindByNum(a);
    const TGeoObj* pb = doc.FindByNum(b);
    return "d(" + pa->Name() + ";" + pb->Name() + ")" + rest;
}

} // namespace

// Starts with a name-label setup and the coordinate system. The object at index 0 and four free
// points are the first draggables; indices 3 and 4 are appended at the end.
TRandomConstruction random_construction(TGeoObjListe& doc, std::uint32_t seed, int steps) {
    TRandomConstruction result;
    InstallNameLabels(doc);
    doc.EnsureCoordSystem(1, true, 400, 300);
    result.Draggable.push_back(doc.At(0)->Num);
    TBuilder b(doc, seed);
    for (int i = 0; i < 4; ++i)
        result.Draggable.push_back(b.FreePoint());

    // Cases 0 and 1 and the default (30 excluded, so only 31) double the weight of free points and
    // midpoints. A case whose picks are 0 adds nothing, and some cases add two or three objects,
    // so the object count is not tied to steps.
    for (int step = 0; step < steps; ++step) {
        const int what = b.Int(0, 31);
        // All five picks are drawn every step, whatever case follows, so the engine advances the
        // same way up to the switch. p, q and r are pairwise distinct.
        const std::int32_t p = b.Pick(29);
        const std::int32_t q = b.Pick(29, p);
        const std::int32_t r = b.Pick(29, p, q);
        const std::int32_t line = b.Pick(39);
        const std::int32_t circle = b.Pick(49);
        switch (what) {
        case 0:
        case 1:
            result.Draggable.push_back(b.FreePoint());
            break;
        case 2:
            if (p && q) b.Add<TGMiddlePt>(p, q, true);
            break;
        case 3:
            if (p && line) b.Add<TGMirrorPt>(p, line, true);
            break;
        case 4:
            if (p && q) b.Add<TGMirrorPt>(p, q, true);
            break;
        case 5:
            if (p && q) b.Add<TGShortLine>(p, q, true);
            break;
        case 6:
            if (p && q) b.Add<TGLongLine>(p, q, true);
            break;
        case 7: {
            // A second line, distinct from line.
            const std::int32_t other = b.Pick(39, line);
            if (line && other) b.Add<TGLxLPt>(line, other, true);
            break;
        }
        case 8:
        case 9: {
            // Two circles, or a line and a circle, and both their intersections.
            const std::int32_t first = what == 8 ? b.Pick(49, circle) : line;
            if (first && circle) {
                auto* d = b.Add<TGDoublePt>(first, circle, true);
                // The second point is built on the double point's number.
                b.Add<TGSecondPt>(d->Num, true);
            }
            break;
        }
        case 10:
            if (p && q) b.Add<TGCircle>(p, q, true);
            break;
        case 11:
            if (p) b.Add<TGFixCircle>(p, b.Real(20, 160), true);
            break;
        case 12:
            if (p && q) b.Add<TGMSenkr>(p, q, true);
            break;
        case 13:
            if (p && q && r) b.Add<TGWHalb>(p, q, r, true);
            break;
        case 14:
            if (p && line) b.Add<TGLot>(p, line, true);
            break;
        case 15:
            if (p && line) b.Add<TGParall>(p, line, true);
            break;
        case 16:
            if (p && q) b.Add<TGDirLine>(p, q, b.Real(-3, 3), true);
            break;
        case 17: {
            auto* l = b.Add<TGBaseLine>(b.Int(100, 700), b.Int(100, 500), b.Int(100, 700),
                                        b.Int(100, 500), true);
            result.Draggable.push_back(l->Num);
            break;
        }
        case 18: {
            const int cx = b.Int(200, 600), cy = b.Int(150, 450);
            // The centre is (cx, cy), and the second point lies on the same row, 30 … 150 to the
            // right.
            auto* c = b.Add<TGBaseCircle>(cx, cy, cx + b.Int(30, 150), cy, true);
            result.Draggable.push_back(c->Num);
            break;
        }
        case 19: {
            // A point with fixed coordinates.
            b.Add<TGCoordPt>(true, b.Real(-5, 5), b.Real(-4, 4));
            break;
        }
        case 20: {
            // A free point bound to a line or circle.
            const std::int32_t free = b.FreePoint();
            result.Draggable.push_back(free);
            // The coin is drawn even when the chosen target is 0; the point then stays free but is
            // still draggable.
            const std::int32_t to = b.Int(0, 1) ? line : circle;
            if (to) BindPointToLine(doc, free, to);
            break;
        }
        case 21: {
            // A segment of fixed length between two free points.
            const std::int32_t e1 = b.FreePoint();
            const std::int32_t e2 = b.FreePoint();
            result.Draggable.push_back(e1);
            result.Draggable.push_back(e2);
            auto* f = b.Add<TGFixLine>(e1, e2, b.Real(40, 200), true);
            // Binding happens after the fixed segment is appended, with its two new free
            // endpoints.
            f->BindEndpoints();
            break;
        }
        case 22:
            // The term is built over the distance of p and q, so the circle follows that measure.
            if (p && q) b.Add<TGXCircle>(p, MeasureTerm(doc, p, q, "/2+0.5"), true);
            break;
        case 23:
            if (p && q && r) b.Add<TGXLine>(q, r, MeasureTerm(doc, p, q, "*20+5"), true);
            break;
        case 24:
            if (p && q && r) {
                auto* a = b.Add<TGAngle>(p, q, r, true);
                // A coin decides whether the angle also gets a width display.
                if (b.Int(0, 1)) result.Displays.push_back(b.Add<TGAngleWidth>(a->Num, true)->Num);
            }
            break;
        case 25:
            if (p && q) result.Displays.push_back(b.Add<TGDistLine>(p, q, true)->Num);
            break;
        case 26:
        case 27: {
            // A name label on anything that has one.
            const std::int32_t owner = b.Pick(69);
            TGeoObj* o = owner ? doc.FindByNum(owner) : nullptr;
            // Only objects whose name is not yet shown are considered. The flag is checked again
            // because SetNameVisible may leave it unset; only then is child 1 recorded as a
            // display.
            if (o && !o->Has(gfNameShown)) {
                o->SetNameVisible(true);
                if (o->Has(gfNameShown)) result.Displays.push_back(o->ChildAt(1)->Num);
            }
            break;
        }
        case 28: {
            // Each text box holds two lines, the first carrying the step number.
            const std::vector<std::string> lines{"Text " + std::to_string(step), "zweite Zeile"};
            auto* box = b.Add<TGComment>(TPoint{b.Int(50, 700), b.Int(50, 550)}, &lines);
            result.Displays.push_back(box->Num);
            break;
        }
        case 29:
            if (p) result.Loci.push_back(b.Add<TGLocLine>(p)->Num);
            break;
        case 30: {
            // Hidden objects are updated as well.
            const std::int32_t o = b.Pick(69);
            // Only one pick in four is hidden; the coin is drawn only when a pick exists.
            if (o && b.Int(0, 3) == 0) doc.FindByNum(o)->SetVisible(false);
            break;
        }
        default:
            if (p && q) b.Add<TGMiddlePt>(p, q, true);
            break;
        }
    }
    for (int i = 3; i <= 4; ++i)
        result.Draggable.push_back(doc.At(i)->Num);
    return result;
}
