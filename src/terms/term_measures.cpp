// PROVISIONAL: stand-in measures until the measure classes exist; measures point to point
// and angle widths only, draws nothing. To be replaced by calls into the real classes.
#include "terms/term_measures.h"

#include <cmath>

#include "document/geoobjliste.h"
#include "kernel/mathlib.h"
#include "objects/angles.h"
#include "objects/points.h"

namespace {

int KindOf(std::int32_t code) {
    if (code >= 10 && code <= 25) return 29;
    if ((code >= 26 && code <= 39) || code == 48) return 39;
    if (code >= 40 && code <= 45) return 49;
    return 0;
}

class TProvisionalMeasure : public TGeoObj {
public:
    TProvisionalMeasure(TGeoObjListe& doc, std::int32_t type, std::int32_t a, std::int32_t b)
        : TGeoObj(doc, false) {
        ObjType = type;
        if (type == otDistLine) {
            const TGeoObj* oa = doc.FindByNum(a);
            const TGeoObj* ob = doc.FindByNum(b);
            const int ka = oa ? KindOf(oa->ObjType) : 0;
            const int kb = ob ? KindOf(ob->ObjType) : 0;
            const bool aFirst = ka < kb || (ka == kb && oa && ob && oa->ObjType < ob->ObjType);
            AddParent(aFirst ? b : a);
            AddParent(aFirst ? a : b);
        } else {
            AddParent(a);
        }
        SetName(TermName());
        Recompute();
    }
    double Dist = 0;

    std::string TermName() const {
        std::string s = ObjType == otDistLine ? "d(" : "w(";
        const TGeoObj* owner = this;
        if (ObjType == otAngleWidth) owner = Doc().FindByNum(Parents[1]);
        for (int i = 1; owner && i <= 3 && owner->Parents[i] != 0; ++i) {
            if (i > 1) s += ';';
            if (const TGeoObj* o = Doc().FindByNum(owner->Parents[i])) s += o->Name();
        }
        return s + ")";
    }

    double DistanceTo(int, int) override { return HitDist = FarDistance; }
    void Recompute() override {
        ClearFlag(gfDefined);
        if (ObjType == otDistLine) {
            const TGPoint* p = AsPoint(Doc().FindByNum(Parents[1]));
            const TGPoint* q = AsPoint(Doc().FindByNum(Parents[2]));
            if (!p || !q || !p->IsDefined() || !q->IsDefined()) return;
            Dist = std::hypot(q->X - p->X, q->Y - p->Y);
        } else {
            const TGeoObj* a = Doc().FindByNum(Parents[1]);
            if (!a || a->ObjType != otAngle || !a->IsDefined()) return;
            const auto* angle = static_cast<const TGAngle*>(a);
            Dist = std::fabs(angle->EndAngle - angle->StartAngle);
        }
        SetFlag(gfDefined);
    }
    void Translate(double, double) override {}
    void Draw() override {}
    void Erase() override {}
    void ScaleAbout(double, double, double) override { Recompute(); }
    std::string Describe() override { return TermName(); }
};

} // namespace

namespace TermMeasures {

TGeoObj* NewDistance(TGeoObjListe& doc, std::int32_t a, std::int32_t b) {
    return new TProvisionalMeasure(doc, otDistLine, a, b);
}

TGeoObj* NewAngleWidth(TGeoObjListe& doc, std::int32_t angle) {
    return new TProvisionalMeasure(doc, otAngleWidth, angle, 0);
}

double MeasuredValue(const TGeoObj& measure) {
    return static_cast<const TProvisionalMeasure&>(measure).Dist;
}

std::string TermName(TGeoObj& measure) {
    return static_cast<const TProvisionalMeasure&>(measure).TermName();
}

} // namespace TermMeasures
