// Moving a point by steps instead of by the pointer: key moves and the animation of a bound point.
#pragma once

#include <cstdint>

class TGeoObj;
class TGeoObjListe;
struct TRect;

// What a point bound to a line or circle runs on, in device pixels.
struct TPointPath {
    enum TKind { None, Segment, Line, Circle };
    TKind Kind = None;
    // Segment and line: from (AX, AY) towards (BX, BY), the object's two stored points.
    // Circle: centre (AX, AY) and radius R.
    double AX = 0;
    double AY = 0;
    double BX = 0;
    double BY = 0;
    double R = 0;
};

// The path of a base point whose first parent is a straight line, segment or circle; Kind
// None for every other object (free points, points at a fixed distance, derived points).
TPointPath BoundPathOf(const TGeoObjListe& doc, const TGeoObj& o);

// The position `s` pixels along the path from (x, y): forwards from A towards B, around a
// circle counter-clockwise as seen on the screen; negative s goes backwards. On a segment
// the position stays strictly between the end points.
void StepAlongPath(const TPointPath& path, double x, double y, double s, double& nx, double& ny);

// A drag target in whole pixels for putting a bound point at (wx, wy) on its path: the
// point projects the target onto the path, so among the pixels across the path near the
// wanted place the one whose projection lands nearest to it is taken. Rounding the wanted
// place alone would make one-pixel steps uneven by up to 0.7 pixels.
void TargetOnPath(const TPointPath& path, double wx, double wy, std::int32_t& tx, std::int32_t& ty);

// Where a point is taken by a key move of (dx, dy) pixels on the screen. A point bound to
// a line or circle moves along it by the length of the step, forwards for right and up,
// backwards for left and down; any other point moves by the step itself. The target is
// in whole pixels, for the document's MoveAndUpdate.
void KeyMoveTarget(const TGeoObjListe& doc, const TGeoObj& point, double dx, double dy,
                   std::int32_t& tx, std::int32_t& ty);

// A bound point running back and forth along its segment or the visible part of its line,
// or around its circle, a given number of pixels per step. It only works out the drag
// targets: the caller moves the point with them as a drag would, so that the drawing
// follows through the drag plan.
class TPointAnimation {
public:
    // Takes the point `num`, where it stands now, and the part of its path that lies in
    // `view` (the drawing area). False, and nothing taken, when the point is not bound to
    // a line or circle, or its line misses the view.
    bool Start(TGeoObjListe& doc, std::int32_t num, const TRect& view);
    // The target of the next step of `pixels`, turning at the ends of a segment or line
    // part. The path and the place are taken afresh each time, so the animation goes on
    // from wherever a drag, a zoom or a resize left the point. False, and the animation
    // stopped, when the point can no longer run (removed, released, its line gone).
    bool Step(double pixels, const TRect& view, std::int32_t& tx, std::int32_t& ty);
    // The target that takes the point back to where Start found it.
    void StartTarget(std::int32_t& tx, std::int32_t& ty) const;
    // After the move to StartTarget: the point gets its exact place back (the whole-pixel
    // target lands a fraction of a pixel off) and its descendants are recomputed, not drawn.
    void RestoreStart();

    std::int32_t Num() const { return FNum; }
    bool Running() const { return FDoc != nullptr; }
    double StartX() const { return FStartX; }
    double StartY() const { return FStartY; }
    // Ends the animation without moving anything.
    void Stop() { FDoc = nullptr; }

private:
    bool TakePath(const TRect& view);

    TGeoObjListe* FDoc = nullptr;
    std::int32_t FNum = 0;
    TPointPath FPath;
    // Segment and line part: the unit direction, the ends' parameters and the place's
    // parameter from (AX, AY). Circle: the angle in device coordinates.
    double FUX = 0;
    double FUY = 0;
    double FT0 = 0;
    double FT1 = 0;
    double FT = 0;
    double FAngle = 0;
    double FDir = 1;
    double FStartX = 0;
    double FStartY = 0;
};
