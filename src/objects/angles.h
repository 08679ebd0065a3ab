// TGAngle: the angle mark of three points, with its right-angle look and draggable arc.
#pragma once

#include <cstdint>
#include <string>

#include "objects/geoobj.h"

// The angle measure implements this: hiding an angle hides its measure through it, so
// that the angle needs no knowledge of the measure's class.
class TAngleMeasureDisplay {
public:
    virtual ~TAngleMeasureDisplay() = default;
    // The angle it measures has just been hidden.
    virtual void HideWithAngle() = 0;
};

// Three coordinates indexed 1..3 as the rules name them: 1 first arm, 2 vertex, 3 second arm.
struct TAngleCoords {
    double Items[3] = {0, 0, 0};
    double& operator[](int i) { return Items[i - 1]; }
    double operator[](int i) const { return Items[i - 1]; }
};

class TGAngle : public TGeoObj {
public:
    // a and c are the points on the arms, v the vertex: Parents = [a, v, c].
    TGAngle(TGeoObjListe& doc, std::int32_t a, std::int32_t v, std::int32_t c, bool visible);

    // Persistent fields, in the order of the stored record.
    TAngleCoords PtX;
    TAngleCoords PtY;
    double StartAngle = 0; // direction of the first arm, in [0, 2π)
    double EndAngle = 0;   // direction of the second arm, StartAngle <= EndAngle < StartAngle + 2π
    double ArcRadius = 0;  // pixels
    bool Swapped = false;  // the arms were taken in reverse order in the last computation

    // Whether the mark is drawn as a right angle (within `Winkelgenauigkeit`).
    bool IsRightAngle() const;

    void SetVisible(bool on) override;
    double DistanceTo(int x, int y) override;
    void Recompute() override;
    void Translate(double dx, double dy) override;
    void Draw() override;
    void Erase() override;
    void ScaleAbout(double cx, double cy, double factor) override;
    std::string Describe() override;
    char NameLetter() const override { return 'w'; }

protected:
    // For angles read from a file: every field comes from the record.
    TGAngle(TGeoObjListe& doc, FromStream);

private:
    // Copies the parents' positions in the order `Swapped` gives.
    void CopyPoints(const double (&x)[3], const double (&y)[3]);
    void ComputeAngles();
    void UpdateInWorld();
    void DrawMark(bool drawing);
    // The colour SelectPen gives the pen; a right-angle dot is filled with it.
    TColor PenColor(bool drawing) const;
};
