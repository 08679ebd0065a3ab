// The derived lines: perpendicular bisector, angle bisector, perpendicular and parallel.
#pragma once

#include <cstdint>
#include <string>

#include "objects/lines.h"

// Each class computes two defining points into X1..Y2 and lets ExtendToView turn them
// into far points; the direction from the first to the second point decides which
// intersection with a circle comes first.

// The perpendicular bisector of the points a and b (type 33): through their midpoint,
// pointing along a→b turned by 90° clockwise on the screen.
class TGMSenkr : public TGLongLine {
public:
    TGMSenkr(TGeoObjListe& doc, std::int32_t a, std::int32_t b, bool visible);
    void Recompute() override;       // 17
    std::string Describe() override; // 22

protected:
    TGMSenkr(TGeoObjListe& doc, FromStream);
};

// The bisector of the angle (a, v, c) (type 36): from the vertex v into the angle.
class TGWHalb : public TGLongLine {
public:
    TGWHalb(TGeoObjListe& doc, std::int32_t a, std::int32_t v, std::int32_t c, bool visible);
    void Recompute() override;       // 17
    std::string Describe() override; // 22

protected:
    TGWHalb(TGeoObjListe& doc, FromStream);
};

// The perpendicular from the point p to the straight line l (type 34): from the foot to p.
class TGLot : public TGLongLine {
public:
    TGLot(TGeoObjListe& doc, std::int32_t p, std::int32_t l, bool visible);
    void Recompute() override;       // 17
    std::string Describe() override; // 22

protected:
    TGLot(TGeoObjListe& doc, FromStream);
};

// The parallel to the straight line l through the point p (type 35), in l's direction.
class TGParall : public TGLongLine {
public:
    TGParall(TGeoObjListe& doc, std::int32_t p, std::int32_t l, bool visible);
    void Recompute() override;       // 17
    std::string Describe() override; // 22

protected:
    TGParall(TGeoObjListe& doc, FromStream);
};
