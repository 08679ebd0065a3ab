// A seeded random construction with objects of every class, for tests that compare two ways
// of updating a drawing.
#pragma once

#include <cstdint>
#include <vector>

class TGeoObjListe;

// What a random construction offers to drag: free points, base lines and base circles, the
// origin and the unit points, and the movable displays (labels, measures, text boxes).
struct TRandomConstruction {
    std::vector<std::int32_t> Draggable;
    std::vector<std::int32_t> Displays;
    std::vector<std::int32_t> Loci;
};

// Appends a coordinate system and then `steps` objects chosen at random (seeded, so the same
// seed in two documents with equal contexts builds the same drawing with the same numbers):
// free, bound and fixed points; midpoints, mirror points, intersections of lines and of
// circles with their second points; segments, lines, base lines, perpendicular bisectors,
// angle bisectors, perpendiculars, parallels, segments of fixed length, lines at a fixed
// angle; circles through a point, base circles, circles of fixed radius; term-driven circles
// and lines over distance measures; angles and angle measures, distance measures, name labels,
// text boxes and loci. Circles and intersections are placed so that dragging makes some
// objects vanish and return. The document's context needs a surface and an 800 × 600 world.
TRandomConstruction random_construction(TGeoObjListe& doc, std::uint32_t seed, int steps);
