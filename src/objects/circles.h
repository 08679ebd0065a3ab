// Circles: the circle about a centre through a point, the base circle and the fixed-radius circle.
#pragma once

#include <cstdint>
#include <string>

#include "objects/lines.h"

// The circle about the point Parents[1] through the point Parents[2] (type 41), and the base
// of every circle class: (X1, Y1) is the centre, `Radius` the radius in pixels.
class TGCircle : public TGShortLine, public TMovingShape {
public:
    // Parents = [m, p]; computed and drawn.
    TGCircle(TGeoObjListe& doc, std::int32_t m, std::int32_t p, bool visible);

    double Radius = 0; // pixels

    // Pen, drawing and erasing are final, so that a refresh calls them directly.
    void SelectPen(bool drawing) final;                       // 7
    void Refresh() override;                                  // 11
    double DistanceTo(int x, int y) override;                 // 16
    void Recompute() override;                                // 17
    void Draw() final;                                        // 19
    void Erase() final;                                       // 20
    void ScaleAbout(double cx, double cy, double f) override; // 21
    std::string Describe() override;                          // 22
    void SyncDistanceMeasure(bool) override {}                // 23: a circle has no measure

    // Erases the circle where it was (if it was shown) and draws it where it is now.
    void RepaintMoved(TSurface& s, const TFormerPlace& was) final;

protected:
    struct Deferred {};
    // Registration only (type 41, named "k<n>", parents m and p where not 0), neither
    // computed nor drawn: the subclass sets its fields, then runs its own Recompute and Draw.
    TGCircle(TGeoObjListe& doc, std::int32_t m, std::int32_t p, bool visible, Deferred);
    // For circles read from a file: every field comes from the record.
    TGCircle(TGeoObjListe& doc, FromStream);

    // The circle in the pen chosen by SelectPen(drawing), if the object is drawable.
    void DrawCircle(bool drawing);
    // The circle about (x, y) with radius r in that pen.
    void PaintCircle(bool drawing, double x, double y, double r);
    // Clears gfInWorld when the circle line cannot come near the view: a centre inside the
    // world circle allows a radius up to 3R, a centre outside allows the circle line to pass
    // within 2R of the world centre.
    void ApplyViewTest(bool centreInWorld);
};

// The free base circle (type 40). While it is dragged, (X2, Y2) holds the offset from the
// grab point to the centre, and the centre follows the pointer by that offset.
class TGBaseCircle : public TGCircle {
public:
    // Centre (cx, cy) and a point (px, py) on the circle, integer device coordinates.
    TGBaseCircle(TGeoObjListe& doc, int cx, int cy, int px, int py, bool visible);

    // Called by the pointer handling when a drag starts at (gx, gy): stores the offset from
    // there to the centre in (X2, Y2).
    void SetGrabOffset(int gx, int gy);

    void Recompute() override;       // 17
    std::string Describe() override; // 22

protected:
    TGBaseCircle(TGeoObjListe& doc, FromStream);
};

// The circle about the point Parents[1] with a fixed radius (type 42); (X2, Y2) has no meaning.
class TGFixCircle : public TGCircle {
public:
    // radius in pixels.
    TGFixCircle(TGeoObjListe& doc, std::int32_t m, double radius, bool visible);

    bool HasSameValue(const TSameValue& value) const override; // 3
    void Recompute() override;                                 // 17
    std::string Describe() override;                           // 22

protected:
    // Registration only (type 42, parent m, Radius and X2 = Y2 = 0 set), neither computed
    // nor drawn: for the term-driven circle.
    TGFixCircle(TGeoObjListe& doc, std::int32_t m, double radius, bool visible, Deferred);
    TGFixCircle(TGeoObjListe& doc, FromStream);
};

// The circle behind an object (codes 40-45), or nullptr.
inline TGCircle* AsCircle(TGeoObj* o) {
    return (o && IsOfKind(49, o->ObjType)) ? static_cast<TGCircle*>(o) : nullptr;
}
inline const TGCircle* AsCircle(const TGeoObj* o) {
    return (o && IsOfKind(49, o->ObjType)) ? static_cast<const TGCircle*>(o) : nullptr;
}
