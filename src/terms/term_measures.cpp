// What terms need of the measures: the distance and angle-width classes behind a narrow seam.
#include "terms/term_measures.h"

#include "terms/measures.h"

namespace TermMeasures {

TGeoObj* NewDistance(TGeoObjListe& doc, std::int32_t a, std::int32_t b) {
    return new TGDistLine(doc, a, b, false);
}

TGeoObj* NewAngleWidth(TGeoObjListe& doc, std::int32_t angle) {
    return new TGAngleWidth(doc, angle, false);
}

double MeasuredValue(const TGeoObj& measure) {
    return static_cast<const TGDistLine&>(measure).MeasuredValue();
}

std::string TermName(TGeoObj& measure) {
    return static_cast<const TGDistLine&>(measure).TermName();
}

} // namespace TermMeasures
