// TGCoordPt: the point with fixed coordinates in the drawing's coordinate system.
#pragma once

#include <cstdint>
#include <string>

#include "objects/points.h"

// A point (type 16) whose position follows the coordinate system: it is a child of the
// unit point at list index 4 and computes its position through the origin at index 0.
class TGCoordPt : public TGPoint {
public:
    // At the coordinates (xc, yc); drawn as a hollow square.
    TGCoordPt(TGeoObjListe& doc, bool visible, double xc, double yc);

    // A point with fixed coordinates that takes the place of the base point `p` at the
    // coordinates of its position: it takes over the number, the children, the name, the
    // label and the visibility; `p` is hidden, released from a line, circle or partner it
    // was bound to, and gets the number 30000. The new point is not in the list yet; the
    // document's ConvertToCoordPoint inserts it right after `p`.
    static TGCoordPt* CreateFrom(TGPoint& p);

    double CoordX = 0;
    double CoordY = 0;

    // Rounds both coordinates to the nearest multiple of `step` (halves to even) and
    // redraws; step 1 gives whole numbers.
    void RoundCoords(std::int32_t step = 1);

    void Recompute() override;       // 17
    std::string Describe() override; // 22

protected:
    TGCoordPt(TGeoObjListe& doc, FromStream tag) : TGPoint(doc, tag) {}

private:
    struct FromPoint {};
    // An invisible point of type 16 at (x, y), not tied to the system yet.
    TGCoordPt(TGeoObjListe& doc, double x, double y, FromPoint);
};
