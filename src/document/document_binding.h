// Binding a free point to a line or circle, releasing it, and the circularity test of fixed
// segments.
#pragma once

#include <cstdint>

class TGeoObjListe;

// What binding a point to a line or circle came to.
enum class TBindResult {
    Bound,         // the point lies on the line now and its descendants followed
    TooClose,      // the line depends on the point: binding would make a loop
    FixedToPoint,  // the point follows another point through a segment of fixed length
    NotApplicable, // the point is no free point, or the line is missing or no line or circle
};

// Binds the free point p to the straight line or circle l: releases p's present binding,
// makes l its parent and moves p onto l (its descendants follow).
TBindResult BindPointToLine(TGeoObjListe& doc, std::int32_t p, std::int32_t l);

// Releases the binding of the free point p (its first parent); false when it had none.
bool ReleasePointBinding(TGeoObjListe& doc, std::int32_t p);

// The test a segment of fixed length from x to y must pass so that neither end point comes
// to depend on itself.
enum class TCircularity {
    Passes,
    PassesAfterRelease, // y depended on x only through its binding, which was removed
    Fails,
};
TCircularity TestCircularity(TGeoObjListe& doc, std::int32_t x, std::int32_t y);
