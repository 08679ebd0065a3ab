// What terms need of the distance and angle measures: making one, its value and term name.
#pragma once

#include <cstdint>
#include <string>

class TGeoObj;
class TGeoObjListe;

namespace TermMeasures {

// A new invisible distance measure of the objects a and b (type 81); the caller appends it.
TGeoObj* NewDistance(TGeoObjListe& doc, std::int32_t a, std::int32_t b);
// A new invisible width measure of the angle (type 82); the caller appends it.
TGeoObj* NewAngleWidth(TGeoObjListe& doc, std::int32_t angle);
// The find-or-create of the parser's d( ): the distance measure of a and b that exists
// (restored when removed), else a new one appended.
TGeoObj* FindOrCreateDistance(TGeoObjListe& doc, std::int32_t a, std::int32_t b);
// The same for w( ): the width measure of the angle a, v, c, with the angle found or made;
// nullptr when there is no such angle and the three are not all points.
TGeoObj* FindOrCreateAngleWidth(TGeoObjListe& doc, std::int32_t a, std::int32_t v, std::int32_t c);
// The measured value of a type-81 or type-82 object: device pixels or radians.
double MeasuredValue(const TGeoObj& measure);
// The measure's term name, "d(A;B)" or "w(A;B;C)".
std::string TermName(TGeoObj& measure);

} // namespace TermMeasures
