// The draggable displays' base TGMoveObj and the measures: distance (81) and angle width (82).
#pragma once

#include <cstdint>
#include <string>

#include "objects/angles.h"
#include "objects/geoobj.h"
#include "objects/lines.h"

// a + b, held within the int range: displays read from a file may lie anywhere.
inline int AddClamped(long long a, long long b) {
    const long long sum = a + b;
    return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<int>(sum);
}

// Measured kinds: what a measured object counts as when the two parents are ordered.
enum : std::int32_t { mkPoint = 29, mkLine = 39, mkCircle = 49 };

// The kind of an object of type `code` as a measured object (29 point, 39 straight line,
// 49 circle), or 0 when it cannot be measured.
std::int32_t MeasureKindOf(std::int32_t code);

// The base of every display the user drags with the pointer: measures, name labels and
// text boxes. While one is dragged its Flags carry gfDragging.
class TGMoveObj : public TGeoObj {
public:
    void SelectPen(bool drawing) override; // 7
    // 23: the pointer grabbed the display at (x, y).
    virtual void StartDrag(int x, int y) = 0;
    // 24: the pointer let it go.
    virtual void EndDrag() = 0;

    // The drawing font in the colour SelectPen chose for text (kept in FontColor).
    void UseDrawingFont() const;

protected:
    using TGeoObj::TGeoObj;
    TColor FontColor = 0;
};

// The distance between two objects (points, straight lines, circles), shown in a framed
// value box with a leader to the measured segment. Terms read `Dist` (device pixels) through
// MeasuredValue() while `IsDefined()` holds.
// A refresh hands the surface one moved shape, as a point does: the value's text, the box and
// the leader are laid out only by a surface that draws.
class TGDistLine : public TGMoveObj, public TOwnLineDisplay, public TMovingShape {
public:
    // Measures the objects `a` and `b` (type codes 10-49, in any order: the one of lower
    // kind becomes Parents[1]); named by its term name, computed and drawn. The caller
    // appends it. Terms create invisible measures with visible = false.
    TGDistLine(TGeoObjListe& doc, std::int32_t a, std::int32_t b, bool visible);

    // The fields of the object's record (GrabDX/GrabDY are not stored). What a recompute
    // reads and writes comes first, close to the object's start, which the drag fetches ahead.
    std::int32_t Kind1 = 0;
    std::int32_t Kind2 = 0;
    double P1X = 0;
    double P1Y = 0;
    double P2X = 0;
    double P2Y = 0;
    double Dist = 0;
    double LabelDX = 0;
    double LabelDY = 0;
    double AnchorX = 0;
    double AnchorY = 0;
    TRect LabelRect;
    double Spare1 = 0;
    double Spare2 = 0;
    std::int32_t GrabDX = 0;
    std::int32_t GrabDY = 0;

    // The measured value (pixels for distances, radians for angle widths); meaningful
    // only while IsDefined().
    double MeasuredValue() const { return Dist; }
    bool ValueDefined() const { return Has(gfDefined); }
    // The text of the value box: "3.50 cm " or "45.0 ° ".
    virtual std::string ValueText() const;
    // 25: "d(A;B)" — how terms refer to this measure.
    virtual std::string TermName() const;
    // 26: whether the display draws the measured segment itself (gfMeasureOwn).
    void SetOwnLine(bool on) override;
    // Clears gfMeasureOwn when the two measured points are joined by an active segment.
    void MeasureSegmentCheck();

    void DrawIfShown() override;                              // 6
    void Refresh() final;                                     // 11
    double DistanceTo(int x, int y) override;                 // 16
    void Recompute() override;                                // 17
    void Translate(double dx, double dy) override;            // 18
    void Draw() override;                                     // 19
    void Erase() override;                                    // 20
    void ScaleAbout(double cx, double cy, double f) override; // 21
    std::string Describe() override;                          // 22
    void StartDrag(int x, int y) override;                    // 23
    void EndDrag() override;                                  // 24
    virtual void FollowDrag();                                // 27

    // The centre of the value box: the measured segment's midpoint plus the offset.
    virtual void BoxCentre(double& cx, double& cy) const;
    void RepaintMoved(TSurface& s, const TFormerPlace& was) final;

protected:
    TGDistLine(TGeoObjListe& doc, FromStream);
    // For TGAngleWidth: base construction only (no parents, kinds 0).
    struct NoParents {};
    TGDistLine(TGeoObjListe& doc, NoParents, bool visible);

    // Computes LabelRect around the box centre for the current text, on the screen only;
    // printers and metafiles reuse the last screen rectangle.
    void ComputeBox();
    void DrawBoxAndText(bool drawing);
    // Erases (with the box drawn last) or draws the display where it stands; Erase and Draw
    // call it only while the display is shown.
    virtual void PaintDisplay(bool drawing);

    // A defined measure between (x1, y1) and (x2, y2): the place, the value, the flags.
    void SetPlace(double x1, double y1, double x2, double y2);

    // The value text, built without allocating (the drag path draws it on every move).
    mutable std::string FText;
    void BuildText() const;

private:
    // What the erase reads besides the box, kept by a refresh until the surface has painted
    // the move: the measured segment, the angle's anchor and the box's offset.
    struct TDisplayPlace {
        double P1X = 0, P1Y = 0, P2X = 0, P2Y = 0;
        double AnchorX = 0, AnchorY = 0;
        double LabelDX = 0, LabelDY = 0;
    };
    TDisplayPlace FWas;
    // Exchanges the display's place with FWas.
    void SwapPlace();
};

// The width of an angle, shown in a framed box attached to the angle's arc.
class TGAngleWidth : public TGDistLine, public TAngleMeasureDisplay {
public:
    // Measures the angle `angle` (an object number); named by its term name, computed and
    // drawn. The caller appends it.
    TGAngleWidth(TGeoObjListe& doc, std::int32_t angle, bool visible);

    std::string ValueText() const override;
    std::string TermName() const override;
    void HideWithAngle() override;

    void SetVisible(bool on) override;                        // 12
    void Recompute() override;                                // 17
    void Translate(double dx, double dy) override;            // 18
    void ScaleAbout(double cx, double cy, double f) override; // 21
    std::string Describe() override;                          // 22
    void FollowDrag() override;                               // 27
    void BoxCentre(double& cx, double& cy) const override;

protected:
    TGAngleWidth(TGeoObjListe& doc, FromStream);
    void PaintDisplay(bool drawing) override;
};

// The measure (distance or angle width) behind an object, or nullptr.
inline TGDistLine* AsMeasure(TGeoObj* o) {
    return (o && (o->ObjType == otDistLine || o->ObjType == otAngleWidth))
               ? static_cast<TGDistLine*>(o)
               : nullptr;
}

// Drawings up to version 1.1 did not keep whether a distance measure draws its own segment:
// it does unless its two points are joined by a straight line (any, removed ones included).
void AdaptOldDistanceMeasures(TGeoObjListe& doc);
