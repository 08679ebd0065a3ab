// The coordinate system: origin with unit vectors, ticks and grid; the two axes; the unit points.
#pragma once

#include <cstdint>
#include <string>

#include "objects/lines.h"
#include "objects/points.h"

// A device vector in pixels (x right, y down).
struct TUnitVector {
    double X = 0;
    double Y = 0;
};

// The origin (type 20, list index 0). It holds the unit vectors that define the
// coordinates and draws the ticks along the axes and the grid crosses.
class TGOrigin : public TGPoint {
public:
    // An origin at (x, y) with one centimetre as unit on both axes, y pointing up.
    TGOrigin(TGeoObjListe& doc, std::int32_t gridStep, double x, double y, bool visible);

    TUnitVector UnitX; // one unit along the x axis, in pixels
    TUnitVector UnitY; // one unit along the y axis, in pixels
    // Distance of the grid crosses in units; 0 = no crosses.
    std::int32_t GridStep = 0;

    // Device position to coordinates. Uses the x part of UnitX and the y part of UnitY
    // only; a zero part gives the coordinate 0 instead of a division by zero.
    void DeviceToCoord(double x, double y, double& cx, double& cy) const;
    void CoordToDevice(double cx, double cy, double& x, double& y) const;
    // The spacing in units of the grid crosses the screen shows: GridStep while the origin
    // is drawn with crosses, otherwise 1 (the whole units the ticks mark).
    std::int32_t ShownGridStep() const;

    void Rescale(double cx, double cy, double factor) override; // 10
    void Refresh() override { TGeoObj::Refresh(); }             // 11: erase, recompute, draw
    void Draw() override;                                       // 19: the mark, ticks and grid
    void Erase() override;                                      // 20
    std::string Describe() override;                            // 22

    // Ticks along both axes and, with GridStep >= 1, the grid crosses, in the pen
    // selected last, over the current surface's clip box.
    void DrawTicksAndGrid();

protected:
    // For an origin read from a file: every field comes from the record.
    TGOrigin(TGeoObjListe& doc, FromStream tag) : TGPoint(doc, tag) {}
};

// A coordinate axis (type 29, list indexes 1 and 2): always through the origin in the
// direction it was created with.
class TGAxis : public TGBaseLine {
public:
    // Through the origin `origin` (its number) in the direction (dx, dy).
    TGAxis(TGeoObjListe& doc, std::int32_t origin, int dx, int dy, bool visible);

    void Rescale(double cx, double cy, double factor) override; // 10
    void Recompute() override;                                  // 17
    std::string Describe() override;                            // 22
    // Whether this is the x axis (its direction is more horizontal than vertical).
    bool IsXAxis() const;

protected:
    TGAxis(TGeoObjListe& doc, FromStream tag) : TGBaseLine(doc, tag) {}
};

// The unit point of an axis (type 21, list indexes 3 and 4). It is never drawn: drawing
// or erasing it clears gfDefined, so that it cannot be picked.
class TGaugePoint : public TGPoint {
public:
    // At origin + UnitX when `axis` is the number of the object at list index 1 (the x
    // axis), else at origin + UnitY; `origin` is the origin's number.
    TGaugePoint(TGeoObjListe& doc, std::int32_t origin, std::int32_t axis, bool visible);

    // 1: unit point of the x axis, 2: of the y axis.
    std::int32_t Axis = 1;

    void Refresh() override;         // 11
    void Recompute() override;       // 17
    void Draw() override;            // 19
    void Erase() override;           // 20
    std::string Describe() override; // 22

    // Slot 14: points with fixed coordinates hang on this point only to follow the
    // system; the deletion preview does not reach them.
    bool PassesDeletionMarkTo(const TGeoObj& child) const override;
    void FinishDeletionMark() override;

protected:
    TGaugePoint(TGeoObjListe& doc, FromStream tag) : TGPoint(doc, tag) {}
};

// The origin at list index 0, or nullptr when the document has no coordinate system.
TGOrigin* OriginOf(const TGeoObjListe& doc);
