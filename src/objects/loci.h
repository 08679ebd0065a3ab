// TGLocLine: the locus, the recorded track of a point, and its dots (TOLPoint).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "objects/geoobj.h"

// One recorded dot of a locus, in device coordinates.
struct TOLPoint {
    double X = 0;
    double Y = 0;
    bool operator==(const TOLPoint&) const = default;
};

// The locus states of TContext::LocusState. The user interface moves through them; this
// family only reads them.
inline constexpr int lsNone = 0;          // no recording
inline constexpr int lsOnePoint = 1;      // the one point to trace is being chosen
inline constexpr int lsSeveralPoints = 2; // the points to trace are being chosen
inline constexpr int lsAwaitDrag = 3; // the traced points are chosen, a base point is to be dragged
inline constexpr int lsDragging = 4;  // the base point is being dragged: the loci record

// A locus stops recording at this many dots: its file record counts them in 16 bits.
inline constexpr int MaxLocusDots = 32767;

class TGLocLine : public TGeoObj {
public:
    // point: the number of the point to trace. The locus starts with one dot where the
    // point is; it is neither computed nor drawn here.
    TGLocLine(TGeoObjListe& doc, std::int32_t point);

    // The recorded dots in recording order.
    std::vector<TOLPoint> Points;

    // Stops tracing: the point forgets the locus, and Parents[3] keeps the point's number
    // for the description only.
    void Detach();

    // Room for every dot a recording may add, taken before the drag so that recording
    // never allocates during a pointer move; and giving back what the recording left over.
    void ReserveForRecording();
    void ReleaseReserve();

    void Dispose() override;
    void Refresh() override;
    double DistanceTo(int x, int y) override;
    void Recompute() override;
    void Translate(double dx, double dy) override;
    void Draw() override;
    void Erase() override;
    void ScaleAbout(double cx, double cy, double factor) override;
    std::string Describe() override;

protected:
    // For loci read from a file: every field comes from the record.
    TGLocLine(TGeoObjListe& doc, FromStream);

private:
    void DrawDots(std::size_t first);
};

// Before a recording's drag: every locus still tracing its point gets room for all its dots.
void ReserveLocusDots(TGeoObjListe& doc);
// After the recording: the loci give back the room they did not fill.
void ReleaseLocusDots(TGeoObjListe& doc);
