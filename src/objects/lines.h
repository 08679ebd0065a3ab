// The straight objects: segment, fixed-length segment, line, base line and line at a fixed angle.
#pragma once

#include <cstdint>
#include <string>

#include "objects/geoobj.h"

class TGPoint;

// Implemented by the distance measurement (type 81): told by the segment of its two
// measured points whether it has to draw the measured segment itself.
class TOwnLineDisplay {
public:
    virtual ~TOwnLineDisplay() = default;
    virtual void SetOwnLine(bool on) = 0;
};

// The segment between two points (type 31), and the common base of every line and
// circle class: two device points with hit test, drawing, moving and scaling.
//
// Subclass constructors use the protected constructor, which does only the registration
// (number, type 31, name with the subclass's letter, parents), and then run their own
// Recompute and Draw: a constructor cannot reach a subclass's overrides.
class TGShortLine : public TGeoObj {
public:
    // Parents = [p1, p2]; computed and drawn.
    TGShortLine(TGeoObjListe& doc, std::int32_t p1, std::int32_t p2, bool visible);

    double X1 = 0;
    double Y1 = 0;
    double X2 = 0;
    double Y2 = 0;

    char NameLetter() const override { return FNameLetter; }

    void Dispose() override;                                  // 1
    void EraseIfShown() override;                             // 5 (removal hook)
    void DrawIfShown() override;                              // 6 (restore hook)
    void SetVisible(bool on) override;                        // 12
    double DistanceTo(int x, int y) override;                 // 16
    void Recompute() override;                                // 17
    void Translate(double dx, double dy) override;            // 18
    void Draw() override;                                     // 19
    void Erase() override;                                    // 20
    void ScaleAbout(double cx, double cy, double f) override; // 21
    std::string Describe() override;                          // 22
    // 23: tells the distance measurement of the two end points whether it draws the
    // measured segment itself. A no-op for lines and circles.
    virtual void SyncDistanceMeasure(bool flag);

protected:
    // Registration only: base construction, ObjType 31, AutoName with `nameLetter` (the
    // letter of the class being built: 's', 'g' or 'k'), AddParent(p2), AddParent(p1).
    // Parents of 0 are skipped by AddParent.
    TGShortLine(TGeoObjListe& doc, std::int32_t p1, std::int32_t p2, bool visible, char nameLetter);
    // For objects read from a file.
    TGShortLine(TGeoObjListe& doc, FromStream, char nameLetter);

    // The line between the two stored points in the pen chosen by SelectPen(drawing).
    void DrawLine(bool drawing);
    // gfInWorld from the 32-bit range of the four coordinates.
    void UpdateRangeFlag();
    // The names of the parents for Describe ("" for a missing one).
    std::string ParentName(int i) const;

    char FNameLetter = 's';
};

// A segment of fixed length (type 37) whose end points keep the distance `Length`.
class TGFixLine : public TGShortLine {
public:
    // End points a and b in either order (stored ascending); undefined until recomputed
    // with an end point at the exact distance.
    TGFixLine(TGeoObjListe& doc, std::int32_t a, std::int32_t b, double length, bool visible);

    double Length = 0; // pixels

    // Establishes the length binding of the two end points (parents or friendship).
    void BindEndpoints();
    // The end point from which the update after a restore starts; nullptr if missing.
    TGPoint* RestoreEndpoint() const;

    void Dispose() override;                                  // 1
    void EraseIfShown() override;                             // 5
    void DrawIfShown() override;                              // 6
    void Recompute() override;                                // 17
    void ScaleAbout(double cx, double cy, double f) override; // 21
    std::string Describe() override;                          // 22

    // Slot 8: free end points become temporary followers of the other end.
    void MarkStep(bool flag, TMarkWalk& walk) override;
    void MarkContinue(int step, bool flag, TMarkWalk& walk) override;

protected:
    TGFixLine(TGeoObjListe& doc, FromStream);

private:
    // One end point's part of the marking walk (step 1: E1, step 2: E2).
    void MarkEndpoint(int step, bool flag, TMarkWalk& walk);
};

// The line through two points (type 32): after every change its two stored points are
// far points 3R on either side of an anchor, so the drawn segment covers the view.
class TGLongLine : public TGShortLine {
public:
    // Parents = [p1, p2]; computed and drawn.
    TGLongLine(TGeoObjListe& doc, std::int32_t p1, std::int32_t p2, bool visible);

    double DistanceTo(int x, int y) override;                 // 16
    void Recompute() override;                                // 17
    void Translate(double dx, double dy) override;            // 18
    void ScaleAbout(double cx, double cy, double f) override; // 21
    std::string Describe() override;                          // 22
    void SyncDistanceMeasure(bool) override {}                // 23: a line has no measure
    // 24: replaces the two points by far points on either side of the view.
    virtual void ExtendToView();

protected:
    struct Deferred {};
    // Registration only (type 32, named "g<k>"), neither computed nor drawn: the
    // subclass sets its fields, then runs its own Recompute and Draw.
    TGLongLine(TGeoObjListe& doc, std::int32_t p1, std::int32_t p2, bool visible, Deferred);
    TGLongLine(TGeoObjListe& doc, FromStream);
};

// The free base line (type 30): dragged, it passes through the pointer in its direction.
class TGBaseLine : public TGLongLine {
public:
    // Through (x1, y1) and (x2, y2), integer device coordinates.
    TGBaseLine(TGeoObjListe& doc, int x1, int y1, int x2, int y2, bool visible);

    double DirX = 0;
    double DirY = 0;

    void Recompute() override;       // 17
    std::string Describe() override; // 22

protected:
    TGBaseLine(TGeoObjListe& doc, FromStream);
};

// The line through V at the fixed angle `Angle` (radians, clockwise on the screen) to the
// direction from V to R (type 38).
class TGDirLine : public TGLongLine {
public:
    // Parents = [r, v].
    TGDirLine(TGeoObjListe& doc, std::int32_t r, std::int32_t v, double angle, bool visible);

    double Angle = 0;

    bool HasSameValue(const TSameValue& value) const override; // 3
    void Recompute() override;                                 // 17
    std::string Describe() override;                           // 22

protected:
    // Registration only (type 38, Angle set, nothing computed or drawn), for the term line.
    TGDirLine(TGeoObjListe& doc, std::int32_t r, std::int32_t v, double angle, bool visible,
              Deferred);
    TGDirLine(TGeoObjListe& doc, FromStream);
};

// The object behind a number in the straight-line and circle range (codes 26-49: segments,
// lines, axes, circles, the term line), or nullptr. All of them derive from TGShortLine.
inline TGShortLine* AsShortLine(TGeoObj* o) {
    return (o && o->ObjType >= 26 && o->ObjType <= 49) ? static_cast<TGShortLine*>(o) : nullptr;
}
inline const TGShortLine* AsShortLine(const TGeoObj* o) {
    return (o && o->ObjType >= 26 && o->ObjType <= 49) ? static_cast<const TGShortLine*>(o)
                                                       : nullptr;
}
