// Derived points: midpoint, mirror point and the intersections of lines and circles.
#pragma once

#include <cstdint>
#include <string>

#include "objects/points.h"

// Every constructor builds an invisible point at (0, 0), registers the parents, makes it a
// filled circle, shows it when `visible`, computes and draws it. The caller appends it.

// The midpoint of the points Parents[1] and Parents[2] (type 14).
class TGMiddlePt : public TGPoint {
public:
    TGMiddlePt(TGeoObjListe& doc, std::int32_t a, std::int32_t b, bool visible);

    // Erase, Recompute and Draw of a refresh called directly (no subclass changes them).
    void Refresh() final;            // 11
    void Recompute() final;          // 17
    std::string Describe() override; // 22

protected:
    // For points read from a file: every field comes from the record.
    TGMiddlePt(TGeoObjListe& doc, FromStream);
};

// The image of the point Parents[1] in the mirror Parents[2]: a straight line (axis
// reflection) or a point (point reflection) (type 15).
class TGMirrorPt : public TGPoint {
public:
    TGMirrorPt(TGeoObjListe& doc, std::int32_t p, std::int32_t mirror, bool visible);

    void Recompute() override;       // 17
    std::string Describe() override; // 22

protected:
    // For points read from a file: every field comes from the record.
    TGMirrorPt(TGeoObjListe& doc, FromStream);
};

// The intersection of the straight objects Parents[1] and Parents[2] (type 11); a segment
// takes part only between its end points.
class TGLxLPt : public TGPoint {
public:
    TGLxLPt(TGeoObjListe& doc, std::int32_t l1, std::int32_t l2, bool visible);

    void Recompute() override;       // 17
    std::string Describe() override; // 22

protected:
    // For points read from a file: every field comes from the record.
    TGLxLPt(TGeoObjListe& doc, FromStream);
};

// The intersections of the straight object or circle Parents[1] with the circle Parents[2]
// (type 12). The own position is solution 1, (X2nd, Y2nd) with `Flags2nd` solution 2; which
// solution is first follows the order rules of IntersectLineCircle and IntersectCircles.
// Parents[3] may name a point known to lie on both curves (not registered as a parent):
// then the own position is always the other intersection, and solution 2 is never drawn.
class TGDoublePt : public TGPoint {
public:
    TGDoublePt(TGeoObjListe& doc, std::int32_t c1, std::int32_t c2, bool visible);

    double X2nd = 0;
    double Y2nd = 0;
    // gfDefined and gfInWorld of solution 2; the visibility bit as the object was created.
    std::uint16_t Flags2nd = 0x3200;

    // Fills Parents[3] with the circle's defining point when it lies on the first parent by
    // construction (called by the constructor only; the choice is never re-evaluated).
    void FindCommonPoint();
    // Whether solution 1, now in (X, Y), is the known common point k.
    bool IsKnownSolution(const TGPoint& k) const;

    // Erase, Recompute and Draw of a refresh called directly (no subclass changes them).
    void Refresh() final;                                     // 11
    void Recompute() final;                                   // 17
    void Translate(double dx, double dy) override;            // 18
    void ScaleAbout(double cx, double cy, double f) override; // 21
    std::string Describe() override;                          // 22

protected:
    // For points read from a file: every field comes from the record.
    TGDoublePt(TGeoObjListe& doc, FromStream);
};

// The second intersection of the TGDoublePt Parents[1] (type 13): it shows that point's
// solution 2.
class TGSecondPt : public TGPoint {
public:
    TGSecondPt(TGeoObjListe& doc, std::int32_t d, bool visible);

    // Erase, Recompute and Draw of a refresh called directly (no subclass changes them).
    void Refresh() final;                                     // 11
    void Recompute() final;                                   // 17
    void ScaleAbout(double cx, double cy, double f) override; // 21
    std::string Describe() override;                          // 22

protected:
    // For points read from a file: every field comes from the record.
    TGSecondPt(TGeoObjListe& doc, FromStream);
};
